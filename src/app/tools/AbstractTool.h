#pragma once

#include "app/tools/ITool.h"
#include "app/tools/ToolClass.h"
#include "runtime/events/Listener.h"

#include <memory>

namespace velmora::history {
class ToolEntry;
}

namespace velmora::tools {

// The base of every tool. It records the impact's head, keeps the options in range and in step with
// the class's shared record, hands finished strokes to the time machine and cuts replays into
// windows of time.
//
// A live stroke, through begin, add and end, the same for every tool (liveInput() says which steps
// a tool takes):
//  1. begin(surface, sample): the touch is noted, a new impact is started and the surface kept.
//     Unless a stroke is in progress, a drawn stroke is marked as drawing (a typed one as held),
//     startStroke takes the press, and a stroke that follows its input takes the press as its
//     first move (continueStroke) too.
//  2. add(sample): continueStroke, while the stroke follows its input; a drawn one then tells the
//     time machine, which may take a snapshot inside it.
//  3. end(): the stroke stops following; a drawn one is completed (finishStroke), stops drawing and
//     is handed to the time machine (fileStroke); a picking one takes the release (releaseStroke).
//
// Replay through applyImpact(impact, surface, layer, bounds), both ends of a window inclusive:
//  1. A new start cancels what was drawn and prepares again; the finish reached so far stays.
//  2. A finish below the one reached cancels and redraws from the start.
//  3. Otherwise the points from the finish reached to the new finish are drawn (the first after a
//     preparation through prepareImpact), and finalizeImpact follows the impact's last point.
class AbstractTool : public rt::EventDispatcher, public virtual ITool {
public:
    using StoragePtr = ToolClass::StoragePtr;

    // The class of AbstractTool itself: kind "abstract", draws nothing.
    static ToolClass& type();

    // Nothing creates a plain AbstractTool outside tests; it records nothing and accepts only
    // impacts of kind "abstract".
    AbstractTool(StoragePtr config, const rt::Record& custom);
    ~AbstractTool() override;

    rt::EventDispatcher& events() override { return *this; }
    bool applyImpact(const Impact& impact, IDrawingSurface* surface, layers::ILayer* layer,
                     const ImpactBounds& bounds) override;
    void cancelImpact() override;
    bool ready() const override { return isReady_; }
    double size() const override { return toolSize_; }
    void setSize(double size) override;
    unsigned color() const override { return toolColor_; }
    void setColor(unsigned color) override;
    double intensity() const override { return toolIntensity_; }
    void setIntensity(double intensity) override;
    void resetSession() override {}
    const rt::Record& abstractToolOptions() const override { return toolClass_.optionsHolder(); }
    void begin(IDrawingSurface& surface, const Sample& sample) final;
    void add(const Sample& sample) final;
    void end() final;
    void destroy() override {}
    [[nodiscard]] rt::Listener listenReady(std::function<void()> handler) override;

    // The class this instance belongs to.
    const ToolClass& toolClass() const { return toolClass_; }
    // The layer type the tool draws into and records with ("IBitmapLayer", "ILayer").
    const QString& layerType() const { return layerType_; }
    // The impact being recorded; element 0 is its head.
    const Impact& impactData() const { return impactData_; }
    // -1 for the mouse or primary pointer, else the touch id that started the stroke.
    int touchName() const { return touchName_; }
    // Whether a live stroke is in progress.
    bool isDrawing() const { return isDrawing_; }
    // The last entry handed to the time machine, while the history keeps it.
    std::shared_ptr<history::ToolEntry> toolEntry() const { return toolEntry_.lock(); }
    // The window applied last.
    const AppliedBounds& previousBounds() const { return previous_bounds_; }
    // The surface given by begin or applyImpact; null before.
    IDrawingSurface* document() const { return document_; }

protected:
    // What a live stroke takes from its input.
    enum class LiveInput {
        // Nothing: the tool draws nothing live.
        None,
        // The press and every move until the release; nothing is drawn or filed.
        Pick,
        // The press and every move, drawn; the release files the impact.
        Stroke,
        // The press only, held as in progress; the tool files the stroke itself (fileStroke).
        Press,
    };

    // For tool classes: `layerType` empty means "ILayer". The options are taken from custom, then
    // from the class's shared record, then from fixed fallbacks.
    AbstractTool(ToolClass& toolClass, const rt::Record& custom, QString layerType);

    // Sets up drawing at the first applied point of a window.
    virtual void prepareImpact(const rt::Record& point, layers::ILayer* layer, const rt::Record& head);
    // Draws one point record; false when it could not.
    virtual bool doToolAction(const rt::Record& point, layers::ILayer* layer, const rt::Record& head);
    // Completes the stroke after its last point.
    virtual void finalizeImpact(const rt::Record& point, layers::ILayer* layer, const rt::Record& head);
    // Starts a new impact holding only the head; tool classes call this first, then add their
    // settings to head().
    virtual void resetImpactData();
    // Writes the line style of a stroke into head(): the intensity, the colour and the given width.
    void writeLineStyle(double width);
    // Hands the impact to the time machine when the surface has a layer of layerType().
    void createHistoryAtom();
    // Which steps of a live stroke the tool takes.
    virtual LiveInput liveInput() const { return LiveInput::None; }
    // Takes the press of a new live stroke.
    virtual void startStroke(const Sample&) {}
    // Takes a move of the live stroke, and the press as its first move.
    virtual void continueStroke(const Sample&) {}
    // Completes a drawn stroke before it is filed.
    virtual void finishStroke() {}
    // Takes the release of a stroke that picks (LiveInput::Pick).
    virtual void releaseStroke() {}
    // A stroke in progress completes, stops drawing (a snapshot its filing takes then stands for the
    // samples up to it) and is handed to the time machine; nothing happens outside one.
    void fileStroke();
    // Whether screen updates of the layer's raster wait until a window has been applied.
    virtual bool holdsRasterUpdates() const { return false; }

    // A field of the point record, or of head when the point lacks it (none counts as absent).
    static rt::Value gd(const rt::Record& data, const QString& field, const rt::Record* head = nullptr);
    // The range of a record field that holds an option (size, intensity) as map turns it into what
    // the record keeps; map must grow with the option.
    static FieldRange optionRange(const QString& name, double (*map)(double) = nullptr);

    rt::Record& head() { return impactData_.front(); }
    // The newest record of the impact being recorded.
    rt::Record& lastPoint() { return impactData_.back(); }
    void appendPoint(rt::Record point) { impactData_.push_back(std::move(point)); }
    // Marks the live stroke as drawn or ended and tells the history, which cuts a past position's
    // future before the stroke's first sample reaches the raster.
    void setDrawing(bool drawing);
    // Marks a live stroke that draws only as it is filed (typed text) as in progress, cutting
    // nothing yet: setDrawing(true) cuts just before it draws, and a stroke that ends unfiled
    // leaves the strokes ahead of a past position to redo.
    void holdDrawing();
    // Marks the tool ready and raises ToolEvent::READY.
    void becomeReady();
    void setNotReady() { isReady_ = false; }

private:
    void applyWindow(const Impact& impact, layers::ILayer* layer, double from, double to, bool includeFrom);
    void writeOption(const QString& name, rt::Value value);

    ToolClass& toolClass_;
    QString layerType_;
    double toolSize_ = 0.5;
    unsigned toolColor_ = 0;
    double toolIntensity_ = 1;
    bool isReady_ = true;
    IDrawingSurface* document_ = nullptr;
    bool isDrawing_ = false;
    // Between a begin whose stroke takes moves and its end.
    bool following_ = false;
    // In progress through holdDrawing(), not drawn yet.
    bool held_ = false;
    Impact impactData_;
    int touchName_ = -1;
    std::weak_ptr<history::ToolEntry> toolEntry_;
    AppliedBounds previous_bounds_;
    bool init_required_ = false;
};

} // namespace velmora::tools
