#pragma once

#include "app/utils/configreader/loaders/IConfigLoader.h"
#include "runtime/events/Subscriptions.h"
#include "runtime/services/TextLoader.h"

#include <pugixml.hpp>

namespace velmora::utils::configreader::loaders {

// Reads an XML file of the application folder into a storage tree.
//  1. load() starts a fresh text loader, dropping any load still in flight.
//  2. On a later turn the text arrives and is parsed with whitespace-only text dropped.
//  3. Parsed: storage() becomes the new tree, then "ready" (no data) is raised.
//     Not parsed, or not read: "error" with the failure's text; storage() keeps the previous tree.
// A loader serves several loads in turn; listeners may destroy it while it reports.
class XMLLoader : public IConfigLoader {
public:
    void load(const rt::Value& request) override;
    datalayer::StoragePtr storage() const override { return loader_storage_; }
    // Replaces the tree, as a finished load does.
    void setStorage(datalayer::StoragePtr storage) { loader_storage_ = std::move(storage); }
    void destroy() override;
    // The last document that parsed; empty before the first.
    const pugi::xml_document& xml() const { return *xml_; }

private:
    void onComplete(const QString& text);
    void onIOError(const QString& message);
    void request(const QString& path);

    std::shared_ptr<pugi::xml_document> xml_ = std::make_shared<pugi::xml_document>();
    std::unique_ptr<rt::TextLoader> loader_;
    datalayer::StoragePtr loader_storage_;
    rt::Subscriptions subscriptions_;
};

} // namespace velmora::utils::configreader::loaders
