/*
 * Finds a tool class by its id through one fixed table. typeOf searches the table and builds
 * narrows its answer, so an id added there becomes both selectable and buildable.
 */
#include "app/tools/ToolRegistry.h"

#include "app/tools/brushtool/BrushTool.h"
#include "app/tools/erasertool/EraserTool.h"
#include "app/tools/imagetool/ImageTool.h"
#include "app/tools/materialtool/MaterialTool.h"
#include "app/tools/penciltool/PencilTool.h"
#include "app/tools/pickertool/PickerTool.h"
#include "app/tools/selectiontool/SelectionTool.h"
#include "app/tools/texttool/TextTool.h"

#include <utility>

namespace velmora::tools {

namespace {

using TypeAccessor = ToolClass& (*)();

// Holds accessors rather than classes, so filling the table constructs no class; typeOf calls just
// the accessor whose id matched.
const std::pair<const char*, TypeAccessor> kTypes[] = {
    {"selection", &selectiontool::SelectionTool::type},
    {"pencil", &penciltool::PencilTool::type},
    {"brush", &brushtool::BrushTool::type},
    {"text", &texttool::TextTool::type},
    {"eraser", &erasertool::EraserTool::type},
    {"material", &materialtool::MaterialTool::type},
    {"picker", &pickertool::PickerTool::type},
    {"image", &imagetool::ImageTool::type},
};

} // namespace

ToolClass* ToolRegistry::typeOf(const QString& id) {
    for (const auto& [name, type] : kTypes)
        if (id == QLatin1String(name))
            return &type();
    return nullptr;
}

bool ToolRegistry::builds(const QString& id) {
    // The picker is refused before the lookup, although typeOf finds a class for it.
    return id != QLatin1String("picker") && typeOf(id) != nullptr;
}

} // namespace velmora::tools
