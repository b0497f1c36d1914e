/*
 * Translates between the field markup and the HTML that Qt parses. toQtHtml rewrites the opening
 * font tags by regular expression and leaves all other markup as it is, inside one wrapping div.
 * fromDocument walks blocks and fragments, reads each fragment's look through TextFormat::fromQt
 * and writes it as a font tag with nested style tags around the escaped text. The size and face it
 * writes are the attributes that toQtHtml later turns into CSS.
 */
#include "runtime/text/TextMarkup.h"

#include "runtime/text/FontRegistry.h"
#include "runtime/text/TextFormat.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

namespace rt {

namespace {

struct Attribute {
    QString name;
    QString value;
};

// Accepts single-quoted, double-quoted and bare values. At most one of the three value groups
// captures text, so joining them gives the value: SIZE=14 yields the name size and the value 14. A
// name without an equals sign is skipped.
QList<Attribute> parseAttributes(const QString& text) {
    static const QRegularExpression pattern(
        QString::fromLatin1(R"re(([A-Za-z_:-]+)\s*=\s*(?:'([^']*)'|"([^"]*)"|([^\s'">]+)))re"));
    QList<Attribute> attributes;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        attributes.append(
            {match.captured(1).toLower(), match.captured(2) + match.captured(3) + match.captured(4)});
    }
    return attributes;
}

QString escapeAttribute(const QString& value) {
    // toHtmlEscaped leaves apostrophes alone, but the callers put the value between single quotes.
    // Replacing them afterwards keeps the new ampersand from being escaped again.
    return value.toHtmlEscaped().replace('\'', "&#39;");
}

// One <font ...> tag with size and face turned into CSS that Qt reads literally.
QString rewriteFontTag(const QString& attributeText) {
    QString style;
    QString rest;
    for (const Attribute& a : parseAttributes(attributeText)) {
        bool isNumber = false;
        const double size = a.value.trimmed().toDouble(&isNumber);
        if (a.name == QLatin1String("size")) {
            // A size that is not a number is dropped rather than passed on, so Qt cannot read it
            // as an HTML size. 14.4 becomes 14px and 0 becomes 1px.
            if (isNumber)
                style += QStringLiteral("font-size:%1px;").arg(qMax(1, qRound(size)));
        } else if (a.name == QLatin1String("face")) {
            style += QStringLiteral("font-family:'%1';").arg(FontRegistry::resolve(a.value));
        } else if (a.name == QLatin1String("style")) {
            // An existing style joins the generated CSS, so the tag ends up with a single style
            // attribute.
            style += a.value + ';';
        } else {
            rest += QStringLiteral(" %1='%2'").arg(a.name, escapeAttribute(a.value));
        }
    }
    if (!style.isEmpty())
        rest += QStringLiteral(" style=\"%1\"").arg(style.toHtmlEscaped());
    return QStringLiteral("<font%1>").arg(rest);
}

QString rewriteFontTags(const QString& markup) {
    static const QRegularExpression tag(QString::fromLatin1(R"(<font\b([^>]*)>)"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    for (auto it = tag.globalMatch(markup); it.hasNext();) {
        const auto match = it.next();
        // Copies the text between the previous tag and this one unchanged; without any match, the
        // final return yields the whole input.
        out += markup.mid(last, match.capturedStart() - last);
        out += rewriteFontTag(match.captured(1));
        last = match.capturedEnd();
    }
    return out + markup.mid(last);
}

// Needs a format with every character field set, as fromQt returns, because the optionals are read
// unchecked. The colour is padded to six hex digits, so 0xFF becomes 0000ff. Alignment is not
// written.
QString openTags(const TextFormat& f) {
    QString tags = QStringLiteral("<font face='%1' size='%2' color='#%3'>")
                       .arg(escapeAttribute(*f.font))
                       .arg(*f.size)
                       .arg(*f.color, 6, 16, QLatin1Char('0'));
    if (*f.bold)
        tags += QStringLiteral("<b>");
    if (*f.italic)
        tags += QStringLiteral("<i>");
    if (*f.underline)
        tags += QStringLiteral("<u>");
    return tags;
}

// Closes in the reverse order of openTags to keep the tags properly nested.
QString closeTags(const TextFormat& f) {
    QString tags;
    if (*f.underline)
        tags += QStringLiteral("</u>");
    if (*f.italic)
        tags += QStringLiteral("</i>");
    if (*f.bold)
        tags += QStringLiteral("</b>");
    return tags + QStringLiteral("</font>");
}

// Line breaks stay inside their run's tags: a break's size counts in its line's height.
QString runMarkup(const QString& text, const TextFormat& f) {
    // Escaping comes first; the other way round, the inserted break tags would themselves be
    // escaped.
    return openTags(f) + text.toHtmlEscaped().replace(QChar::LineSeparator, QStringLiteral("<br>")) +
           closeTags(f);
}

QString blockMarkup(const QTextBlock& block) {
    QString out;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        out += runMarkup(fragment.text(), TextFormat::fromQt(fragment.charFormat(), block.blockFormat()));
    }
    return out;
}

} // namespace

QString TextMarkup::toQtHtml(const QString& markup) {
    // HTML collapses runs of spaces by default, so without pre-wrap two spaces in a row would show
    // as one.
    return QStringLiteral("<div style='white-space:pre-wrap'>%1</div>").arg(rewriteFontTags(markup));
}

QString TextMarkup::fromDocument(const QTextDocument& document) {
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks.append(blockMarkup(block));
    // An empty block adds an empty string, so blank lines survive the join. Block ends and line
    // separators both become break tags, and the markup does not tell them apart.
    return blocks.join(QStringLiteral("<br>"));
}

} // namespace rt
