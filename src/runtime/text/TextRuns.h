#pragma once

#include "runtime/core/ColorTransform.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <memory>
#include <vector>

class QTextDocument;

namespace rt {

// The runs of a text document (stretches of one character format) and the copies a text field paints
// instead of its own document: masked for passwords, or recoloured through a colour transform. Every
// copy keeps the margin and the input-method composition of its source.
class TextRuns {
public:
    struct Run {
        int position;
        int length;
        QTextCharFormat format;
    };

    // Every run of document, in text order.
    static std::vector<Run> of(const QTextDocument& document);
    // A cursor selecting run in document.
    static QTextCursor select(QTextDocument& document, const Run& run);
    // A copy of source with every character shown as '*' in its own format; the caller owns it.
    static std::unique_ptr<QTextDocument> maskedCopy(const QTextDocument& source);
    // A copy of shown laid out the same way, every colour through color; the composition is taken
    // from composing (the document being edited). The caller owns it.
    static std::unique_ptr<QTextDocument>
    recolouredCopy(const QTextDocument& shown, const QTextDocument& composing, const ColorTransform& color);
};

} // namespace rt
