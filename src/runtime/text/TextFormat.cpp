/*
 * Combines partly filled text formats and converts them to and from Qt's character and block
 * formats. merge and intersect work field by field through two small helpers. charFormat and
 * blockFormat write just the fields that are set, while fromQt fills every field, so intersecting
 * the fromQt results of several runs leaves what they have in common.
 */
#include "runtime/text/TextFormat.h"

#include "runtime/text/FontRegistry.h"

#include <QColor>

namespace rt {

namespace {

template <class T> void takeIfSet(std::optional<T>& mine, const std::optional<T>& theirs) {
    if (theirs)
        mine = theirs;
}

// Once unset, a field stays unset whatever comes later, so the order in which runs are intersected
// does not matter.
template <class T> void keepIfEqual(std::optional<T>& mine, const std::optional<T>& theirs) {
    if (mine != theirs)
        mine.reset();
}

Qt::Alignment alignToQt(TextAlign align) {
    switch (align) {
    case TextAlign::Center:
        return Qt::AlignHCenter;
    case TextAlign::Right:
        return Qt::AlignRight;
    case TextAlign::Justify:
        return Qt::AlignJustify;
    case TextAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

TextAlign alignFromQt(Qt::Alignment align) {
    // Tests single flags because the value may also carry vertical alignment; with no horizontal
    // flag set the answer is Left.
    if (align & Qt::AlignHCenter)
        return TextAlign::Center;
    if (align & Qt::AlignRight)
        return TextAlign::Right;
    if (align & Qt::AlignJustify)
        return TextAlign::Justify;
    return TextAlign::Left;
}

} // namespace

TextFormat TextFormat::defaults() {
    // The values are positional and must follow the member order of TextFormat.
    return {QStringLiteral("Times New Roman"), 12.0, 0x000000u, false, false, false, TextAlign::Left};
}

void TextFormat::merge(const TextFormat& over) {
    takeIfSet(font, over.font);
    takeIfSet(size, over.size);
    takeIfSet(color, over.color);
    takeIfSet(bold, over.bold);
    takeIfSet(italic, over.italic);
    takeIfSet(underline, over.underline);
    takeIfSet(align, over.align);
}

void TextFormat::intersect(const TextFormat& other) {
    keepIfEqual(font, other.font);
    keepIfEqual(size, other.size);
    keepIfEqual(color, other.color);
    keepIfEqual(bold, other.bold);
    keepIfEqual(italic, other.italic);
    keepIfEqual(underline, other.underline);
    keepIfEqual(align, other.align);
}

QTextCharFormat TextFormat::charFormat() const {
    QTextCharFormat chars;
    if (font)
        chars.setFontFamilies(QStringList{FontRegistry::resolve(*font)});
    // Rounds to whole pixels and keeps at least 1, as Qt rejects a pixel size of 0: 12.4 becomes
    // 12 and 0.3 becomes 1.
    if (size)
        chars.setProperty(QTextFormat::FontPixelSize, qMax(1, qRound(*size)));
    if (color)
        chars.setForeground(QColor::fromRgb(QRgb(*color)));
    // A set but false value writes the normal weight explicitly, so merging the result into bold
    // text turns bold off.
    if (bold)
        chars.setFontWeight(*bold ? QFont::Bold : QFont::Normal);
    if (italic)
        chars.setFontItalic(*italic);
    if (underline)
        chars.setFontUnderline(*underline);
    return chars;
}

QTextBlockFormat TextFormat::blockFormat() const {
    QTextBlockFormat block;
    if (align)
        block.setAlignment(alignToQt(*align));
    return block;
}

TextFormat TextFormat::fromQt(const QTextCharFormat& chars, const QTextBlockFormat& block) {
    TextFormat format;
    const QStringList families = chars.fontFamilies().toStringList();
    format.font = families.isEmpty() ? FontRegistry::DEFAULT_FAMILY : families.first();
    format.size = chars.hasProperty(QTextFormat::FontPixelSize)
                      ? chars.intProperty(QTextFormat::FontPixelSize)
                      : chars.font().pixelSize();
    // Drops the alpha byte, so opaque 0xFF112233 reads back as 0x112233 and compares equal to a
    // colour given as 0xRRGGBB.
    format.color = chars.foreground().color().rgb() & 0xFFFFFFu;
    // Heavier weights also count as bold, while a demi-bold one does not.
    format.bold = chars.fontWeight() >= QFont::Bold;
    format.italic = chars.fontItalic();
    format.underline = chars.fontUnderline();
    format.align = alignFromQt(block.alignment());
    return format;
}

} // namespace rt
