/*
 * Turns a painting into a document file and a document file back into a painting. Saving gathers
 * the strokes and placed pictures from the running controller and writes them encoded; a library
 * painting is gathered from its folder instead. Opening goes the other way in a fixed order: read
 * and check, clear the canvas, confirm that it is empty, then file the strokes and place the
 * pictures. Each refusal along the way shows a notice and returns its language key.
 */
#include "app/DocumentExchange.h"

#include "app/Velmora.h"
#include "app/events/AdvancedEvent.h"
#include "app/events/EventNames.h"
#include "app/history/PictureJournal.h"
#include "app/layers/vectorlayer/ImageSprite.h"
#include "runtime/services/Files.h"

#include <cmath>

namespace velmora {

using export_::PaintingDocument;

PaintingDocument DocumentExchange::documentOf(Velmora& controller) {
    const auto& layer = controller.vectorLayer();
    // Without a vector layer the document simply carries no pictures.
    const rt::List pictures = layer ? *layer->getLayerData().list() : rt::List{};
    return PaintingDocument::of(controller.painting().journal().kept(), pictures,
                                layers::vectorlayer::ImageSprite::libHashTable(), canvasSize(controller));
}

PaintingDocument DocumentExchange::documentOf(const history::PaintingLibrary::Document& document) {
    const QString folder = history::PaintingLibrary::documentFolder(document.id);
    history::ImpactJournal::Kept strokes =
        history::ImpactJournal::reachableAt(history::ImpactJournal::pathIn(folder));
    history::PictureJournal::Kept pictures = history::PictureJournal::keptIn(folder);
    return PaintingDocument::of(std::move(strokes), std::move(pictures.records), std::move(pictures.bytes),
                                QSize(document.width, document.height));
}

QSize DocumentExchange::canvasSize(const Velmora& controller) {
    // Both sides are rounded down, so 1024.6 by 768.2 gives 1024 by 768. Opening compares this
    // value with the document's size for exact equality.
    const rt::Rect& area = controller.documentSize();
    return QSize(int(std::floor(area.width)), int(std::floor(area.height)));
}

bool DocumentExchange::save(Velmora& controller, const QString& path) {
    return rt::Files::write(path, documentOf(controller).encode());
}

// The document is read and checked whole before "New" runs, so that a refusal changes nothing. The
// canvas's size is this screen's for every painting, so a document of another size would replay
// onto other pixels than its maker saw.
std::optional<QString> DocumentExchange::open(Velmora& controller, const QString& path) {
    PaintingDocument::Read read = PaintingDocument::readFile(path);
    // A wrong size is rewritten as an ordinary refusal, so the branch below handles it together
    // with the reader's own refusals.
    if (read.document && read.document->size != canvasSize(controller))
        read = {std::nullopt, PaintingDocument::Refusal::OtherSize};
    if (!read.document) {
        const QString key = refusalKey(read.refusal);
        controller.showNotice(key);
        return key;
    }
    // The clearing has to be finished when this call returns, because the next check looks at its
    // outcome.
    controller.documentContainer()->dispatchEvent(
        events::AdvancedEvent(events::EventNames::CLEAR_DOCUMENT, {}, true));
    // A painting that could not be put away stays on the canvas, and the document is not laid over it.
    if (controller.painting().timeMachine().globalBounds()) {
        const QString key = QStringLiteral("dialogs.document.room");
        controller.showNotice(key);
        return key;
    }
    // Only the strokes are moved out of the document here; its pictures and their bytes are still
    // intact for the placing below.
    controller.painting().journal().adopt(std::move(read.document->strokes), controller.drawingSurface());
    if (auto* pictures = controller.pictureJournal())
        pictures->place(read.document->pictures, read.document->pictureBytes);
    return std::nullopt;
}

// Gives each reason its own key, while Damaged leaves the switch and shares the final return with
// any value not listed.
QString DocumentExchange::refusalKey(PaintingDocument::Refusal refusal) {
    switch (refusal) {
    case PaintingDocument::Refusal::Newer:
        return QStringLiteral("dialogs.document.newer");
    case PaintingDocument::Refusal::UnknownTip:
        return QStringLiteral("dialogs.document.tip");
    case PaintingDocument::Refusal::UnknownTool:
        return QStringLiteral("dialogs.document.tool");
    case PaintingDocument::Refusal::OtherSize:
        return QStringLiteral("dialogs.document.size");
    case PaintingDocument::Refusal::Damaged:
        break;
    }
    return QStringLiteral("dialogs.document.damaged");
}

} // namespace velmora
