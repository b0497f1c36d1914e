#pragma once

#include "runtime/platform/FileSaver.h"

#include <QPointer>

class QFileDialog;

namespace rt {

// The desktop's own dialog for picking where a file goes (Qt Widgets; it needs a QApplication,
// without one it answers as FileSaver does). The bytes are written whole or not at all.
class DesktopFileSaver : public FileSaver {
public:
    ~DesktopFileSaver() override;

    bool isAvailable() const override;
    bool save(const QByteArray& bytes, const QString& proposedName) override;

private:
    void chosen(const QString& path);

    QPointer<QFileDialog> dialog_;
    QByteArray bytes_;
};

} // namespace rt
