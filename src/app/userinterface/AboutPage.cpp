/*
 * Builds the page from its art, ties the fixed captions to the translator and writes the licence
 * list once. The version takes a separate path: a loader reads the application file, and its ready
 * event fills the version field. The fields are found by name in the art, so the art has to be
 * built before anything else touches them.
 */
#include "app/userinterface/AboutPage.h"

#include "app/utils/Translator.h"
#include "app/utils/configreader/loaders/events/LoaderEvent.h"
#include "art/MenuArt.h"
#include "runtime/display/NodePath.h"
#include "runtime/text/TextField.h"

#include <cmath>
#include <utility>

namespace velmora::userinterface {

namespace {

// Each pair is a field's name in the art and the translation key that fills it.
constexpr std::pair<const char*, const char*> kTexts[] = {
    {"title_c", "about.title"}, {"libraries_c", "about.libraries"}, {"close_c", "about.close"}};

rt::TextFieldPtr field(const rt::DisplayObject& page, const QString& name) {
    return std::dynamic_pointer_cast<rt::TextField>(rt::NodePath::findDescendant(page, name));
}

} // namespace

const AboutPage::Library AboutPage::kLibraries[5] = {
    {"Qt 6", "GNU LGPL 3.0"},
    {"pugixml", "MIT"},
    {"zlib", "zlib License"},
    {"libjpeg-turbo", "IJG License, BSD 3-Clause"},
    {"Liberation Fonts", "SIL Open Font License 1.1"},
};

std::shared_ptr<AboutPage> AboutPage::create() {
    std::shared_ptr<AboutPage> page(new AboutPage());
    page->build();
    return page;
}

void AboutPage::build() {
    setName(QStringLiteral("about_page"));
    art::MenuArt::buildAboutPage(*this);
    utils::Translator& translator = utils::Translator::instance();
    for (const auto& [name, key] : kTexts)
        translator.subscribe(field(*this, QString::fromLatin1(name)), QString::fromLatin1(key));
    QStringList lines;
    // Each entry becomes one line, such as "<b>zlib</b>  zlib License". The strings go in as
    // markup, so an ampersand or angle bracket in the table would have to be written as an entity.
    for (const Library& library : kLibraries)
        lines << QStringLiteral("<b>%1</b>  %2").arg(QString::fromUtf8(library.name), QString::fromUtf8(library.licence));
    field(*this, QStringLiteral("licences_c"))->setHtmlText(lines.join(QStringLiteral("<br>")));
    // Subscribed before load is called, so the ready event is caught however early it comes.
    subscriptions_.on(application_, utils::configreader::loaders::events::LoaderEvent::READY,
                      [this](rt::Event&) { showVersion(); });
    application_.load(QStringLiteral("application.xml"));
}

void AboutPage::showVersion() {
    const auto storage = application_.storage();
    const auto version = storage ? storage->getStorageByPath(QStringLiteral("application.version")) : nullptr;
    // Without the entry the version field keeps what the art gave it.
    if (!version)
        return;
    const QString caption = utils::Translator::instance().getElement(QStringLiteral("about.version"));
    field(*this, QStringLiteral("version_c"))->setText(caption + QLatin1Char(' ') + version->toString());
}

void AboutPage::setSize(double width, double height) {
    const auto bg = getChildByName(QStringLiteral("bg"));
    bg->setWidth(width);
    bg->setHeight(height);
    const auto content = getChildByName(QStringLiteral("content_cl"));
    // Rounded down to keep the card on whole pixels: a 300 wide card on a width of 801 goes to
    // 250, not 250.5.
    content->setX(std::floor((width - content->width()) / 2));
    content->setY(std::floor((height - content->height()) / 2));
}

} // namespace velmora::userinterface
