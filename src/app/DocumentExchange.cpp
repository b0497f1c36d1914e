#include "app/DocumentExchange.h"

#include "app/Velmora.h"
#include "app/events/AdvancedEvent.h"
#include "app/events/EventNames.h"
#include "app/layers/vectorlayer/ImageSprite.h"
#include "runtime/services/Files.h"

namespace velmora {

using export_::PaintingDocument;

bool DocumentExchange::save(Velmora& controller, const QString& path) {
    const auto& layer = controller.vectorLayer();
    const rt::List pictures = layer ? *layer->getLayerData().list() : rt::List{};
    const PaintingDocument document = PaintingDocument::of(controller.painting().journal().kept(), pictures,
                                                           layers::vectorlayer::ImageSprite::libHashTable());
    return rt::Files::write(path, document.encode());
}

// The document is read and checked whole before "New" runs, so that a refusal changes nothing.
std::optional<QString> DocumentExchange::open(Velmora& controller, const QString& path) {
    PaintingDocument::Read read = PaintingDocument::readFile(path);
    if (!read.document) {
        const QString key = refusalKey(read.refusal);
        controller.showNotice(key);
        return key;
    }
    controller.documentContainer()->dispatchEvent(
        events::AdvancedEvent(events::EventNames::CLEAR_DOCUMENT, {}, true));
    controller.painting().journal().adopt(std::move(read.document->strokes), controller.drawingSurface());
    if (auto* pictures = controller.pictureJournal())
        pictures->place(read.document->pictures, read.document->pictureBytes);
    return std::nullopt;
}

QString DocumentExchange::refusalKey(PaintingDocument::Refusal refusal) {
    switch (refusal) {
    case PaintingDocument::Refusal::Newer:
        return QStringLiteral("dialogs.document.newer");
    case PaintingDocument::Refusal::UnknownTip:
        return QStringLiteral("dialogs.document.tip");
    case PaintingDocument::Refusal::UnknownTool:
        return QStringLiteral("dialogs.document.tool");
    case PaintingDocument::Refusal::Damaged:
        break;
    }
    return QStringLiteral("dialogs.document.damaged");
}

} // namespace velmora
