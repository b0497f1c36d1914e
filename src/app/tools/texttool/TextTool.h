#pragma once

#include "app/tools/AbstractTool.h"
#include "app/tools/texttool/ITextTool.h"
#include "app/tools/texttool/TextToolField.h"
#include "runtime/events/Listener.h"

#include <memory>

namespace velmora::tools::texttool {

// Places typed text on the canvas. The impact is the head and one text record taken at the tap:
// where, when, the font, the size in pixels, the colour and the opacity; the typed text joins it as
// rich text when the editing ends.
//
// Live:
//  1. A tap (begin) builds the text record and opens an editable field there, with the soft
//     keyboard up. The field keeps the tool alive until the editing ends.
//  2. The field loses the focus ("text_change"): with text, the text is drawn into the raster at
//     the field's place and the impact is handed over, and only then does a text typed after an
//     undo cut the strokes ahead of it; empty, the field goes, nothing is recorded or cut, and the
//     tool is not used again.
// Replay: the text record prepares a field from the record, text included, and since it is the
// impact's last record the same window draws it into the raster and removes it.
class TextTool : public AbstractTool,
                 public virtual ITextTool,
                 public std::enable_shared_from_this<TextTool> {
public:
    // The class of the text tool: kind "text", font "Arial", size 0.5, intensity 1, draws into
    // "IBitmapLayer".
    static ToolClass& type();
    // The font size in pixels for a size option: 6.5 at 0.005, 56 at 0.5, 106 at 1.
    static double fontSize(double size);

    // The brush entry is not used.
    TextTool(StoragePtr config, const rt::Record& custom);
    ~TextTool() override;

    void cancelImpact() override;
    // Drops an open field without recording anything.
    void destroy() override;

    // The field being edited or replayed; null when none is shown.
    TextToolFieldPtr field() const { return field_.lock(); }

protected:
    LiveInput liveInput() const override { return LiveInput::Press; }
    void startStroke(const Sample& tap) override;
    void finishStroke() override;
    void prepareImpact(const rt::Record& point, layers::ILayer* layer, const rt::Record& head) override;
    void finalizeImpact(const rt::Record& point, layers::ILayer* layer, const rt::Record& head) override;

private:
    rt::Record textRecord(rt::Point position) const;
    void listenToField(TextToolField& field);
    void onTextChange();
    void dropField();

    // The layer owns the field, and the field's listener this tool: both are held weakly here.
    std::weak_ptr<layers::ILayer> layer_;
    std::weak_ptr<TextToolField> field_;
    rt::Listener textChange_;
};

} // namespace velmora::tools::texttool
