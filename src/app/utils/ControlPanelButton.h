#pragma once

#include "app/utils/ActiveButton.h"

namespace velmora::utils {

// A round button of the playback panel that lights up under the pointer. Its mode decides the
// symbol its label ("label_cl") shows and the request a click sends up the display tree.
class ControlPanelButton : public ActiveButton {
public:
    static inline const QString BUTTON_PLAY = QStringLiteral("button_play");
    static inline const QString BUTTON_PAUSE = QStringLiteral("button_pause");
    static inline const QString BUTTON_HOME = QStringLiteral("button_home");

    static inline const QString START_PLAYBACK = QStringLiteral("start_playback");
    static inline const QString PAUSE_PLAYBACK = QStringLiteral("pause_playback");
    static inline const QString SEEK_PLAYBACK = QStringLiteral("seek_playback");

    // A button in the given mode (play when the mode is none of the three).
    static std::shared_ptr<ControlPanelButton> create(const QString& mode);

    const QString& mode() const { return mode_; }
    // Adopts a different mode and shows its symbol; a value that is none of the modes is ignored.
    void setMode(const QString& mode);
    const rt::ClipPtr& label() const { return label_; }

protected:
    ControlPanelButton() = default;

private:
    void build(const QString& mode);
    void onClick();

    QString mode_;
    rt::ClipPtr label_;
};

using ControlPanelButtonPtr = std::shared_ptr<ControlPanelButton>;

} // namespace velmora::utils
