#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

namespace velmora::testing {

// Writes a rendered picture of a control as NAME.png into the folder named by VELMORA_PICTURES_DIR,
// so that a reader can look at every control; without that variable it writes nothing.
inline void keepPicture(const QImage& picture, const QString& name) {
    const QString folder = qEnvironmentVariable("VELMORA_PICTURES_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    EXPECT_TRUE(picture.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
}

} // namespace velmora::testing
