/*
 * Builds a playback button from two clips: its own frames are the highlight that the pointer
 * plays, and a label on top holds one symbol per mode, labelled with the mode's name. The table
 * kModes ties each mode to its symbol and request. A click sends the request but leaves the mode
 * alone; the symbol changes only through setMode.
 */
#include "app/utils/ControlPanelButton.h"

#include "app/events/AdvancedEvent.h"
#include "art/PlaybackArt.h"
#include "runtime/core/Record.h"
#include "runtime/events/MouseEvent.h"

namespace velmora::utils {

namespace {

// Holds references, so the strings must outlive the table; they are static members of the class.
struct Mode {
    const QString& name;
    art::Icons::Kind symbol;
    const QString& request;
};

// The label's frames follow this order; a click sends the request of the current mode.
const Mode kModes[] = {
    {ControlPanelButton::BUTTON_PLAY, art::Icons::Kind::Play, ControlPanelButton::START_PLAYBACK},
    {ControlPanelButton::BUTTON_PAUSE, art::Icons::Kind::Pause, ControlPanelButton::PAUSE_PLAYBACK},
    {ControlPanelButton::BUTTON_HOME, art::Icons::Kind::Home, ControlPanelButton::SEEK_PLAYBACK},
};

const Mode* modeNamed(const QString& name) {
    for (const Mode& mode : kModes)
        if (mode.name == name)
            return &mode;
    return nullptr;
}

} // namespace

std::shared_ptr<ControlPanelButton> ControlPanelButton::create(const QString& mode) {
    std::shared_ptr<ControlPanelButton> button(new ControlPanelButton());
    button->build(mode);
    return button;
}

void ControlPanelButton::build(const QString& mode) {
    for (const auto& frame : art::PlaybackArt::highlightFrames())
        addFrame({frame});
    // Frame 1 is also the initial target frame, so the highlight starts at rest.
    gotoAndStop(1);
    label_ = rt::Clip::create();
    label_->setName(QStringLiteral("label_cl"));
    // Keeps the label from taking the pointer, which is meant for the button itself.
    label_->setMouseEnabled(false);
    for (const Mode& m : kModes)
        label_->addFrame({art::PlaybackArt::symbol(m.symbol)}, m.name);
    label_->stop();
    addChild(label_);
    setButtonMode(true);
    // The fallback is chosen before the call, since setMode ignores an unknown mode and would
    // leave mode_ empty, for which onClick finds no entry.
    setMode(modeNamed(mode) ? mode : BUTTON_PLAY);
    subscriptions_.on(*this, rt::MouseEvent::CLICK, [this](rt::Event&) { onClick(); });
}

void ControlPanelButton::setMode(const QString& mode) {
    if (mode == mode_ || !modeNamed(mode))
        return;
    mode_ = mode;
    label_->gotoAndStop(mode);
}

void ControlPanelButton::onClick() {
    // Not null, because build and setMode let only known modes into mode_.
    const Mode* mode = modeNamed(mode_);
    rt::Value data;
    // Home is a seek to position 0; the other requests carry an empty value.
    if (mode_ == BUTTON_HOME)
        data = rt::Record{{QStringLiteral("position"), 0}};
    dispatchEvent(events::AdvancedEvent(mode->request, data, true));
}

} // namespace velmora::utils
