/*
 * Shows paintings as numbered cards over the workspace and carries out what is pressed on them.
 * Card 0 is the canvas and card n is documents_[n - 1], so documentAt decides whether a press goes
 * to the controller or to PaintingLibrary. show builds and places a screen, and refresh rereads
 * the list, rebuilds the cards and lays them out, again after a duplicate or a delete. A pointer
 * from documentAt must not be used past a refresh, which replaces documents_.
 */
#include "app/LibraryFlow.h"

#include "app/DocumentExchange.h"
#include "app/Velmora.h"
#include "app/export/GalleryFile.h"
#include "app/export/GalleryNotice.h"
#include "app/userinterface/UI.h"
#include "app/userinterface/dialogs/DialogEvent.h"
#include "app/userinterface/dialogs/UIDialog.h"
#include "app/utils/Translator.h"
#include "app/utils/USerStorage.h"
#include "runtime/codecs/ImageCodec.h"
#include "runtime/display/Stage.h"
#include "runtime/events/DataEvent.h"
#include "runtime/platform/FileChooser.h"
#include "runtime/render/Raster.h"
#include "runtime/services/Files.h"

#include <QDateTime>
#include <QLocale>

namespace velmora {

using history::PaintingLibrary;

namespace {

const QString kFileDescription = QStringLiteral("Velmora paintings");
const QString kFilePatterns = QStringLiteral("*.velmora");
const QString kFileExtension = QStringLiteral(".velmora");

QLocale locale() {
    return QLocale(utils::Translator::instance().russianTexts() ? QLocale::Russian : QLocale::English);
}

// Null when the file cannot be read or its bytes cannot be decoded.
std::shared_ptr<rt::Raster> pictureAt(const QString& path) {
    const auto bytes = rt::Files::read(path);
    const auto picture = bytes ? rt::ImageCodec::decode(*bytes) : std::nullopt;
    return picture ? rt::Raster::fromImage(*picture) : nullptr;
}

} // namespace

LibraryFlow::LibraryFlow(Velmora& owner, std::function<void(const rt::DisplayObjectPtr&)> place)
    : owner_(owner), place_(std::move(place)) {}

// The screen's callbacks hold a plain pointer to this flow, so the screen must leave the tree with
// it.
LibraryFlow::~LibraryFlow() {
    hide();
}

void LibraryFlow::show() {
    hide();
    screen_ = userinterface::LibraryScreen::create(
        {[this](int i) { open(i); }, [this](int i) { duplicate(i); }, [this](int i) { askRemove(i); },
         [this](int i) { exportPicture(i); }, [this](int i) { saveFile(i); }, [this] { chooseFile(); },
         [this] { hide(); }});
    // Placed before it is filled: layout, which ends refresh, acts only on a screen that has a
    // parent.
    place_(screen_);
    refresh();
}

void LibraryFlow::hide() {
    // Without its listener, an OK in a confirmation still open after the library closes deletes
    // nothing.
    confirmed_.reset();
    if (screen_ && screen_->parent())
        screen_->parent()->removeChild(screen_);
}

// Over the whole screen, beyond the workspace's own units where the screen is wider or taller.
void LibraryFlow::layout() {
    const auto shown = screen();
    const rt::Stage* stage = owner_.stage();
    if (!shown || !stage)
        return;
    // Converting the stage's corners undoes the owner's scale and offset. With the owner at (0, 0)
    // and scale 2, an 800 by 1200 stage gives a screen of 400 by 600.
    const rt::Point from = owner_.globalToLocal({0, 0});
    const rt::Point to = owner_.globalToLocal({double(stage->stageWidth()), double(stage->stageHeight())});
    shown->setX(from.x);
    shown->setY(from.y);
    shown->layout(to.x - from.x, to.y - from.y);
}

std::shared_ptr<userinterface::LibraryScreen> LibraryFlow::screen() const {
    // hide leaves screen_ set, so the parent is what tells an open screen from a closed one.
    return screen_ && screen_->parent() ? screen_ : nullptr;
}

void LibraryFlow::refresh() {
    documents_ = PaintingLibrary::documents();
    // The canvas must come first and the rest keep the order of documents_, as documentAt counts
    // on both.
    std::vector<userinterface::LibraryGrid::Item> items{workingItem()};
    for (const auto& document : documents_)
        items.push_back(itemOf(document));
    screen_->setItems(std::move(items), spaceText());
    layout();
}

userinterface::LibraryGrid::Item LibraryFlow::workingItem() const {
    const auto picture = owner_.documentContainer()->getBitmap();
    const QString caption = utils::Translator::instance().getElement(QStringLiteral("library.current"));
    return {picture ? rt::Raster::fromImage(PaintingLibrary::thumbnailOf(picture->image())) : nullptr,
            caption};
}

userinterface::LibraryGrid::Item LibraryFlow::itemOf(const PaintingLibrary::Document& document) const {
    const QDateTime changed = QDateTime::fromMSecsSinceEpoch(document.changed);
    return {pictureAt(PaintingLibrary::thumbnailPath(document.id)),
            locale().toString(changed, QLocale::ShortFormat)};
}

QString LibraryFlow::spaceText() const {
    const qint64 bytes = PaintingLibrary::bytesUsed(utils::USerStorage::tempStorageDirectory());
    // SI units count in thousands: 1500000 bytes read as 1.5 MB in English.
    return utils::Translator::instance()
        .getElement(QStringLiteral("library.space"))
        .arg(locale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat));
}

const PaintingLibrary::Document* LibraryFlow::documentAt(int index) const {
    // With three documents, card 3 is documents_[2], while cards 0 and 4 give null.
    return index >= 1 && index <= int(documents_.size()) ? &documents_[std::size_t(index - 1)] : nullptr;
}

void LibraryFlow::open(int index) {
    // Card 0 is on the canvas already, so pressing it only closes the screen.
    if (const auto* document = documentAt(index))
        owner_.openPainting(document->id);
    hide();
}

void LibraryFlow::duplicate(int index) {
    // An empty canvas yields no copy, and the refreshed cards stay the same.
    if (const auto* document = documentAt(index))
        PaintingLibrary::duplicate(document->id);
    else
        owner_.copyWorkingPainting();
    refresh();
}

// Deleting cannot be undone, so it asks first; while the question is open, further presses ask
// nothing more.
void LibraryFlow::askRemove(int index) {
    const auto manager = userinterface::UI::instance();
    if (!manager)
        return;
    // A dialog still in the tree that no longer takes the pointer does not count as open.
    if (const auto open = confirmation_.lock(); open && open->parent() && open->mouseEnabled())
        return;
    // Deleting the painting on the canvas erases it, so it asks as erasing always has.
    const QString caption = documentAt(index) ? QStringLiteral("@dialogs.deletepainting.caption@")
                                              : QStringLiteral("@dialogs.eraseall.caption@");
    const auto confirmation = manager->showDialog(userinterface::UI::DIALOG_CONFIRM, caption);
    confirmation_ = confirmation;
    // Assigning drops the listener of an earlier question. The card number is looked up when OK
    // arrives.
    confirmed_ = confirmation->listen(userinterface::dialogs::DialogEvent::OK_DIALOG,
                                      [this, index](rt::Event&) { remove(index); });
}

void LibraryFlow::remove(int index) {
    // Erasing the canvas starts a new painting without keeping the old one in the library.
    if (const auto* document = documentAt(index))
        PaintingLibrary::remove(document->id);
    else
        owner_.eraseWorkingPainting();
    if (screen())
        refresh();
}

void LibraryFlow::exportPicture(int index) {
    const auto* document = documentAt(index);
    const auto picture = document ? pictureAt(PaintingLibrary::picturePath(document->id))
                                  : owner_.documentContainer()->getBitmap();
    // A missing picture skips the write and is told as a failed one.
    export_::GalleryNotice::tell(picture && gallery_.write(*picture));
}

// The file goes beside the gallery's pictures, named as they are, written whole or not at all.
void LibraryFlow::saveFile(int index) {
    const auto* document = documentAt(index);
    const export_::PaintingDocument painting =
        document ? DocumentExchange::documentOf(*document) : DocumentExchange::documentOf(owner_);
    export_::GalleryNotice::tell(
        export_::GalleryFile::write(painting.encode(), QDateTime::currentDateTime(), kFileExtension).has_value());
}

// A new chooser each time, as the picture's file source takes one.
void LibraryFlow::chooseFile() {
    chooserSubscriptions_.clear();
    chooser_ = rt::Provider<rt::FileChooser>::make();
    // Listening starts before browse, so no choice can come ahead of its handler.
    chooserSubscriptions_.on(*chooser_, QStringLiteral("select"),
                             [this](rt::Event& event) { openFile(event.as<rt::DataEvent>()->text()); });
    chooser_->browse(kFileDescription, kFilePatterns);
}

// A refused file leaves the library as it was, with its notice over it.
void LibraryFlow::openFile(const QString& path) {
    // A result that tests true means the file was refused, so the screen closes only on success.
    if (!DocumentExchange::open(owner_, path))
        hide();
}

} // namespace velmora
