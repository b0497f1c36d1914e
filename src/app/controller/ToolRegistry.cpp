/*
 * Looks up tool types by id in a fixed table; builds() uses the same lookup and leaves out one id.
 */
#include "app/controller/ToolRegistry.h"

#include "app/tools/brushtool/BrushTool.h"
#include "app/tools/erasertool/EraserTool.h"
#include "app/tools/imagetool/ImageTool.h"
#include "app/tools/materialtool/MaterialTool.h"
#include "app/tools/penciltool/PencilTool.h"
#include "app/tools/pickertool/PickerTool.h"
#include "app/tools/selectiontool/SelectionTool.h"
#include "app/tools/texttool/TextTool.h"

#include <utility>

namespace velmora::controller {

namespace {

using TypeAccessor = tools::ToolClass& (*)();

// Holds accessor functions instead of the types themselves, so setting up the table calls none of
// them and a type is first asked for when its id is looked up.
const std::pair<const char*, TypeAccessor> kTypes[] = {
    {"selection", &tools::selectiontool::SelectionTool::type},
    {"pencil", &tools::penciltool::PencilTool::type},
    {"brush", &tools::brushtool::BrushTool::type},
    {"text", &tools::texttool::TextTool::type},
    {"eraser", &tools::erasertool::EraserTool::type},
    {"material", &tools::materialtool::MaterialTool::type},
    {"picker", &tools::pickertool::PickerTool::type},
    {"image", &tools::imagetool::ImageTool::type},
};

} // namespace

tools::ToolClass* ToolRegistry::typeOf(const QString& id) {
    for (const auto& [name, type] : kTypes)
        if (id == QLatin1String(name))
            return &type();
    return nullptr;
}

bool ToolRegistry::builds(const QString& id) {
    // "picker" has a type and can therefore be active, yet gives false here; an unknown id gives
    // false through the null from typeOf().
    return id != QLatin1String("picker") && typeOf(id) != nullptr;
}

} // namespace velmora::controller
