#pragma once

#include "app/export/PaintingDocument.h"
#include "app/history/PaintingLibrary.h"

#include <QSize>
#include <QString>
#include <optional>

namespace velmora {

class Velmora;

// The painting on the canvas, or one in the library, as a document file, and a document file as a
// fresh painting.
class DocumentExchange {
public:
    // The painting on controller's canvas, its strokes and placed pictures.
    static export_::PaintingDocument documentOf(Velmora& controller);
    // Library document, from the journal and the pictures kept in its folder.
    static export_::PaintingDocument documentOf(const history::PaintingLibrary::Document& document);
    // The canvas in pixels, as the composed picture takes it.
    static QSize canvasSize(const Velmora& controller);
    // Writes the painting on controller's canvas, its strokes and placed pictures, as a document at
    // path, replacing what is there; false when it cannot be written.
    static bool save(Velmora& controller, const QString& path);
    // Opens the document at path: a fresh painting starts as "New" starts one, the document's
    // strokes are filed into it (undo reaches the first of them) and its pictures are placed. A
    // document that cannot be opened, or was drawn on a canvas of another size than this one,
    // changes nothing and is refused with a notice, and so is any while the painting on the canvas
    // cannot be put into the library. The language key of that notice, or none when
    // the document opened.
    static std::optional<QString> open(Velmora& controller, const QString& path);
    // The language key of the notice that refuses a document for that reason.
    static QString refusalKey(export_::PaintingDocument::Refusal refusal);
};

} // namespace velmora
