/*
 * Builds one card whose three parts, for choosing, progress and the finished video, share the same
 * space and are shown one at a time. build lays them out once; layout then places the card and
 * draws the veil. A press on a pill stores its value in size_ or seconds_, and start hands both to
 * the owner's handler. The presses themselves never switch parts: that happens when showChoices,
 * showProgress or showFinished is called.
 */
#include "app/userinterface/VideoExportPanel.h"

#include "app/utils/Translator.h"
#include "art/Colors.h"
#include "art/DialogArt.h"
#include "runtime/display/NodePath.h"
#include "runtime/events/MouseEvent.h"

#include <cmath>

namespace velmora::userinterface {

using art::DialogArt;

namespace {

constexpr double kGap = 10;
constexpr double kRow = DialogArt::kButtonHeight + kGap;
constexpr double kLabel = 30;
constexpr double kBarHeight = 14;
constexpr double kVeilAlpha = 0.35;
constexpr unsigned kVeilColor = 0x1B2238;

QString text(const char* key) {
    return utils::Translator::instance().getElement(QString::fromLatin1(key));
}

rt::TextFieldPtr caption(const QString& name, const QString& words, double top) {
    auto label = DialogArt::label(name, VideoExportPanel::kCardWidth - 2 * DialogArt::kPad, 17, art::Colors::kInk);
    label->setText(words);
    label->setX(DialogArt::kPad);
    label->setY(top);
    return label;
}

} // namespace

// Every handler must be set, since calling an empty std::function throws std::bad_function_call.
std::shared_ptr<VideoExportPanel> VideoExportPanel::create(Handlers handlers) {
    std::shared_ptr<VideoExportPanel> panel(new VideoExportPanel(std::move(handlers)));
    panel->build();
    return panel;
}

void VideoExportPanel::build() {
    setName(QStringLiteral("video_export"));
    veil_ = addChild(rt::Sprite::create());
    card_ = addChild(rt::Sprite::create());
    choices_ = card_->addChild(rt::Sprite::create());
    progress_ = card_->addChild(rt::Sprite::create());
    finished_ = card_->addChild(rt::Sprite::create());
    auto header = DialogArt::header(kCardWidth);
    header->setText(text("video.title"));
    double top = DialogArt::kPad + 4 + 48;
    choices_->addChild(caption(QStringLiteral("size_text"), text("video.size"), top));
    top = addChoices("video_size_",
                     {{"1x", "1×"}, {"2x", "2×"}, {"4x", "4×"}, {"1080x1920", "1080 × 1920"}, {"3840x2160", "3840 × 2160"}},
                     3, top + kLabel, size_);
    choices_->addChild(caption(QStringLiteral("length_text"), text("video.length"), top));
    top = addChoices("video_length_",
                     {{"15", "video.seconds"}, {"30", "video.seconds"}, {"60", "video.seconds"}, {"real", "video.realtime"}}, 3, top + kLabel,
                     seconds_);
    auto start = choices_->addChild(pill(QStringLiteral("btn_video_start"), text("video.start"),
                                         kCardWidth - 2 * DialogArt::kPad, true));
    start->setX(DialogArt::kPad);
    start->setY(top + kGap);
    subscriptions_.on(*start, rt::MouseEvent::CLICK, [this](rt::Event&) { handlers_.start(size_, seconds_); });
    // The choices decide the card's height, so they are laid out first; the cancel and share
    // buttons are then placed up from this bottom edge.
    const double height = top + kGap + DialogArt::kButtonHeight + DialogArt::kPad;

    progress_->addChild(caption(QStringLiteral("progress_text"), text("video.making"), DialogArt::kPad + 4 + 120));
    bar_ = progress_->addChild(rt::Sprite::create());
    bar_->setName(QStringLiteral("video_progress"));
    bar_->setX(DialogArt::kPad);
    bar_->setY(DialogArt::kPad + 4 + 170);
    timeLeft_ = caption(QStringLiteral("video_time_left"), QString(), DialogArt::kPad + 4 + 200);
    progress_->addChild(timeLeft_);
    auto cancel = progress_->addChild(pill(QStringLiteral("btn_video_cancel"), text("video.cancel"),
                                           kCardWidth - 2 * DialogArt::kPad, false));
    cancel->setX(DialogArt::kPad);
    cancel->setY(height - DialogArt::kPad - DialogArt::kButtonHeight);
    subscriptions_.on(*cancel, rt::MouseEvent::CLICK, [this](rt::Event&) { handlers_.cancel(); });
    buildFinished(height);

    auto background = DialogArt::card(kCardWidth, height);
    // The height was not known earlier, so the background goes in at index 0, beneath the parts
    // already added. The header and close button follow on top.
    card_->addChildAt(background, 0);
    card_->addChild(header);
    auto close = card_->addChild(DialogArt::closeButton(kCardWidth));
    close->setName(QStringLiteral("btn_video_close"));
    subscriptions_.on(*close, rt::MouseEvent::CLICK, [this](rt::Event&) { handlers_.close(); });
    // No part has been hidden yet; without this call all three would be drawn over one another.
    showChoices();
}

// Lays the group's pills out perRow to a row, the chosen one lit; gives the top below them.
double VideoExportPanel::addChoices(const char* group, const std::vector<Choice>& choices, int perRow, double top,
                                    QString& chosen) {
    const double inner = kCardWidth - 2 * DialogArt::kPad;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const int row = int(i) / perRow;
        const int inRow = std::min<int>(perRow, int(choices.size()) - row * perRow);
        // A short last row widens its pills to fill the line: for an inner width of 380, three
        // pills are (380 - 20) / 3 = 120 wide, two are 185 and a single one is 380.
        const double width = (inner - (inRow - 1) * kGap) / inRow;
        const QString value = QString::fromLatin1(choices[i].value);
        const QString name = QString::fromLatin1(group) + value;
        const QString words = captionOf(choices[i]);
        auto holder = choices_->addChild(rt::Sprite::create());
        holder->setName(name);
        holder->addChild(pill(QStringLiteral("off"), words, width, false));
        holder->addChild(pill(QStringLiteral("on"), words, width, true));
        holder->setX(DialogArt::kPad + (int(i) % perRow) * (width + kGap));
        holder->setY(top + row * kRow);
        // value is copied because it ends with this pass of the loop. chosen refers to a member of
        // the panel and group to a string literal, so both outlast this call.
        subscriptions_.on(*holder, rt::MouseEvent::CLICK,
                          [this, group, value, &chosen](rt::Event&) { choose(group, value, chosen); });
    }
    // Lights the default, which needs the group's pills to exist. Value and target are the same
    // string here, so the assignment in choose changes nothing.
    choose(group, chosen, chosen);
    // The cast keeps the fraction: four choices at three to a row round up to two rows, where
    // whole-number division would give one.
    return top + std::ceil(double(choices.size()) / perRow) * kRow;
}

void VideoExportPanel::choose(const char* group, const QString& value, QString& chosen) {
    chosen = value;
    // Pills are found by name among all children of choices_, so captions and the other group are
    // passed over. No group's prefix may begin another group's names, and each holder needs both
    // an "on" and an "off" child.
    for (int i = 0; i < choices_->numChildren(); ++i) {
        const auto holder = choices_->getChildAt(i);
        if (!holder->name().startsWith(QLatin1String(group)))
            continue;
        const bool lit = holder->name() == QLatin1String(group) + value;
        rt::NodePath::findDescendant(*holder, QStringLiteral("on"))->setVisible(lit);
        rt::NodePath::findDescendant(*holder, QStringLiteral("off"))->setVisible(!lit);
    }
}

// A caption starting "video." is a key of the language, filled with the choice's value where it
// asks for one; any other is shown as it is.
QString VideoExportPanel::captionOf(const Choice& choice) {
    // The × sign is two bytes in UTF-8, which fromLatin1 would turn into two characters.
    const QString caption = QString::fromUtf8(choice.caption);
    if (!caption.startsWith(QLatin1String("video.")))
        return caption;
    const QString words = text(choice.caption);
    // With the value 15, a text like "%1 s" becomes "15 s". Text without the marker skips arg,
    // which would log a warning.
    return words.contains(QLatin1String("%1")) ? words.arg(QString::fromLatin1(choice.value)) : words;
}

rt::SpritePtr VideoExportPanel::pill(const QString& name, const QString& words, double width, bool primary) {
    auto button = DialogArt::pill(words, width, primary);
    button->setName(name);
    return button;
}

void VideoExportPanel::layout(double w, double h) {
    rt::Graphics& g = veil_->graphics();
    g.clear();
    g.beginFill(kVeilColor, kVeilAlpha);
    g.drawRect(0, 0, w, h);
    g.endFill();
    card_->setX(std::floor((w - kCardWidth) / 2));
    // A card taller than the stage starts at 0 so its top stays in view: a stage of 500 and a card
    // of 600 give -50, raised to 0.
    card_->setY(std::floor(std::max(0.0, (h - card_->height()) / 2)));
}

void VideoExportPanel::buildFinished(double height) {
    finished_->addChild(caption(QStringLiteral("saved_text"), text("video.saved"), DialogArt::kPad + 4 + 120));
    auto share = finished_->addChild(pill(QStringLiteral("btn_video_share"), text("video.share"),
                                          kCardWidth - 2 * DialogArt::kPad, true));
    share->setX(DialogArt::kPad);
    share->setY(height - DialogArt::kPad - DialogArt::kButtonHeight);
    subscriptions_.on(*share, rt::MouseEvent::CLICK, [this](rt::Event&) { handlers_.share(); });
}

void VideoExportPanel::show(const rt::SpritePtr& part) {
    for (const rt::SpritePtr& each : {choices_, progress_, finished_})
        each->setVisible(each == part);
}

// size_ and seconds_ are not reset, so the last choices are still lit.
void VideoExportPanel::showChoices() {
    show(choices_);
}

void VideoExportPanel::showFinished() {
    show(finished_);
}

void VideoExportPanel::showProgress(double share, std::optional<double> secondsLeft) {
    // Each call brings the progress part back, even after showFinished.
    show(progress_);
    drawBar(share);
    // Rounded up, so 0.2 seconds left still reads 1; without an estimate the line is empty.
    timeLeft_->setText(secondsLeft ? text("video.left").arg(int(std::ceil(*secondsLeft))) : QString());
}

void VideoExportPanel::drawBar(double share) {
    const double width = kCardWidth - 2 * DialogArt::kPad;
    rt::Graphics& g = bar_->graphics();
    g.clear();
    g.beginFill(art::Colors::kPaper);
    g.drawRoundRect(0, 0, width, kBarHeight, kBarHeight);
    g.endFill();
    g.beginFill(art::Colors::kTeal);
    // The fill is never narrower than the bar is high, which leaves room for its round ends: at a
    // full width of 380, a share of 0.01 gives 3.8 and is drawn as 14.
    g.drawRoundRect(0, 0, std::max(kBarHeight, width * std::clamp(share, 0.0, 1.0)), kBarHeight, kBarHeight);
    g.endFill();
}

} // namespace velmora::userinterface
