/*
 * Carries the behaviour shared by drawing tools, which work from two sides. Live input runs
 * through begin(), add() and end(), with the stroke's data in impactData_ until it is filed as a
 * history entry. Playback runs through applyImpact(), which applies the part of a recorded impact
 * between two times and remembers the window, so a growing one handles only its new points.
 * Options are kept in the tool and also in its class's shared record, from which the next tool
 * starts.
 */
#include "app/tools/AbstractTool.h"

#include "app/events/ToolEvent.h"
#include "app/history/NewTimeMachine.h"
#include "app/history/ToolEntry.h"
#include "app/layers/ILayer.h"
#include "app/layers/bitmaplayer/IBitmapLayer.h"
#include "app/tools/IDrawingSurface.h"
#include "app/utils/AppTimer.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace velmora::tools {

namespace {

// Above 0, so a stored option never looks like the 0 that firstNonZero() takes as unset.
constexpr double kMinOption = 0.005;
constexpr double kMaxOption = 1;

double clampOption(double value) {
    return std::clamp(value, kMinOption, kMaxOption);
}

// A number read loosely; what does not convert counts as 0.
double numberOf(const rt::Value& value) {
    const double n = value.toNumber();
    return std::isfinite(n) ? n : 0;
}

unsigned colorOf(const rt::Value& value) {
    const double n = numberOf(value);
    // Going through 64 bits keeps the low 32: 0x1FF000000 gives 0xFF000000. A negative number
    // gives 0.
    return n > 0 ? static_cast<unsigned>(static_cast<std::uint64_t>(n) & 0xFFFFFFFFu) : 0;
}

// The first non-zero of the custom value and the shared option, else the
// fallback.
double firstNonZero(double custom, double shared, double fallback) {
    if (custom != 0)
        return custom;
    return shared != 0 ? shared : fallback;
}

// Holds back the scene revision bumps of a raster while a window is applied.
class RasterHold {
public:
    RasterHold(layers::ILayer* layer, bool hold) {
        // With hold false, no layer or a layer without a bitmap, raster_ stays empty and nothing
        // is locked or unlocked.
        if (auto* bitmapLayer = hold ? dynamic_cast<layers::bitmaplayer::IBitmapLayer*>(layer) : nullptr)
            raster_ = bitmapLayer->bitmap();
        if (raster_)
            raster_->lock();
    }
    ~RasterHold() {
        if (raster_)
            raster_->unlock();
    }
    // A copy would unlock the raster a second time.
    RasterHold(const RasterHold&) = delete;
    RasterHold& operator=(const RasterHold&) = delete;

private:
    // Shared ownership, so the raster that was locked is the one unlocked, even if the layer
    // changes its bitmap meanwhile.
    std::shared_ptr<rt::Raster> raster_;
};

} // namespace

ToolClass& AbstractTool::type() {
    static ToolClass toolClass(QStringLiteral("AbstractTool"),
                               rt::Record{{QStringLiteral("class"), "abstract"}},
                               [](StoragePtr config, const rt::Record& custom) -> std::shared_ptr<ITool> {
                                   return std::make_shared<AbstractTool>(std::move(config), custom);
                               });
    return toolClass;
}

AbstractTool::AbstractTool(StoragePtr, const rt::Record& custom) : AbstractTool(type(), custom, {}) {}

AbstractTool::AbstractTool(ToolClass& toolClass, const rt::Record& custom, QString layerType)
    : toolClass_(toolClass),
      layerType_(layerType.isEmpty() ? QStringLiteral("ILayer") : std::move(layerType)) {
    AbstractTool::resetImpactData();
    const rt::Record& shared = toolClass_.optionsHolder();
    // A custom 0 counts as unset: with a shared size of 0.3 it gives 0.3, and with none it gives
    // 0.5. The setters write the chosen values back to the shared record.
    setSize(firstNonZero(numberOf(custom.get("size")), numberOf(shared.get("size")), 0.5));
    setColor(
        static_cast<unsigned>(firstNonZero(colorOf(custom.get("color")), colorOf(shared.get("color")), 0)));
    setIntensity(firstNonZero(numberOf(custom.get("intensity")), numberOf(shared.get("intensity")), 1));
}

AbstractTool::~AbstractTool() {
    // The history was handed the address of impactData_, so a tool destroyed in mid-stroke must
    // end the stroke before that memory goes.
    if (isDrawing_)
        history::NewTimeMachine::endStroke(&impactData_);
}

bool AbstractTool::applyImpact(const Impact& impact, IDrawingSurface* surface, layers::ILayer* layer,
                               const ImpactBounds& bounds) {
    // The first record is a head, not a point. Its kind must match this tool's, or the call
    // returns false with nothing changed.
    if (!surface || impact.empty() || impact.front().get("impact").toText() != toolClass_.kind())
        return false;
    document_ = surface;
    // Another start means another selection of points, so the next point applied is prepared
    // afresh.
    if (previous_bounds_.start != bounds.start) {
        cancelImpact();
        init_required_ = true;
        previous_bounds_.start = bounds.start;
    }
    // A first or shrinking window is applied from its start. After 0 to 500, a window of 0 to 300
    // sets the remembered finish to 0 and applies 0 to 300 with the point at 0 included.
    if (!previous_bounds_.finish || bounds.finish < *previous_bounds_.finish) {
        previous_bounds_.finish = bounds.start;
        cancelImpact();
        init_required_ = true;
    }
    if (bounds.finish != *previous_bounds_.finish) {
        // A window that continues the one before starts after the point it ended on: that point is
        // drawn already, and drawing it twice would darken the stamps of accumulating tools.
        applyWindow(impact, layer, *previous_bounds_.finish, bounds.finish, init_required_);
        previous_bounds_.finish = bounds.finish;
    }
    return true;
}

// Times never decrease along an impact, so a window is one run of points: a playback that grows
// its window every frame finds the new points without walking the whole stroke again.
void AbstractTool::applyWindow(const Impact& impact, layers::ILayer* layer, double from, double to,
                               bool includeFrom) {
    const RasterHold hold(layer, holdsRasterUpdates());
    const rt::Record& head = impact.front();
    const auto before = [from, includeFrom](const rt::Record& point) {
        return includeFrom ? timeOf(point) < from : timeOf(point) <= from;
    };
    bool lastApplied = false;
    // The search skips the head and needs the points in time order. With points at 0, 10 and 20, a
    // window continuing from 10 to 20 applies only 20, while a fresh one applies 10 as well.
    for (auto point = std::partition_point(impact.begin() + 1, impact.end(), before);
         point != impact.end() && timeOf(*point) <= to; ++point) {
        // Preparation waits for a point inside the window, so a window without points leaves the
        // flag set for the next one.
        if (init_required_) {
            prepareImpact(*point, layer, head);
            init_required_ = false;
        }
        doToolAction(*point, layer, head);
        // True only when the impact's very last point was applied, so a window ending earlier does
        // not finalize.
        lastApplied = std::next(point) == impact.end();
    }
    if (lastApplied)
        finalizeImpact(impact.back(), layer, head);
}

void AbstractTool::cancelImpact() {}

void AbstractTool::setSize(double size) {
    toolSize_ = clampOption(size);
    writeOption(QStringLiteral("size"), toolSize_);
}

void AbstractTool::setColor(unsigned color) {
    toolColor_ = color;
    writeOption(QStringLiteral("color"), color);
}

void AbstractTool::setIntensity(double intensity) {
    toolIntensity_ = clampOption(intensity);
    writeOption(QStringLiteral("intensity"), toolIntensity_);
}

void AbstractTool::writeOption(const QString& name, rt::Value value) {
    toolClass_.optionsHolder().set(name, std::move(value));
}

void AbstractTool::begin(IDrawingSurface& surface, const Sample& sample) {
    touchName_ = sample.touch;
    resetImpactData();
    document_ = &surface;
    if (isDrawing_ || following_)
        return;
    // A Stroke is opened in the history at once and a Press is only held there. Stroke and Pick
    // then follow the pointer, while a Press gets startStroke() alone.
    const LiveInput input = liveInput();
    if (input == LiveInput::Stroke)
        setDrawing(true);
    else if (input == LiveInput::Press)
        holdDrawing();
    following_ = input == LiveInput::Stroke || input == LiveInput::Pick;
    startStroke(sample);
    // The starting sample is also the first one to continue with, so a tap without movement still
    // passes through continueStroke().
    if (following_)
        continueStroke(sample);
}

void AbstractTool::add(const Sample& sample) {
    if (!following_)
        return;
    continueStroke(sample);
    // Picks and held drawings are not open strokes in the history, so their samples are not
    // reported.
    if (isDrawing_ && !held_)
        history::NewTimeMachine::liveSampleDrawn();
}

void AbstractTool::end() {
    if (!following_)
        return;
    // Cleared first, so a repeated end() or a late add() does nothing.
    following_ = false;
    if (liveInput() == LiveInput::Stroke)
        fileStroke();
    else if (liveInput() == LiveInput::Pick)
        releaseStroke();
}

void AbstractTool::fileStroke() {
    if (!isDrawing_)
        return;
    finishStroke();
    // The history must let go of impactData_ before createHistoryAtom() moves its contents away.
    setDrawing(false);
    createHistoryAtom();
}

void AbstractTool::setDrawing(bool drawing) {
    // A held drawing passes even though isDrawing_ is already true: this is how it turns into a
    // begun stroke.
    if (drawing == isDrawing_ && !held_)
        return;
    isDrawing_ = drawing;
    held_ = false;
    if (drawing)
        history::NewTimeMachine::beginStroke(&impactData_);
    else
        history::NewTimeMachine::endStroke(&impactData_);
}

void AbstractTool::holdDrawing() {
    if (isDrawing_)
        return;
    isDrawing_ = true;
    held_ = true;
    history::NewTimeMachine::holdStroke(&impactData_);
}

rt::Listener AbstractTool::listenReady(std::function<void()> handler) {
    rt::Listener token = listen(events::ToolEvent::READY, [handler](rt::Event&) { handler(); });
    // A handler added after READY was sent would miss it, so it is called here at once; the token
    // still covers later events.
    if (isReady_)
        handler();
    return token;
}

void AbstractTool::prepareImpact(const rt::Record&, layers::ILayer*, const rt::Record&) {}

bool AbstractTool::doToolAction(const rt::Record&, layers::ILayer*, const rt::Record&) {
    return true;
}

void AbstractTool::finalizeImpact(const rt::Record&, layers::ILayer*, const rt::Record&) {}

void AbstractTool::resetImpactData() {
    // The new impact holds its head alone, with the current time and a random id of up to 17
    // digits, enough to keep distinct doubles distinct.
    impactData_ = Impact{rt::Record{
        {QStringLiteral("h"), true},
        {QStringLiteral("t"), utils::AppTimer::time()},
        {QStringLiteral("impact"), toolClass_.kind()},
        {QStringLiteral("url"), ""},
        {QStringLiteral("id"), QString::number(QRandomGenerator::global()->generateDouble(), 'g', 17)},
    }};
}

void AbstractTool::createHistoryAtom() {
    // With no surface, or no layer of the wanted type, nothing is filed and impactData_ stays as
    // it is.
    if (!document_)
        return;
    auto layer = document_->layer(layerType_, true);
    if (!layer)
        return;
    auto entry = std::make_shared<history::ToolEntry>(toolClass_, document_, layer);
    entry->setEntryPoints(std::move(impactData_));
    toolEntry_ = entry;
    history::NewTimeMachine::putEntry(entry);
    // The entry took the data by move, so a new head is needed before the next use.
    resetImpactData();
}

FieldRange AbstractTool::optionRange(const QString& name, double (*map)(double)) {
    return map ? FieldRange{name, map(kMinOption), map(kMaxOption)} : FieldRange{name, kMinOption, kMaxOption};
}

// A field missing from a point is looked up in the head, so a value that holds for the whole
// stroke needs storing only once.
rt::Value AbstractTool::gd(const rt::Record& data, const QString& field, const rt::Record* head) {
    rt::Value value = data.get(field);
    if (!value.isNone() || !head)
        return value;
    return head->get(field);
}

void AbstractTool::becomeReady() {
    // Set before the event goes out, so listenReady() called from within a handler already sees a
    // ready tool.
    isReady_ = true;
    events::ToolEvent event(events::ToolEvent::READY);
    dispatchEvent(event);
}

// Stores the style in the head, where gd() finds it for points without their own; width stands in
// place of the tool's size option.
void AbstractTool::writeLineStyle(double width) {
    rt::Record& h = head();
    h.set(QStringLiteral("intensity"), intensity());
    h.set(QStringLiteral("color"), color());
    h.set(QStringLiteral("size"), width);
}

} // namespace velmora::tools
