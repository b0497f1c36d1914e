#pragma once

#include "app/utils/ActiveButton.h"
#include "art/Icons.h"

namespace velmora::userinterface::dialogs {

// A highlighting button of a dialog with its caption label, a pill or a tile with a symbol; the
// dialog listens for its presses.
class DialogButton : public utils::ActiveButton {
public:
    // A pill of the width; primary ones are teal. The caption label is named captionName.
    static std::shared_ptr<DialogButton> create(const QString& caption, double width, bool primary,
                                                const QString& captionName = QStringLiteral("c"));
    // A tile showing the symbol on a round chip above the caption label named captionName.
    static std::shared_ptr<DialogButton> createTile(art::Icons::Kind symbol, const QString& caption,
                                                    const QString& captionName = QStringLiteral("c"));

protected:
    DialogButton() = default;
    void dressAsTile(art::Icons::Kind symbol, const QString& caption, const QString& captionName);
};

} // namespace velmora::userinterface::dialogs
