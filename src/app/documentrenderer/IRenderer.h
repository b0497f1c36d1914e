#pragma once

namespace velmora::tools {
class ITool;
}

namespace velmora::documentrenderer {

// Renders what a tool drew into the active layer. The controller hands one out; nothing calls it yet.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    // Renders the work of tool (which may be null) into the controller's active layer.
    virtual void render(const tools::ITool* tool) = 0;
};

} // namespace velmora::documentrenderer
