/*
 * Runs one text load at a time and turns its result into a storage tree. Both accepted forms of
 * request end in request(), which drops the previous load, subscribes to the new one and starts
 * it; the outcome then comes back through onComplete() or onIOError(), and both report by
 * dispatching a LoaderEvent.
 */
#include "app/utils/configreader/loaders/XMLLoader.h"

#include "app/utils/configreader/factory/DataStorageFactory.h"
#include "app/utils/configreader/loaders/events/LoaderEvent.h"
#include "runtime/codecs/Xml.h"
#include "runtime/events/DataEvent.h"
#include "runtime/services/UrlRequest.h"

namespace velmora::utils::configreader::loaders {

using events::LoaderEvent;

void XMLLoader::load(const rt::Value& request) {
    if (request.isText())
        this->request(request.toText());
    else if (auto urlRequest = request.as<rt::UrlRequest>())
        this->request(urlRequest->url);
}

void XMLLoader::request(const QString& path) {
    // The old subscriptions must go before the loader they listen to is replaced, or a superseded
    // load could still report.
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
    rt::Xml::Parsed parsed = rt::Xml::parse(text);
    if (!parsed.document) {
        dispatchEvent(LoaderEvent(LoaderEvent::ERROR, parsed.error));
        return;
    }
    // Document and tree are both replaced before the event, so a listener to READY already reads
    // the new ones. No member is touched after the dispatch, because a listener may have destroyed
    // this object.
    xml_ = std::move(parsed.document);
    loader_storage_ = factory::DataStorageFactory::getStorage(*xml_);
    dispatchEvent(LoaderEvent(LoaderEvent::READY));
}

void XMLLoader::onIOError(const QString& message) {
    dispatchEvent(LoaderEvent(LoaderEvent::ERROR, message));
}

} // namespace velmora::utils::configreader::loaders
