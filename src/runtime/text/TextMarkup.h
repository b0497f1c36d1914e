#pragma once

#include <QString>

class QTextDocument;

namespace rt {

// The small HTML of language files and field contents: <font face size color>, <b>, <i>, <u>, <br>.
// In this markup `size` is a pixel height, while Qt reads it as an HTML size (1 to 7), so texts are
// rewritten before Qt parses them.
class TextMarkup {
public:
    // Qt-readable HTML: font sizes become pixel sizes, faces become shipped families, and white space
    // is kept as written.
    static QString toQtHtml(const QString& markup);
    // The document in the small markup; toQtHtml of the result rebuilds the same runs.
    static QString fromDocument(const QTextDocument& document);
};

} // namespace rt
