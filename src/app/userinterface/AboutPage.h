#pragma once

#include "app/utils/configreader/loaders/XMLLoader.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Subscriptions.h"

#include <memory>

namespace velmora::userinterface {

// The about page: the application's version, read from "application.xml", and the libraries the
// application ships with under their licences, on a card over a veil. Its texts follow the
// language files; the version line appears once the file has been read.
class AboutPage : public rt::Sprite {
public:
    struct Library {
        const char* name;
        const char* licence;
    };
    static const Library kLibraries[5];

    static std::shared_ptr<AboutPage> create();

    // Stretches the veil over width x height and centres the card on it.
    void setSize(double width, double height);

protected:
    AboutPage() = default;

private:
    void build();
    void showVersion();

    utils::configreader::loaders::XMLLoader application_;
    // Last: listeners go before the state their handlers touch.
    rt::Subscriptions subscriptions_;
};

using AboutPagePtr = std::shared_ptr<AboutPage>;

} // namespace velmora::userinterface
