/*
 * Opens a text field at the tap and later prints its content into the bitmap layer. The tap builds
 * a record and runs it through prepareImpact, the step replay uses too, so live and replayed
 * fields are placed alike. Live editing then waits for the field's change event, which either
 * drops an empty field or completes the record and files the stroke. The field belongs to the
 * display list, so each use locks the weak pointer first.
 */
#include "app/tools/texttool/TextTool.h"

#include "app/layers/bitmaplayer/IBitmapLayer.h"
#include "app/tools/IDrawingSurface.h"
#include "app/utils/AppTimer.h"

namespace velmora::tools::texttool {

namespace {

const QString kFont = QStringLiteral("font");
const QString kSize = QStringLiteral("size");
const QString kColor = QStringLiteral("color");
const QString kIntensity = QStringLiteral("intensity");
const QString kText = QStringLiteral("text");

} // namespace

ToolClass& TextTool::type() {
    static ToolClass text(
        QStringLiteral("TextTool"),
        rt::Record{{QStringLiteral("class"), "text"}, {kFont, "Arial"}, {kSize, 0.5}, {kIntensity, 1}},
        [](StoragePtr config, const rt::Record& custom) {
            return std::make_shared<TextTool>(config, custom);
        },
        {}, {optionRange(kSize, &fontSize), optionRange(kIntensity)});
    return text;
}

double TextTool::fontSize(double size) {
    return 6 + 100 * size;
}

TextTool::TextTool(StoragePtr, const rt::Record& custom)
    : AbstractTool(type(), custom, QStringLiteral("IBitmapLayer")) {}

TextTool::~TextTool() {
    dropField();
}

void TextTool::startStroke(const Sample& tap) {
    layer_ = document()->layer(QStringLiteral("IBitmapLayer"));
    appendPoint(textRecord(tap.position));
    // Without a document or a suitable layer no field results; the check below then skips the
    // editing and the record stays without text.
    prepareImpact(impactData().back(), layer_.lock().get(), impactData().front());
    if (const TextToolFieldPtr field = field_.lock()) {
        listenToField(*field);
        field->startInteraction();
    }
}

// The size is stored in pixels, already converted: option 0.5 is stored as 56. Placement and text
// format read it as it stands, so converting it again would enlarge the text. The typed text has
// no entry until onTextChange adds it.
rt::Record TextTool::textRecord(rt::Point position) const {
    return {{QStringLiteral("p"), positionRecord(position)},
            {QStringLiteral("t"), utils::AppTimer::time()},
            {kFont, abstractToolOptions().get(kFont).toText()},
            {kSize, fontSize(size())},
            {kColor, color()},
            {QStringLiteral("bold"), false},
            {QStringLiteral("italic"), false},
            {QStringLiteral("underline"), false},
            {kIntensity, intensity()},
            {QStringLiteral("class"), "TextToolField"}};
}

// The field's listener holds the tool: the controller lets go of its tools at the release, while
// the text is still being typed.
void TextTool::listenToField(TextToolField& field) {
    textChange_ = field.listen(TextToolField::TEXT_CHANGE,
                               [this, keep = weak_from_this().lock()](rt::Event&) { onTextChange(); });
}

void TextTool::onTextChange() {
    const TextToolFieldPtr field = field_.lock();
    if (!field)
        return;
    if (field->isEmpty()) {
        dropField();
        return;
    }
    // The markup must be in the record before the stroke is filed, because prepareImpact restores
    // the text from there at replay.
    lastPoint().set(kText, field->text());
    setDrawing(true);
    fileStroke();
}

void TextTool::finishStroke() {
    finalizeImpact(lastPoint(), layer_.lock().get(), impactData().front());
}

void TextTool::prepareImpact(const rt::Record& point, layers::ILayer* layer, const rt::Record&) {
    if (!layer || !document())
        return;
    const auto field = std::dynamic_pointer_cast<TextToolField>(document()->placedObject(point));
    auto* holder = field ? dynamic_cast<rt::DisplayObjectContainer*>(layer->d_o().get()) : nullptr;
    if (!holder)
        return;
    // An earlier field goes only once the new one and its holder are known to be usable; the early
    // returns above leave it in place.
    dropField();
    holder->addChild(field);
    const rt::Point p = positionOf(point);
    field->setX(p.x);
    // The field starts half a font size above the tap: at 56 pixels a tap at y 200 puts its top at
    // 172.
    field->setY(p.y - point.get(kSize).toNumber() / 2);
    field->textField()->setAlpha(point.get(kIntensity).toNumber());
    // A live tap has no text yet, so the field opens empty; a replayed record fills it here.
    if (const QString text = point.get(kText).toText(); !text.isEmpty())
        field->setText(text);
    field_ = field;
}

// Drawn under the field's own placement, smoothed: the text enters the canvas where it was shown.
void TextTool::finalizeImpact(const rt::Record&, layers::ILayer* layer, const rt::Record&) {
    const TextToolFieldPtr field = field_.lock();
    auto* bitmapLayer = dynamic_cast<layers::bitmaplayer::IBitmapLayer*>(layer);
    if (field && bitmapLayer && bitmapLayer->bitmap())
        bitmapLayer->bitmap()->draw(*field, field->matrix(), {}, std::nullopt, true);
    // The field goes even when there was no bitmap to draw it into.
    dropField();
}

void TextTool::cancelImpact() {
    AbstractTool::cancelImpact();
    dropField();
}

void TextTool::destroy() {
    dropField();
}

void TextTool::dropField() {
    // The listener goes first, so nothing the field sends while it is being destroyed can come
    // back to onTextChange.
    textChange_.reset();
    if (const TextToolFieldPtr field = field_.lock())
        field->destroy();
    field_.reset();
}

} // namespace velmora::tools::texttool
