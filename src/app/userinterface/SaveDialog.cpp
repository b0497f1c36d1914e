/*
 * Shows the course of a save on two faces that are both built at the start, so that later calls
 * only switch nodes on and off and set texts. fail() and saving() change the saving face;
 * success() and savedAs() both go through showSaved(), which turns to the other face. Buttons and
 * titles are found by node name, so a name used in building has to match the one used for showing
 * or listening. Cancel, retry and OK only raise requests; the dialog does not close itself.
 */
#include "app/userinterface/SaveDialog.h"

#include "app/IVelmora.h"
#include "app/events/AdvancedEvent.h"
#include "app/events/EventNames.h"
#include "app/userinterface/dialogs/DialogButton.h"
#include "app/utils/ImageUploader.h"
#include "app/utils/Translator.h"
#include "art/Colors.h"
#include "art/DialogArt.h"
#include "runtime/display/NodePath.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/services/Application.h"
#include "runtime/services/Clipboard.h"

#include <cmath>

namespace velmora::userinterface {

using art::DialogArt;
using dialogs::DialogButton;

namespace {

constexpr double kPad = 24;
constexpr double kButtonGap = 12;

// The text keeps kPad free on both sides: on the 340 wide saving face it is 292 wide. The label is
// returned so that the caller can give it a translation key or a text.
rt::TextFieldPtr caption(rt::Sprite& face, const QString& name, double width, double size, unsigned color,
                         double y) {
    auto label = face.addChild(DialogArt::label(name, width - 2 * kPad, size, color));
    label->setX(kPad);
    label->setY(y);
    return label;
}

// A pill whose caption follows the language; its top-left corner at (x, y).
void pill(rt::Sprite& face, const QString& name, const char* key, double width, bool primary, double x,
          double y) {
    // Made with an empty caption, since the translator supplies the words for the key.
    auto button = face.addChild(DialogButton::create(QString(), width, primary, QStringLiteral("c_field")));
    button->setName(name);
    button->setX(x);
    button->setY(y);
    if (const auto label = button->captionField())
        utils::Translator::instance().subscribe(label, QString::fromLatin1(key));
}

} // namespace

std::shared_ptr<SaveDialog> SaveDialog::create(IVelmora& owner, bool publishing) {
    std::shared_ptr<SaveDialog> dialog(new SaveDialog(owner));
    dialog->build(publishing);
    return dialog;
}

void SaveDialog::build(bool publishing) {
    setName(QStringLiteral("save_dialog"));
    veil_ = addChild(DialogArt::veil());
    // Both faces have to exist before listenToButtons(), which looks the buttons up by name, and
    // before layout(), which moves them.
    buildSavingFace(publishing);
    buildSavedFace();
    saved_->setVisible(false);
    listenToButtons();
    resize_ = owner_->events().listen(IVelmora::STAGE_RESIZE, [this](rt::Event&) { layout(); });
    layout();
}

void SaveDialog::buildSavingFace(bool publishing) {
    saving_ = addChild(rt::Sprite::create());
    saving_->setName(QStringLiteral("is_saving_cl"));
    saving_->addChild(DialogArt::card(kSavingWidth, kSavingHeight));
    const auto title =
        caption(*saving_, QStringLiteral("saving_text"), kSavingWidth, 22, art::Colors::kInk, kPad);
    utils::Translator::instance().subscribe(
        title, publishing ? QStringLiteral("sharepanel.saving") : QStringLiteral("sharepanel.savingfile"));
    // Stands in the same place as the title above, so only one of the two may be visible; fail()
    // and saving() swap them.
    const auto failedTitle =
        caption(*saving_, QStringLiteral("failed_text"), kSavingWidth, 22, art::Colors::kInk, kPad);
    utils::Translator::instance().subscribe(failedTitle, QStringLiteral("sharepanel.failed"));
    failedTitle->setVisible(false);
    failure_ = caption(*saving_, QStringLiteral("failure_text"), kSavingWidth, 16, art::Colors::kCoral, 76);
    // Two buttons share the row: (340 - 48 - 12) / 2 = 140 each. The second starts at 24 + 140 +
    // 12 = 176 and ends at 316, which leaves kPad on the right.
    const double half = (kSavingWidth - 2 * kPad - kButtonGap) / 2;
    const double y = kSavingHeight - kPad - DialogArt::kButtonHeight;
    pill(*saving_, QStringLiteral("btn1"), "sharepanel.cancel", half, false, kPad, y);
    pill(*saving_, QStringLiteral("btn_retry"), "sharepanel.retry", half, true, kPad + half + kButtonGap, y);
    show(QStringLiteral("btn_retry"), false);
}

void SaveDialog::buildSavedFace() {
    saved_ = addChild(rt::Sprite::create());
    saved_->setName(QStringLiteral("saved_cl"));
    saved_->addChild(DialogArt::card(kSavedWidth, kSavedHeight));
    // The three titles lie on top of each other, and showSaved() and savedAs() leave one visible.
    // Each key serves twice: "published" names the field "published_text" and picks the text
    // "sharepanel.published".
    for (const char* key : {"published", "filesaved", "videosaved"})
        utils::Translator::instance().subscribe(
            caption(*saved_, QString::fromLatin1(key) + QStringLiteral("_text"), kSavedWidth, 22, art::Colors::kInk, kPad),
            QStringLiteral("sharepanel.") + QString::fromLatin1(key));
    linkText_ = caption(*saved_, QStringLiteral("link_text"), kSavedWidth, 16, art::Colors::kTeal, 76);
    const double half = (kSavedWidth - 2 * kPad - kButtonGap) / 2;
    // The upper row ends kButtonGap above OK. With a button height H it starts at 224 - 2H and
    // ends at 224 - H, while OK starts at 236 - H.
    const double row = kSavedHeight - 2 * (kPad + DialogArt::kButtonHeight) + kButtonGap;
    pill(*saved_, QStringLiteral("btn_view_masterpiece"), "sharepanel.view", half, false, kPad, row);
    pill(*saved_, QStringLiteral("btn_copy_link"), "sharepanel.copy", half, false, kPad + half + kButtonGap, row);
    pill(*saved_, QStringLiteral("btn_saved_ok"), "sharepanel.ok", kSavedWidth - 2 * kPad, true, kPad,
         kSavedHeight - kPad - DialogArt::kButtonHeight);
}

// Presses on buttons that are hidden never arrive: a hidden node takes no input.
void SaveDialog::listenToButtons() {
    press(QStringLiteral("btn1"), [this] { raise(events::EventNames::CANCEL_DOCUMENT_SAVE); });
    press(QStringLiteral("btn_retry"), [this] { raise(events::EventNames::RETRY_DOCUMENT_SAVE); });
    press(QStringLiteral("btn_saved_ok"), [this] { raise(events::EventNames::OK_DOCUMENT_SAVE); });
    // link_ is read at the press, not when the listener is made, so the button opens whatever
    // success() stored last.
    press(QStringLiteral("btn_view_masterpiece"), [this] {
        if (!link_.isEmpty())
            rt::Application::instance().openUrl(link_);
    });
    press(QStringLiteral("btn_copy_link"), [this] {
        if (!link_.isEmpty())
            rt::Clipboard::setText(link_);
    });
}

void SaveDialog::press(const QString& name, std::function<void()> handler) {
    // A name that matches no node adds no listener and gives no sign of it.
    if (const auto button = rt::NodePath::findDescendant(*this, name))
        subscriptions_.on(*button, rt::MouseEvent::CLICK, [handler = std::move(handler)](rt::Event&) { handler(); });
}

void SaveDialog::raise(const QString& request) {
    dispatchEvent(events::AdvancedEvent(request, {}, true));
}

void SaveDialog::show(const QString& name, bool visible) {
    if (const auto node = rt::NodePath::findDescendant(*this, name))
        node->setVisible(visible);
}

void SaveDialog::init(std::shared_ptr<utils::ImageUploader> uploader) {
    // The uploader must not be null, as it is listened to at once. A second call replaces both the
    // uploader and its listener.
    uploader_ = std::move(uploader);
    // Uploads report no progress; the listener is kept for when one does.
    progress_ = uploader_->listen(utils::ImageUploader::UPLOAD_PROGRESS, [](rt::Event&) {});
}

void SaveDialog::success(const QString& url) {
    // Set before showSaved(), which chooses the title and the buttons by link_ and not by its
    // argument.
    link_ = url;
    showSaved(url);
}

void SaveDialog::savedAs(const QString& path, Saved what) {
    // A link left from before would bring up the published title and the link buttons.
    link_.clear();
    showSaved(path);
    // These come after showSaved(), which turns the picture title on and the video title off; for
    // a video both are reversed here.
    show(QStringLiteral("filesaved_text"), what == Saved::Picture);
    show(QStringLiteral("videosaved_text"), what == Saved::Video);
}

void SaveDialog::showSaved(const QString& detail) {
    const QString& url = link_;
    // Nothing sets this back, so from here on shown() reports the saved face, even if a failure
    // came earlier.
    done_ = true;
    linkText_->setText(detail);
    show(QStringLiteral("published_text"), !url.isEmpty());
    show(QStringLiteral("filesaved_text"), url.isEmpty());
    show(QStringLiteral("videosaved_text"), false);
    show(QStringLiteral("btn_view_masterpiece"), !url.isEmpty());
    show(QStringLiteral("btn_copy_link"), !url.isEmpty());
    saved_->setVisible(true);
    saving_->setVisible(false);
}

void SaveDialog::fail(const QString& reason, bool retry) {
    // shown() recognises a failure by this text, so the reason should not be empty.
    failed_ = reason;
    failure_->setText(reason);
    show(QStringLiteral("saving_text"), false);
    show(QStringLiteral("failed_text"), true);
    show(QStringLiteral("btn_retry"), retry);
    // Alone, the cancel button stands in the middle.
    if (const auto cancel = rt::NodePath::findDescendant(*this, QStringLiteral("btn1")))
        cancel->setX(retry ? kPad : (kSavingWidth - cancel->width()) / 2);
}

void SaveDialog::saving() {
    failed_.clear();
    failure_->setText(QString());
    show(QStringLiteral("saving_text"), true);
    show(QStringLiteral("failed_text"), false);
    show(QStringLiteral("btn_retry"), false);
}

QString SaveDialog::shown() const {
    if (done_)
        return link_.isEmpty() ? QStringLiteral("saved") : link_;
    return failed_.isEmpty() ? QStringLiteral("saving") : QStringLiteral("failed: ") + failed_;
}

void SaveDialog::layout() {
    if (!owner_)
        return;
    // Both faces are placed, the hidden one too, so switching needs no new layout. On a screen
    // 1025 wide the saving face gets x = floor(342.5) = 342, a whole number.
    const auto& size = owner_->size();
    veil_->setScaleX(size.width / DialogArt::kVeilSide);
    veil_->setScaleY(size.height / DialogArt::kVeilSide);
    saving_->setX(std::floor((size.width - kSavingWidth) / 2));
    saving_->setY(std::floor((size.height - kSavingHeight) / 2));
    saved_->setX(std::floor((size.width - kSavedWidth) / 2));
    saved_->setY(std::floor((size.height - kSavedHeight) / 2));
}

void SaveDialog::destroy() {
    resize_.reset();
    progress_.reset();
    uploader_.reset();
    // layout() tests for this null. Leaving the parent comes last, and no member is touched after
    // it.
    owner_ = nullptr;
    removeFromParent();
}

} // namespace velmora::userinterface
