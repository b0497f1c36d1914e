#pragma once

#include "app/tools/Impact.h"
#include "app/tools/Sample.h"
#include "runtime/events/EventDispatcher.h"

#include <functional>

namespace velmora::layers {
class ILayer;
}

namespace velmora::tools {

class IDrawingSurface;

// A drawing tool: one instance serves one live stroke or the replay of one recorded impact, never
// a second. Tools are event sources (events()) and raise ToolEvent::READY when they become ready.
class ITool {
public:
    virtual ~ITool() = default;

    // The tool as an event source.
    virtual rt::EventDispatcher& events() = 0;

    // Redraws into layer the point records of impact whose times lie in bounds, continuing from the
    // window applied last where it can. False (and nothing changed) for a missing surface, an
    // impact without a head or an impact of another kind.
    virtual bool applyImpact(const Impact& impact, IDrawingSurface* surface, layers::ILayer* layer,
                             const ImpactBounds& bounds) = 0;
    // Drops what the tool holds of a partly applied impact.
    virtual void cancelImpact() = 0;
    // Whether the tool can draw.
    virtual bool ready() const = 0;
    // Size and intensity are clamped to 0.005 .. 1; all three setters write the class's options.
    virtual double size() const = 0;
    virtual void setSize(double size) = 0;
    // 0xRRGGBB.
    virtual unsigned color() const = 0;
    virtual void setColor(unsigned color) = 0;
    virtual double intensity() const = 0;
    virtual void setIntensity(double intensity) = 0;
    // Part of a replay instance's clean-up (after cancelImpact, before destroy); never changes drawing.
    virtual void resetSession() = 0;
    // The tool class's shared options record.
    virtual const rt::Record& abstractToolOptions() const = 0;
    // A live stroke, fed by the controller from the one finger or pointer that pressed: begin at the
    // press, on surface, which outlives the stroke; add at every move; end at the release, which
    // hands a drawn stroke's impact to the history.
    virtual void begin(IDrawingSurface& surface, const Sample& sample) = 0;
    virtual void add(const Sample& sample) = 0;
    virtual void end() = 0;
    // Releases everything the tool holds.
    virtual void destroy() = 0;
    // Calls handler on "tool_ready" and, if the tool is ready already, also at once. The listener
    // lives as long as the returned token.
    [[nodiscard]] virtual rt::Listener listenReady(std::function<void()> handler) = 0;
};

} // namespace velmora::tools
