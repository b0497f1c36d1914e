#pragma once

#include "app/layers/vectorlayer/AbstractVectorObject.h"
#include "app/layers/vectorlayer/VectorContext.h"
#include "runtime/codecs/PictureDecoder.h"
#include "runtime/display/Bitmap.h"

#include <QByteArray>
#include <map>
#include <optional>

namespace velmora::layers::vectorlayer {

class DashedLine;
class ImageSource;

// A picture placed in a frame. Until a source is chosen the frame shows a placeholder and a dashed
// edge; the source (camera or file) then fills it and hands over the picture's bytes, which are
// kept once per run in libHashTable and shown fitted into the frame, centred.
//
// The life of one: created on a press of the image tool, sized while the finger moves, the source
// dialog on release, the source, the picture (`ready`), then moved, scaled and turned by selection
// frames until the delete action or a cancelled dialog before any source destroys it.
class ImageSprite : public AbstractVectorObject {
public:
    static inline const QString CLASS = QStringLiteral("ImageSprite");
    // The instance name of every image object, for scripts: "vector_layer.image" is the lowest.
    static inline const QString NAME = QStringLiteral("image");
    static inline const QString WEBCAM = QStringLiteral("webcam");
    static inline const QString FILE = QStringLiteral("file");

    // vectorLayer supplies the dialogs and may be null; both must outlive the object.
    static std::shared_ptr<ImageSprite> create(IVelmora& document, VectorLayer* vectorLayer);
    ~ImageSprite() override;

    // Picture id to encoded bytes; entries stay for the whole run.
    static const std::map<QString, QByteArray>& libHashTable() { return libHashTable_; }
    // Keeps bytes under id, as a restored painting brings them back; an id already held stays.
    static void keepPicture(const QString& id, const QByteArray& bytes) { libHashTable_.try_emplace(id, bytes); }

    // Closes an open source dialog and opens a new one.
    void initiateSourceSelection();
    // Replaces the source with source (null for none); raw bytes become the picture unless they are
    // already the one shown. Unless skipHistory, a new picture raises "update" (bubbling).
    void setSource(std::shared_ptr<ImageSource> source, std::optional<QByteArray> raw = std::nullopt,
                   bool skipHistory = false);
    // The frame, at (0, 0) in the object.
    void setSize(const rt::Rect& rect);
    rt::Rect getBoundsRect() const override;
    // Adds the frame size and the picture named by `bitmap`, when this run holds it.
    void setData(const rt::Record& source, bool silently = false) override;
    // Also closes an open dialog.
    void destroy(bool silently = true) override;

    const rt::Rect& frame() const { return rect_; }
    const std::shared_ptr<ImageSource>& source() const { return source_; }
    // The picture shown; its raster is null before one is decoded.
    const rt::BitmapPtr& picture() const { return picture_; }
    bool hasDialog() const { return dialog_ != nullptr; }
    // The document the object lives on, for sources that bound what they decode.
    rt::Rect documentRect() const;
    QString translate(const QString& key) const;

private:
    ImageSprite(IVelmora& document, VectorLayer* vectorLayer);
    void build();
    void onSourceChosen(const std::optional<QString>& choice);
    void onDecoded(rt::Event& event);
    void fit();
    void drawEdge();
    static QString idOf(const QByteArray& raw);

    static inline std::map<QString, QByteArray> libHashTable_;

    rt::Rect rect_;
    rt::SpritePtr holder_;
    rt::SpritePtr bg_;
    std::shared_ptr<DashedLine> dashes_;
    rt::BitmapPtr picture_;
    rt::PictureDecoder decoder_;
    std::shared_ptr<ImageSource> source_;
    bool hadSource_ = false;
    std::unique_ptr<VectorContext::SourceDialog> dialog_;
    QString lastId_;
    rt::Subscriptions own_;
};

using ImageSpritePtr = std::shared_ptr<ImageSprite>;

} // namespace velmora::layers::vectorlayer
