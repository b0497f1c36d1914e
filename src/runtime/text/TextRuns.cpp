/*
 * Lists a document's stretches of equal format and builds altered clones of it for painting. Both
 * copy functions clone first, collect the clone's runs, rewrite each one through a selecting
 * cursor, and copy the composition last, because it lives in the block layouts and clone() does
 * not carry it over.
 */
#include "runtime/text/TextRuns.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace rt {

namespace {

// A copy of the document's per-block preedit, so a painted copy shows the composition too.
void copyPreedit(const QTextDocument& from, QTextDocument& to) {
    for (QTextBlock block = from.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* source = block.layout();
        if (source->preeditAreaText().isEmpty())
            continue;
        // Blocks are paired by number, so both documents need the same division into paragraphs.
        QTextLayout* target = to.findBlockByNumber(block.blockNumber()).layout();
        target->setPreeditArea(source->preeditAreaPosition(), source->preeditAreaText());
        target->setFormats(source->formats());
    }
}

} // namespace

std::vector<TextRuns::Run> TextRuns::of(const QTextDocument& document) {
    std::vector<Run> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Fragments do not cover paragraph separators, so no run spans two blocks and an empty
        // block yields none.
        for (auto it = block.begin(); !it.atEnd(); ++it)
            runs.push_back({it.fragment().position(), it.fragment().length(), it.fragment().charFormat()});
    }
    return runs;
}

QTextCursor TextRuns::select(QTextDocument& document, const Run& run) {
    QTextCursor cursor(&document);
    cursor.setPosition(run.position);
    cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
    return cursor;
}

std::unique_ptr<QTextDocument> TextRuns::maskedCopy(const QTextDocument& source) {
    std::unique_ptr<QTextDocument> copy(source.clone());
    copy->setDocumentMargin(source.documentMargin());
    // The runs are collected before the first edit, and each is replaced by equally many
    // asterisks, so the positions of later runs stay valid. Paragraph breaks lie outside the runs
    // and survive.
    for (const Run& run : of(*copy))
        select(*copy, run).insertText(QString(run.length, QLatin1Char('*')), run.format);
    copyPreedit(source, *copy);
    return copy;
}

std::unique_ptr<QTextDocument> TextRuns::recolouredCopy(const QTextDocument& shown,
                                                        const QTextDocument& composing,
                                                        const ColorTransform& color) {
    std::unique_ptr<QTextDocument> copy(shown.clone());
    copy->setDocumentMargin(shown.documentMargin());
    copy->setDefaultTextOption(shown.defaultTextOption());
    copy->setTextWidth(shown.textWidth());
    for (const Run& run : of(*copy)) {
        QTextCharFormat format = run.format;
        // The rgba forms carry alpha through the transform. A run without a foreground of its own
        // counts as black and gets an explicit colour.
        format.setForeground(QColor::fromRgba(color.apply(run.format.foreground().color().rgba())));
        // setCharFormat replaces the whole format, which is why the new one starts as a copy of
        // the run's.
        select(*copy, run).setCharFormat(format);
    }
    // The composition's formats are copied as they are and do not pass through color.
    copyPreedit(composing, *copy);
    return copy;
}

} // namespace rt
