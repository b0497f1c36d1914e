#pragma once

#include "runtime/events/Listener.h"
#include "runtime/platform/NativeExtension.h"

#include <QString>
#include <memory>

namespace velmora::refreshgallery {

// The wrapper of the native extension that makes the device's gallery list a newly written picture.
class RefreshGallery {
    // Only this module can make the wrapper.
    struct Token {};

public:
    static inline const QString kExtensionId = QStringLiteral("com.kelp.ane.refreshgallery");
    static inline const QString kNotSupported =
        QStringLiteral("Refresh Gallery native extension is not supported on this platform.");

    // The wrapper, made on first use with the extension's context; throws std::runtime_error with
    // kNotSupported when the platform offers no such extension.
    static RefreshGallery& instance();

    explicit RefreshGallery(Token, std::shared_ptr<rt::NativeExtension> context);
    // Asks the gallery to list the file at its full native path; the answer is not used.
    void refresh(const QString& filePath);
    void dispose();

private:
    std::shared_ptr<rt::NativeExtension> context_;
    rt::Listener status_;
};

} // namespace velmora::refreshgallery
