#pragma once

#include "app/utils/ActiveButton.h"
#include "runtime/display/DisplayObjectContainer.h"

#include <memory>

namespace velmora::userinterface {

// The application menu: a caption over three items (the language, the how-to, the about page),
// each raising its request with bubbling set when pressed. "refresh_language", dispatched on the
// menu, fits the panel to the widest item: the background "bg_cl" becomes that width plus 20 and
// the caption's label "c" that width plus 7.
class ApplicationMenu : public utils::ActiveButton {
public:
    static inline const QString REFRESH_LANGUAGE = QStringLiteral("refresh_language");
    static constexpr double kPadding = 20;
    static constexpr double kCaptionOverhang = 7;

    // The menu with its art and its texts bound to the language files.
    static std::shared_ptr<ApplicationMenu> create();

    // The item with the number id: 1 to 3 the labels "c1" to "c3", 4 the background "bg_cl"; else null.
    rt::DisplayObjectPtr item(int id) const;
    // Moves the item id into the child "c" of container, at (0, 0); other numbers and a container
    // without "c" change nothing.
    void setContainer(rt::DisplayObjectContainer& container, int id);

protected:
    ApplicationMenu();

private:
    void build();
    void refreshLanguage();
};

using ApplicationMenuPtr = std::shared_ptr<ApplicationMenu>;

} // namespace velmora::userinterface
