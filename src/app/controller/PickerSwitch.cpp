#include "app/controller/PickerSwitch.h"

namespace velmora::controller {

void PickerSwitch::select(const QString& id, const QString& currentKind) {
    if (id == BRUSH || id == ERASER)
        selectBrushUse(id, currentKind == id);
    else if (id == MATERIAL)
        selectMaterial(currentKind == MATERIAL);
    else
        closeAll();
}

// The brush kind is exactly the brush tool: an eraser active before does not toggle the brush use.
void PickerSwitch::selectBrushUse(const QString& use, bool sameKind) {
    closeMaterialList();
    if (!brushlist_mode_.isEmpty() && brushlist_mode_ != use)
        closeBrushList();
    if (sameKind && brushlist_mode_ == use)
        closeBrushList();
    else if (sameKind || !wasOpened(use))
        openBrushList(use);
}

void PickerSwitch::selectMaterial(bool sameKind) {
    closeBrushList();
    if (sameKind && materialListOpen_)
        closeMaterialList();
    else if (sameKind || !wasOpened(MATERIAL))
        openMaterialList();
}

// The picker's node (its list, its "item_click", its place in the document container and its size)
// is built here together with the pickers themselves.
void PickerSwitch::openBrushList(const QString& use) {
    closeMaterialList();
    if (brushlist_mode_ == use)
        return;
    closeBrushList();
    selected_lists_.insert(use);
    brushlist_mode_ = use;
}

void PickerSwitch::openMaterialList() {
    closeBrushList();
    if (materialListOpen_)
        return;
    selected_lists_.insert(MATERIAL);
    materialListOpen_ = true;
}

void PickerSwitch::closeBrushList() {
    brushlist_mode_.clear();
}

void PickerSwitch::closeMaterialList() {
    materialListOpen_ = false;
}

void PickerSwitch::closeAll() {
    closeBrushList();
    closeMaterialList();
}

} // namespace velmora::controller
