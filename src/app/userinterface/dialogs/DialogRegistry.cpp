/*
 * Turns a dialog's name into a new dialog by searching two fixed tables of names and factory
 * functions. The short type names are tried first; other names must start with the package prefix,
 * and what follows is looked up among the class names.
 */
#include "app/userinterface/dialogs/DialogRegistry.h"

#include "app/userinterface/dialogs/UIConfirmDialog.h"
#include "app/userinterface/dialogs/UIImageSelectDialog.h"
#include "app/userinterface/dialogs/UIInfoDialog.h"
#include "app/userinterface/dialogs/UIInputDialog.h"
#include "app/userinterface/dialogs/UINameDialog.h"
#include "app/userinterface/dialogs/UISaveInfoDialog.h"
#include "app/userinterface/dialogs/UISendNotificationDialog.h"
#include "app/userinterface/dialogs/UISetLanguageDialog.h"

#include <array>

namespace velmora::userinterface::dialogs {

namespace {

// Gives the differently typed create functions one signature, so that their addresses fit in one
// table.
template <class Dialog> UIDialogPtr make() {
    return Dialog::create();
}

struct Entry {
    const char* name;
    UIDialogPtr (*make)();
};

constexpr std::array kTypes{
    Entry{"dialog_info", &make<UIInfoDialog>},
    Entry{"dialog_confirm", &make<UIConfirmDialog>},
    Entry{"dialog_input", &make<UIInputDialog>},
};

// A dialog class needs an entry here to be created by its full name.
constexpr std::array kClasses{
    Entry{"UIInfoDialog", &make<UIInfoDialog>},
    Entry{"UIConfirmDialog", &make<UIConfirmDialog>},
    Entry{"UIInputDialog", &make<UIInputDialog>},
    Entry{"UIImageSelectDialog", &make<UIImageSelectDialog>},
    Entry{"UINameDialog", &make<UINameDialog>},
    Entry{"UISaveInfoDialog", &make<UISaveInfoDialog>},
    Entry{"UISendNotificationDialog", &make<UISendNotificationDialog>},
    Entry{"UISetLanguageDialog", &make<UISetLanguageDialog>},
};

} // namespace

UIDialogPtr DialogRegistry::create(const QString& name) {
    for (const Entry& entry : kTypes)
        if (name == QLatin1String(entry.name))
            return entry.make();
    if (!name.startsWith(PACKAGE))
        return nullptr;
    // "userinterface.dialogs.UINameDialog" leaves "UINameDialog". The match is exact and
    // case-sensitive, and a class name without the prefix has already been turned down.
    const QString className = name.mid(PACKAGE.size());
    for (const Entry& entry : kClasses)
        if (className == QLatin1String(entry.name))
            return entry.make();
    return nullptr;
}

} // namespace velmora::userinterface::dialogs
