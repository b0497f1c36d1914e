/*
 * Runs an image object from empty frame to shown picture. A dialog's answer creates a source,
 * which sits in the holder until it calls setSource with encoded bytes; these are filed under an
 * id, noted in the record and decoded, and onDecoded puts the raster on display. setData takes the
 * same path with bytes already filed, but without raising an update. The record, the frame
 * rectangle and the id of the last picture have to change together, so sizes go through setSize
 * and pictures through setSource.
 */
#include "app/layers/vectorlayer/ImageSprite.h"

#include "app/IVelmora.h"
#include "app/layers/vectorlayer/DashedLine.h"
#include "app/layers/vectorlayer/FileSource.h"
#include "app/layers/vectorlayer/VectorLayer.h"
#include "app/layers/vectorlayer/WebcamSource.h"
#include "art/VectorArt.h"
#include "runtime/codecs/PictureEvent.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace velmora::layers::vectorlayer {

namespace {

const QString kWidth = QStringLiteral("width");
const QString kHeight = QStringLiteral("height");
const QString kBitmap = QStringLiteral("bitmap");
const QString kReady = QStringLiteral("ready");
constexpr unsigned kEdgeColor = 0x909090;
constexpr int kIdLength = 16;

// Yields "lib$" followed by 16 random letters or digits, 20 characters in all.
QString randomId() {
    static const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QString id = QStringLiteral("lib$");
    for (int i = 0; i < kIdLength; ++i)
        id += alphabet[int(QRandomGenerator::global()->bounded(alphabet.size()))];
    return id;
}

} // namespace

std::shared_ptr<ImageSprite> ImageSprite::create(IVelmora& document, VectorLayer* vectorLayer) {
    std::shared_ptr<ImageSprite> sprite(new ImageSprite(document, vectorLayer));
    // Runs after construction, when a shared_ptr already holds the object; inside the constructor
    // none does yet.
    sprite->build();
    return sprite;
}

ImageSprite::ImageSprite(IVelmora& document, VectorLayer* vectorLayer)
    : AbstractVectorObject(document, vectorLayer, CLASS) {
    setName(NAME);
}

ImageSprite::~ImageSprite() = default;

void ImageSprite::build() {
    // The order of adding is the stacking order: placeholder lowest, then the holder with the
    // picture, then the dashed edge. A source joins the holder later and so lies above the
    // picture.
    bg_ = container()->addChild(art::VectorArt::placeholder());
    holder_ = container()->addChild(rt::Sprite::create());
    picture_ = holder_->addChild(rt::Bitmap::create());
    picture_->setSmoothing(true);
    dashes_ = container()->addChild(DashedLine::create(0, kEdgeColor));
    own_.on(decoder_, rt::Event::COMPLETE, this, &ImageSprite::onDecoded);
    listenToPointer();
}

rt::Rect ImageSprite::documentRect() const {
    return document().documentSize();
}

QString ImageSprite::translate(const QString& key) const {
    // Without a layer there is no context to ask, and the key itself serves as the text.
    return vectorLayer() ? vectorLayer()->context().translate(key) : key;
}

void ImageSprite::setSize(const rt::Rect& rect) {
    rect_ = rect;
    bg_->setWidth(rect.width);
    bg_->setHeight(rect.height);
    // The frame size is written to the record as well, which is where setData reads it when the
    // object is rebuilt.
    data().set(kWidth, rect.width);
    data().set(kHeight, rect.height);
    drawEdge();
    fit();
    if (source_)
        source_->setSize(rect);
}

void ImageSprite::drawEdge() {
    const double w = rect_.width, h = rect_.height;
    dashes_->clear();
    dashes_->moveTo(0, 0);
    // The far sides are drawn one unit inside the frame: for 100 x 50 the lines run at x = 99 and
    // y = 49.
    dashes_->lineTo(w - 1, 0);
    dashes_->lineTo(w - 1, h - 1);
    dashes_->lineTo(0, h - 1);
    dashes_->lineTo(0, 0);
}

// The whole picture fits into the frame with its proportions, centred.
void ImageSprite::fit() {
    const auto& raster = picture_->bitmapData();
    if (!raster || rect_.width <= 0 || rect_.height <= 0)
        return;
    picture_->setScaleX(1);
    picture_->setScaleY(1);
    // A 400 x 100 raster in a 200 x 200 frame gives k = 2: it is scaled by 0.5 to 200 x 50 and
    // placed at x = 0, y = 75.
    const double k = std::max(raster->width() / rect_.width, raster->height() / rect_.height);
    picture_->setScaleX(1 / k);
    picture_->setScaleY(1 / k);
    picture_->setX(std::floor((rect_.width - raster->width() / k) / 2));
    picture_->setY(std::floor((rect_.height - raster->height() / k) / 2));
}

rt::Rect ImageSprite::getBoundsRect() const {
    // Measures the holder, so the placeholder and the dashed edge do not count. Without a parent
    // the result is in the object's own coordinates.
    return holder_->getBounds(parent() ? static_cast<const rt::DisplayObject*>(parent()) : this);
}

// ---- sources

void ImageSprite::initiateSourceSelection() {
    dialog_.reset();
    if (!vectorLayer() || !vectorLayer()->context().openSourceDialog)
        return;
    // The object owns the dialog, so a strong reference in the callback could keep both alive in a
    // circle. An answer arriving after the object is gone is ignored.
    const std::weak_ptr<ImageSprite> weak = std::static_pointer_cast<ImageSprite>(sharedPtr());
    dialog_ = vectorLayer()->context().openSourceDialog([weak](std::optional<QString> choice) {
        if (const auto self = weak.lock())
            self->onSourceChosen(choice);
    });
}

void ImageSprite::onSourceChosen(const std::optional<QString>& choice) {
    // destroy below may release the last other reference to this object.
    const auto keep = sharedPtr();
    dialog_.reset();
    // A cancelled dialog leaves the object alone once it has had a source; cancelled before that,
    // or answered with an unknown value, it ends the object and sends "destroy".
    if (choice == WEBCAM)
        setSource(std::make_shared<WebcamSource>(*this));
    else if (choice == FILE)
        setSource(std::make_shared<FileSource>(*this));
    else if (choice || !hadSource_)
        destroy(false);
}

void ImageSprite::setSource(std::shared_ptr<ImageSource> source, std::optional<QByteArray> raw, bool skipHistory) {
    if (source_)
        source_->destroy();
    source_.reset();
    if (source) {
        holder_->addChild(source);
        source_ = std::move(source);
        hadSource_ = true;
        source_->setSize(rect_);
        bg_->setVisible(false);
        dashes_->setVisible(false);
    }
    if (!raw)
        return;
    bg_->setVisible(false);
    // Equal bytes yield the same id, so comparing ids compares contents: the picture already set
    // causes no new decode, record change or event.
    const QString id = idOf(*raw);
    if (id == lastId_)
        return;
    data().set(kBitmap, id);
    decoder_.decodeWithin(*raw, {});
    lastId_ = id;
    data().set(kReady, true);
    if (skipHistory)
        return;
    rt::Event update(UPDATE, true);
    dispatchEvent(update);
    noteUpdate();
}

// Searches the table by content, so a picture used by several objects is stored once under one id.
QString ImageSprite::idOf(const QByteArray& raw) {
    const auto found = std::find_if(libHashTable_.begin(), libHashTable_.end(),
                                    [&raw](const auto& entry) { return entry.second == raw; });
    if (found != libHashTable_.end())
        return found->first;
    QString id = randomId();
    libHashTable_[id] = raw;
    return id;
}

void ImageSprite::onDecoded(rt::Event& event) {
    picture_->setBitmapData(event.as<rt::PictureEvent>()->raster());
    dashes_->setVisible(false);
    fit();
    redraw();
}

void ImageSprite::setData(const rt::Record& source, bool silently) {
    // The base call comes first because it replaces the record that setSize then writes to. The
    // size precedes the picture so that fit finds the new frame.
    AbstractVectorObject::setData(source, silently);
    setSize({0, 0, source.get(kWidth).toNumber(), source.get(kHeight).toNumber()});
    const auto picture = libHashTable_.find(source.get(kBitmap).toText());
    if (picture != libHashTable_.end()) {
        setSource(nullptr, picture->second, true);
        dashes_->setVisible(false);
    }
}

void ImageSprite::destroy(bool silently) {
    // The dialog, the source and the decoder are stopped before the base takes the object off its
    // layer, so none of them goes on working for a removed object.
    dialog_.reset();
    if (source_)
        source_->destroy();
    source_.reset();
    decoder_.close();
    AbstractVectorObject::destroy(silently);
}

} // namespace velmora::layers::vectorlayer
