/*
 * Turns a file picked by the user into the owner's picture. Construction builds the art and opens
 * the chooser; the selected file's bytes go to the decoder, whose COMPLETE event leads to scaling
 * and then to deliver. A failed read or decode ends in refuse, which brings the tap target back
 * with another label. onDecoded fits the picture into the frame last given to setSize, so a frame
 * with a positive width and height has to be set before decoding completes.
 */
#include "app/layers/vectorlayer/FileSource.h"

#include "app/layers/vectorlayer/ImageSprite.h"
#include "art/VectorArt.h"
#include "runtime/codecs/PictureEvent.h"
#include "runtime/display/NodePath.h"
#include "runtime/events/DataEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/render/Raster.h"
#include "runtime/services/Files.h"
#include "runtime/text/TextField.h"

#include <algorithm>
#include <cmath>

namespace velmora::layers::vectorlayer {

namespace {

const QString kHint = QStringLiteral("imagetool.file.hint");
const QString kRefused = QStringLiteral("imagetool.file.refused");

} // namespace

FileSource::FileSource(ImageSprite& owner) : ImageSource(owner) {
    auto art = addChild(art::VectorArt::fileSource());
    bg_ = art->getChildByName(QStringLiteral("bg_cl"));
    click_ = art->getChildByName(QStringLiteral("click_cl"));
    setWaiting(true, kHint);
    subscriptions().on(*this, rt::MouseEvent::CLICK, [this](rt::Event&) {
        if (waiting_)
            browse();
    });
    subscriptions().on(decoder_, rt::Event::COMPLETE, this, &FileSource::onDecoded);
    subscriptions().on(decoder_, rt::Event::IO_ERROR, [this](rt::Event&) { refuse(); });
    browse();
}

// A new chooser each time: a choice still pending on the old one is dropped with it.
void FileSource::browse() {
    chooserSubscriptions_.clear();
    chooser_ = rt::Provider<rt::FileChooser>::make();
    chooserSubscriptions_.on(*chooser_, QStringLiteral("select"), this, &FileSource::onSelect);
    chooser_->browse(DESCRIPTION, PATTERNS);
}

void FileSource::onSelect(rt::Event& event) {
    const auto bytes = rt::Files::read(event.as<rt::DataEvent>()->text());
    if (!bytes) {
        refuse();
        return;
    }
    // The tap target goes before the decode begins, so a tap meanwhile opens no second chooser. An
    // error reported by the decoder can then switch it back without being overwritten here.
    setWaiting(false, kHint);
    const rt::Rect document = owner().documentRect();
    // Fractional document sizes round up: a width of 800.5 gives a limit of 801.
    decoder_.decodeWithin(*bytes, QSize(int(std::ceil(document.width)), int(std::ceil(document.height))));
}

void FileSource::refuse() {
    setWaiting(true, kRefused);
}

void FileSource::setWaiting(bool waiting, const QString& key) {
    waiting_ = waiting;
    click_->setVisible(waiting);
    if (const auto label = std::dynamic_pointer_cast<rt::TextField>(rt::NodePath::findDescendant(*click_, QStringLiteral("c"))))
        label->setText(owner().translate(key));
}

QString FileSource::message() const {
    const auto label = std::dynamic_pointer_cast<rt::TextField>(rt::NodePath::findDescendant(*click_, QStringLiteral("c")));
    return label ? label->text() : QString();
}

// Drawn at the fitted size, so what is kept is no larger than the frame shows.
void FileSource::onDecoded(rt::Event& event) {
    const auto& decoded = *event.as<rt::PictureEvent>()->raster();
    const rt::Rect frame = size();
    if (frame.width <= 0 || frame.height <= 0)
        return;
    // The larger ratio decides, so both sides fit: 1000 x 500 in a 200 x 200 frame gives k = 5 and
    // a 200 x 100 raster. A picture smaller than the frame gets k below 1 and is enlarged. The
    // lower limit of 1 below keeps a very thin picture from losing a side.
    const double k = std::max(decoded.width() / frame.width, decoded.height() / frame.height);
    const int width = std::max(1, int(std::floor(decoded.width() / k)));
    const int height = std::max(1, int(std::floor(decoded.height() / k)));
    rt::Raster fitted(width, height, true, 0);
    rt::Matrix scale;
    scale.scale(1 / k, 1 / k);
    fitted.draw(decoded, scale, {}, std::nullopt, true);
    deliver(fitted);
}

void FileSource::setSize(const rt::Rect& rect) {
    ImageSource::setSize(rect);
    bg_->setWidth(rect.width);
    bg_->setHeight(rect.height);
    click_->setX(std::floor(rect.width / 2));
    click_->setY(std::floor(rect.height / 2));
}

void FileSource::destroy() {
    // Also reached from within onDecoded, because deliver makes the owner end its current source.
    chooserSubscriptions_.clear();
    chooser_.reset();
    decoder_.close();
    ImageSource::destroy();
}

} // namespace velmora::layers::vectorlayer
