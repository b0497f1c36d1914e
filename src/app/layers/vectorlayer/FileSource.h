#pragma once

#include "app/layers/vectorlayer/ImageSource.h"
#include "runtime/codecs/PictureDecoder.h"
#include "runtime/platform/FileChooser.h"

#include <memory>

namespace velmora::layers::vectorlayer {

// A picture file as the source: the platform's chooser opens at once (JPEG, GIF and PNG files),
// and a tap on the source opens it again while nothing is being read. The chosen file is decoded
// within the document's size, fitted into the frame and handed to the owner. A cancelled choice, a
// file that cannot be read and a picture refused by the decoder (a huge declared size, a stream cut
// short) leave the source waiting, saying so on its label.
class FileSource : public ImageSource {
public:
    static inline const QString DESCRIPTION = QStringLiteral("Images");
    static inline const QString PATTERNS = QStringLiteral("*.jpg;*.gif;*.png");

    explicit FileSource(ImageSprite& owner);

    void setSize(const rt::Rect& rect) override;
    void destroy() override;

    // The label's text: the hint, or why the last file was refused.
    QString message() const;

private:
    void browse();
    void onSelect(rt::Event& event);
    void onDecoded(rt::Event& event);
    void refuse();
    void setWaiting(bool waiting, const QString& key);

    rt::DisplayObjectPtr bg_;
    rt::DisplayObjectPtr click_;
    std::shared_ptr<rt::FileChooser> chooser_;
    rt::PictureDecoder decoder_;
    rt::Subscriptions chooserSubscriptions_;
    bool waiting_ = true;
};

} // namespace velmora::layers::vectorlayer
