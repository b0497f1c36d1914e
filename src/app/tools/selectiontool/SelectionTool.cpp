/*
 * Supplies the shared class entry of the pan tool, with its kind, default options and factory, and
 * a constructor that passes this same entry to the common base.
 */
#include "app/tools/selectiontool/SelectionTool.h"

#include <memory>

namespace velmora::tools::selectiontool {

ToolClass& SelectionTool::type() {
    // Built on the first call and kept for the run of the program, so callers share one object and
    // changes to it are seen by them all.
    static ToolClass selection(QStringLiteral("SelectionTool"),
                               rt::Record{{QStringLiteral("class"), "selection"},
                                          {QStringLiteral("size"), 0.5},
                                          {QStringLiteral("intensity"), 1}},
                               [](StoragePtr config, const rt::Record& custom) {
                                   return std::make_shared<SelectionTool>(config, custom);
                               });
    return selection;
}

SelectionTool::SelectionTool(StoragePtr, const rt::Record& custom)
    : AbstractTool(type(), custom, QString()) {}

} // namespace velmora::tools::selectiontool
