/*
 * Supplies the image tool's class, with its default options and factory, and leaves all behaviour
 * to AbstractTool.
 */
#include "app/tools/imagetool/ImageTool.h"

#include <memory>

namespace velmora::tools::imagetool {

ToolClass& ImageTool::type() {
    static ToolClass image(QStringLiteral("ImageTool"),
                           rt::Record{{QStringLiteral("class"), "image"},
                                      {QStringLiteral("size"), 0.5},
                                      {QStringLiteral("intensity"), 1}},
                           [](StoragePtr config, const rt::Record& custom) {
                               return std::make_shared<ImageTool>(config, custom);
                           });
    return image;
}

// The configuration entry is ignored; unlike the brush, this tool takes nothing from it as a
// fallback.
ImageTool::ImageTool(StoragePtr, const rt::Record& custom) : AbstractTool(type(), custom, QString()) {}

} // namespace velmora::tools::imagetool
