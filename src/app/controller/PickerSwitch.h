#pragma once

#include <QString>
#include <set>

namespace velmora::controller {

// Which brush or material picker is open, and the rules by which selecting a tool opens and closes
// them. At most one picker is open: the brush picker in use "brush" or "eraser" (one list of tips
// serves both, as the eraser paints with a tip too), or the material picker. Each picker opens by
// itself only the first time its tool is selected in a run; after that a second tap on the tool's
// button toggles it.
class PickerSwitch {
public:
    static inline const QString BRUSH = QStringLiteral("brush");
    static inline const QString ERASER = QStringLiteral("eraser");
    static inline const QString MATERIAL = QStringLiteral("material");

    // Applies the opening rules for selecting the tool `id` while the tool kind `currentKind` (the
    // kind of the type active before, "" for none) is active. Ids other than "brush", "eraser" and
    // "material" close both pickers.
    void select(const QString& id, const QString& currentKind);

    // Opens the brush picker in `use`, closing the material picker and a brush picker in another use.
    void openBrushList(const QString& use);
    // Opens the material picker, closing the brush picker.
    void openMaterialList();
    void closeBrushList();
    void closeMaterialList();
    void closeAll();

    // The use of the open brush picker, "" when none is open.
    const QString& brushlistMode() const { return brushlist_mode_; }
    bool materialListOpen() const { return materialListOpen_; }
    // Whether the picker has been opened in this use ("brush", "eraser", "material") in this run.
    bool wasOpened(const QString& use) const { return selected_lists_.count(use) > 0; }

private:
    void selectBrushUse(const QString& use, bool sameKind);
    void selectMaterial(bool sameKind);

    QString brushlist_mode_;
    bool materialListOpen_ = false;
    std::set<QString> selected_lists_;
};

} // namespace velmora::controller
