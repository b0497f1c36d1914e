#pragma once

#include "runtime/core/Record.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Listener.h"
#include "runtime/text/TextField.h"
#include "runtime/time/ScheduledCall.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace velmora::tools::texttool {

// The text being placed: a platform text field in the format of a text record (font, size, colour,
// bold, italic, underline), display-only until startInteraction makes it editable. It grows from its
// left edge as the user types.
//
// Editing:
//  1. startInteraction(): presses on the field stop there, the field becomes editable and takes the
//     keyboard focus (catchFocus), which makes it the activeField and asks for the soft keyboard.
//  2. Typing, from the soft or a physical keyboard; Escape gives the focus up as a tap elsewhere does.
//  3. Losing the focus sends "text_change" with the rich text; 150 ms later the field stops being
//     the activeField, unless another has taken its place. destroy() schedules the same release.
// While holdsTaps() the controller starts no new text, so the tap that ended the editing only ends
// it, also when the field it ended is gone by then.
class TextToolField : public rt::Sprite {
public:
    static inline const QString TEXT_CHANGE = QStringLiteral("text_change");
    static constexpr std::int64_t kReleaseDelayMs = 150;
    // The box the field is given before it fits itself to new content.
    static constexpr double kContentBox = 2800;

    // A field in the format of data (a text record), owned by the caller.
    static std::shared_ptr<TextToolField> create(const rt::Record& data);
    ~TextToolField() override;

    // The field that has the keyboard focus for editing, or held for 150 ms after losing it while
    // something else keeps it; null when there is none.
    static std::shared_ptr<TextToolField> activeField() { return activeField_.lock(); }
    // Whether taps on the canvas start no text: a field is active, or its release is still waiting.
    static bool holdsTaps() { return activeField() || release_.pending(); }
    // For tests: no field is active and no release waits.
    static void resetActiveField();

    // Makes the field editable and focused; a press on it no longer reaches the canvas.
    void startInteraction();
    // Gives the text field the keyboard focus and asks for the soft keyboard.
    void catchFocus();

    // The content as rich text, in the text field's markup.
    QString text() const;
    // Replaces the content with rich text, then lets the field fit itself again from its left edge.
    void setText(const QString& markup);
    // Whether the field holds no characters.
    bool isEmpty() const;
    // Makes format the default one and applies it to the selection.
    void setFormat(const rt::TextFormat& format);

    // Schedules the release of activeField, stops listening and leaves the parent.
    void destroy();

    const rt::TextFieldPtr& textField() const { return textField_; }
    // The record the field was made from.
    const rt::Record& data() const { return data_; }

    // The format a text record asks for.
    static rt::TextFormat formatOf(const rt::Record& data);

protected:
    explicit TextToolField(const rt::Record& data);

private:
    void keepThroughOpeningPress();
    void onFocusLost();
    void onKeyDown(rt::Event& event);
    void scheduleRelease();

    static inline std::weak_ptr<TextToolField> activeField_;
    // The pending release holds its field weakly: a field that has left the canvas goes at once.
    static inline rt::ScheduledCall release_;

    rt::Record data_;
    rt::TextFieldPtr textField_;
    bool opening_ = false;
    std::vector<rt::Listener> listeners_;
};

using TextToolFieldPtr = std::shared_ptr<TextToolField>;

} // namespace velmora::tools::texttool
