/*
 * Puts off the whole load, path check included, to a posted answer, so listeners added right after
 * load still get the event.
 */
#include "runtime/services/TextLoader.h"

#include "runtime/events/DataEvent.h"
#include "runtime/services/Files.h"
#include "runtime/services/Folders.h"

namespace rt {

void TextLoader::load(const QString& relativePath) {
    answer_.post([this, relativePath] { answer(relativePath); });
}

void TextLoader::answer(const QString& relativePath) {
    const QString path = Folders::insideApplication(relativePath);
    // A refused path and an unreadable file both end in ioError, and data_ then keeps the text of
    // the last completed load.
    const auto bytes = path.isEmpty() ? std::nullopt : Files::read(path);
    if (!bytes) {
        dispatchEvent(DataEvent(Event::IO_ERROR, QStringLiteral("cannot load \"%1\"").arg(relativePath)));
        return;
    }
    // Stored before the event goes out, so that a listener calling data already sees the new text.
    data_ = QString::fromUtf8(*bytes);
    if (data_.startsWith(QChar(0xFEFF)))
        data_.remove(0, 1);
    dispatchEvent(DataEvent(Event::COMPLETE, data_));
}

} // namespace rt
