/*
 * Reaches the gallery extension through one wrapper: the first instance() call creates the
 * context, listens for its status events and sends "init", so every refresh() works on an
 * initialised context.
 */
#include "app/refreshgallery/RefreshGallery.h"

#include <QDir>
#include <stdexcept>

namespace velmora::refreshgallery {

RefreshGallery& RefreshGallery::instance() {
    static std::unique_ptr<RefreshGallery> wrapper;
    if (!wrapper) {
        std::shared_ptr<rt::NativeExtension> context = rt::NativeExtension::create(kExtensionId);
        // Throwing here leaves wrapper empty, so a later call tries to create the extension again.
        if (!context)
            throw std::runtime_error(kNotSupported.toStdString());
        wrapper = std::make_unique<RefreshGallery>(Token{}, std::move(context));
    }
    return *wrapper;
}

RefreshGallery::RefreshGallery(Token, std::shared_ptr<rt::NativeExtension> context)
    : context_(std::move(context)) {
    // Status events carry nothing this application uses.
    status_ = context_->listen(QStringLiteral("status"), [](rt::Event&) {});
    context_->call(QStringLiteral("init"), {});
}

void RefreshGallery::refresh(const QString& filePath) {
    context_->call(QStringLiteral("refresh"), {rt::Value(QDir::toNativeSeparators(filePath))});
}

void RefreshGallery::dispose() {
    // The listener goes before the context it was registered on.
    status_.reset();
    context_->dispose();
}

} // namespace velmora::refreshgallery
