#pragma once

#include "app/utils/configreader/loaders/XMLLoader.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/Subscriptions.h"

#include <map>
#include <optional>
#include <vector>

namespace velmora::utils {

// The source of interface texts: one language file at a time, looked up by dotted key, with keys
// between at signs replaced inside any text. Subscribed text fields are refilled after each load;
// one that is off the stage at that moment is dropped for good. "translator_ready" follows every
// completed load, after the refill.
class Translator : public rt::EventDispatcher {
public:
    static inline const QString TRANSLATOR_READY = QStringLiteral("translator_ready");
    // Raised when a language file cannot be read or parsed.
    static inline const QString TRANSLATOR_FAILED = QStringLiteral("translator_failed");
    static inline const QString kSettingKey = QStringLiteral("language");

    // The one translator, made on first use.
    static Translator& instance();
    // For tests: drops the translator with its tree and subscriptions.
    static void resetInstance();

    // Remembers the language, stores it in the settings and loads "language/<id>.xml"; an id that is
    // not a plain code of letters is remembered but loads nothing.
    void setLanguage(const QString& language);
    // The language last asked for; none before the first setLanguage.
    std::optional<QString> getLanguage() const { return language_; }
    // Whether the language asked for gets the Russian texts by textsFor; art drawn with its own
    // words follows it.
    bool russianTexts() const { return language_ && textsFor(*language_) == QLatin1String("ru"); }
    // The language file a code asks for where one must load: "ru" for "ru", "ua" and "uk" (devices
    // report Ukrainian as "uk"), "en" for every other code.
    static QString textsFor(const QString& code);
    // The text at a dotted key of the current language, or "" when there is none.
    QString getElement(const QString& key) const;
    // text with every "@key@" (one or more leading at signs) replaced by getElement(key).
    QString translate(const QString& text) const;
    // Adds target under key (once) and fills it at once; only text fields take the text.
    void subscribe(const rt::DisplayObjectPtr& target, const QString& key);
    // Loads a language file (a path relative to the application folder) without changing the language.
    void load(const rt::Value& request);

    // The number of targets kept under key.
    std::size_t subscriberCount(const QString& key) const;
    // Whether id can name a language file: letters only.
    static bool isLanguageCode(const QString& id);

private:
    using Target = std::weak_ptr<rt::DisplayObject>;

    Translator();
    void onReady();
    void refill(const QString& key);
    void drop(const QString& key, const rt::DisplayObject* target);
    static void fill(rt::DisplayObject& target, const QString& value);

    static inline std::unique_ptr<Translator> activeInstance_;

    configreader::loaders::XMLLoader loader_;
    std::optional<QString> language_;
    std::map<QString, std::vector<Target>> subscriptions_;
    rt::Subscriptions listeners_;
};

} // namespace velmora::utils
