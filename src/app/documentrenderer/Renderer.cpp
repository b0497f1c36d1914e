/*
 * Supplies the empty body of render, which ignores its argument.
 */
#include "app/documentrenderer/Renderer.h"

namespace velmora::documentrenderer {

void Renderer::render(const tools::ITool*) {}

} // namespace velmora::documentrenderer
