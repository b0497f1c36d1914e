#include "app/utils/configreader/loaders/XMLLoader.h"

#include "app/utils/configreader/factory/DataStorageFactory.h"
#include "app/utils/configreader/loaders/events/LoaderEvent.h"
#include "runtime/DataEvent.h"
#include "runtime/UrlRequest.h"

namespace velmora::utils::configreader::loaders {

using events::LoaderEvent;

void XMLLoader::load(const rt::Value& request) {
    if (request.isText())
        this->request(request.toText());
    else if (auto urlRequest = request.as<rt::UrlRequest>())
        this->request(urlRequest->url);
}

void XMLLoader::request(const QString& path) {
    destroy();
    loader_ = std::make_unique<rt::TextLoader>();
    subscriptions_.on(*loader_, rt::Event::COMPLETE,
                      [this](rt::Event& e) { onComplete(e.as<rt::DataEvent>()->text()); });
    subscriptions_.on(*loader_, rt::Event::IO_ERROR,
                      [this](rt::Event& e) { onIOError(e.as<rt::DataEvent>()->text()); });
    loader_->load(path);
}

void XMLLoader::destroy() {
    subscriptions_.clear();
    if (loader_)
        loader_->close();
}

void XMLLoader::onComplete(const QString& text) {
    auto document = std::make_shared<pugi::xml_document>();
    const QByteArray bytes = text.toUtf8();
    const pugi::xml_parse_result parsed =
        document->load_buffer(bytes.constData(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        const QString message =
            QStringLiteral("%1 at offset %2").arg(parsed.description()).arg(parsed.offset);
        dispatchEvent(LoaderEvent(LoaderEvent::ERROR, message));
        return;
    }
    xml_ = std::move(document);
    loader_storage_ = factory::DataStorageFactory::getStorage(*xml_);
    dispatchEvent(LoaderEvent(LoaderEvent::READY));
}

void XMLLoader::onIOError(const QString& message) {
    dispatchEvent(LoaderEvent(LoaderEvent::ERROR, message));
}

} // namespace velmora::utils::configreader::loaders
