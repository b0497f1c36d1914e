#pragma once

#include "app/export/PaintingDocument.h"

#include <QString>
#include <optional>

namespace velmora {

class Velmora;

// The painting on the canvas as a document file, and a document file as a fresh painting.
class DocumentExchange {
public:
    // Writes the painting on controller's canvas, its strokes and placed pictures, as a document at
    // path, replacing what is there; false when it cannot be written.
    static bool save(Velmora& controller, const QString& path);
    // Opens the document at path: a fresh painting starts as "New" starts one, the document's
    // strokes are filed into it (undo reaches the first of them) and its pictures are placed. A
    // document that cannot be opened changes nothing and is refused with a notice. The language key
    // of that notice, or none when the document opened.
    static std::optional<QString> open(Velmora& controller, const QString& path);
    // The language key of the notice that refuses a document for that reason.
    static QString refusalKey(export_::PaintingDocument::Refusal refusal);
};

} // namespace velmora
