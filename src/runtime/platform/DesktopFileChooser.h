#pragma once

#include "runtime/platform/FileChooser.h"

namespace rt {

// The desktop's own open-file dialog (QFileDialog; needs a QApplication). The dialog runs modally
// and its answer arrives on the next turn, as from every chooser.
class DesktopFileChooser : public FileChooser {
public:
    bool isAvailable() const override { return true; }
    bool browse(const QString& description, const QString& patterns) override;
};

} // namespace rt
