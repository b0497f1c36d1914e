/*
 * Makes the input for the tests: a JPEG painted from a fixed seed, copies of it that differ only
 * by an embedded text, and random picture ids. A test can encode one picture and tag it many
 * times, which costs far less than painting each.
 */
#include "testing/SamplePictures.h"

#include "publish/PictureId.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

namespace publish::testing {

QByteArray SamplePictures::jpeg(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(250, 236, 210));
    sky.setColorAt(1, QColor(90, 140, 200));
    painter.fillRect(image.rect(), sky);
    // The fixed seed repeats the same strokes on each call for a given size.
    QRandomGenerator random(7);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 60; ++i) {
        painter.setPen(QPen(QColor::fromHsv(random.bounded(360), 160, 200), 4 + random.bounded(30),
                            Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(random.bounded(width), random.bounded(height), random.bounded(width),
                         random.bounded(height));
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 92);
    return bytes;
}

QByteArray SamplePictures::tagged(const QByteArray& jpeg, const QString& text) {
    const QByteArray comment = text.toUtf8();
    // The length field counts its own two bytes: an id of 38 characters gives 40, written as 00
    // 28. It has 16 bits, so the text may take at most 65533 bytes.
    const int length = int(comment.size()) + 2;
    QByteArray segment("\xFF\xFE", 2);
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    return jpeg.left(2) + segment + comment + jpeg.mid(2);
}

QString SamplePictures::freshId() {
    const QString& alphabet = PictureId::alphabet();
    QStringList groups;
    // Gives 35 characters and three dashes, 38 in all.
    for (int length : {8, 8, 9, 10}) {
        QString group;
        for (int i = 0; i < length; ++i)
            group += alphabet[QRandomGenerator::global()->bounded(int(alphabet.size()))];
        groups << group;
    }
    return groups.join(QLatin1Char('-'));
}

} // namespace publish::testing
