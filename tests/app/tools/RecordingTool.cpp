/*
 * Logs the calls a tool receives and sets one pixel per point, either at once or at the end of the
 * stroke. Each factory passes its own class to the constructor, and that class later decides
 * whether doToolAction paints a point or holds it for finalizeImpact. Live samples become points
 * with a position and a time, while name and colour travel in the head.
 */
#include "RecordingTool.h"

#include "app/layers/bitmaplayer/IBitmapLayer.h"
#include "app/utils/AppTimer.h"

namespace velmora::testing {

namespace {

std::shared_ptr<tools::ITool> make(tools::ToolClass& toolClass, const rt::Record& custom) {
    return std::make_shared<RecordingTool>(toolClass, custom);
}

} // namespace

tools::ToolClass& RecordingTool::type() {
    // The lambda looks the class up again when it is called, so it must not run while toolClass is
    // still being constructed: re-entering type() during its own static initialisation is
    // undefined.
    static tools::ToolClass toolClass(QStringLiteral("RecordingTool"),
                                      rt::Record{{QStringLiteral("class"), "recorder"}, {"size", 0.5}},
                                      [](auto, const rt::Record& custom) { return make(type(), custom); });
    return toolClass;
}

tools::ToolClass& RecordingTool::deferredType() {
    static tools::ToolClass toolClass(
        QStringLiteral("DeferredRecordingTool"), rt::Record{{QStringLiteral("class"), "deferred"}},
        [](auto, const rt::Record& custom) { return make(deferredType(), custom); },
        tools::ToolTraits{.replaysFromFirstTime = true});
    return toolClass;
}

QStringList& RecordingTool::log() {
    // Shared by every instance until the program ends, so lines pile up from test to test unless a
    // caller empties the list through the reference.
    static QStringList lines;
    return lines;
}

RecordingTool::RecordingTool(tools::ToolClass& toolClass, const rt::Record& custom)
    : AbstractTool(toolClass, custom, QStringLiteral("IBitmapLayer")),
      name_(custom.get(QStringLiteral("name")).toText()) {}

bool RecordingTool::deferred() const {
    return &toolClass() == &deferredType();
}

void RecordingTool::write(const QString& call, const rt::Record* point) const {
    QString line = name_ + QLatin1Char(' ') + call;
    if (point)
        line += QLatin1Char(' ') + point->get(QStringLiteral("t")).toText();
    log().append(line);
}

void RecordingTool::resetImpactData() {
    AbstractTool::resetImpactData();
    // The constructor reads this field back, so an instance created from this head logs under the
    // same name.
    head().set(QStringLiteral("name"), name_);
    head().set(QStringLiteral("color"), color());
}

void RecordingTool::continueStroke(const tools::Sample& sample) {
    const rt::Point at = sample.position;
    appendPoint(rt::Record{{QStringLiteral("p"), rt::Record{{"x", at.x}, {"y", at.y}}},
                           {QStringLiteral("t"), utils::AppTimer::time()}});
}

void RecordingTool::cancelImpact() {
    // Otherwise the next finalizeImpact would paint the points of the cancelled stroke.
    held_.clear();
    write(QStringLiteral("cancel"));
}

void RecordingTool::resetSession() {
    write(QStringLiteral("reset"));
}

void RecordingTool::destroy() {
    write(QStringLiteral("destroy"));
}

void RecordingTool::prepareImpact(const rt::Record& point, layers::ILayer*, const rt::Record&) {
    write(QStringLiteral("prepare"), &point);
}

bool RecordingTool::doToolAction(const rt::Record& point, layers::ILayer* layer, const rt::Record& head) {
    write(QStringLiteral("do"), &point);
    if (deferred())
        held_.push_back(point);
    else
        paint(point, layer, head);
    return true;
}

void RecordingTool::finalizeImpact(const rt::Record& point, layers::ILayer* layer, const rt::Record& head) {
    write(QStringLiteral("finalize"), &point);
    // Order of arrival matters: of two points on one pixel the later wins. The closing point is
    // just logged here and gets a pixel only if doToolAction received it too.
    for (const rt::Record& held : held_)
        paint(held, layer, head);
    held_.clear();
}

void RecordingTool::paint(const rt::Record& point, layers::ILayer* layer, const rt::Record& head) {
    auto* bitmapLayer = dynamic_cast<layers::bitmaplayer::IBitmapLayer*>(layer);
    const auto p = gd(point, QStringLiteral("p"), &head).record();
    // The call is already logged when a null layer, another kind of layer or a point without a
    // position ends the work here.
    if (!bitmapLayer || !p)
        return;
    bitmapLayer->bitmap()->setPixel(
        p->get("x").toInt(), p->get("y").toInt(),
        static_cast<unsigned>(gd(point, QStringLiteral("color"), &head).toNumber()));
}

} // namespace velmora::testing
