/*
 * Turns dotted keys into texts from the language tree the loader holds, and keeps subscribed text
 * fields in step with it. Choosing a language stores the id and starts a load; when the loader
 * reports ready, the fields under each key are refilled and only then is the result announced, so
 * a listener of that event finds them already changed. Subscriptions hold weak pointers, so they
 * keep no target alive, and gone or off-stage targets are removed during a refill.
 */
#include "app/utils/Translator.h"

#include "app/utils/ConfigStorage.h"
#include "app/utils/configreader/loaders/events/LoaderEvent.h"
#include "runtime/text/TextField.h"

#include <QRegularExpression>
#include <algorithm>

namespace velmora::utils {

using configreader::loaders::events::LoaderEvent;

Translator& Translator::instance() {
    if (!activeInstance_)
        activeInstance_.reset(new Translator);
    return *activeInstance_;
}

void Translator::resetInstance() {
    activeInstance_.reset();
}

Translator::Translator() {
    listeners_.on(loader_, LoaderEvent::READY, [this](rt::Event&) { onReady(); });
    listeners_.on(loader_, LoaderEvent::ERROR, [this](rt::Event&) { dispatchEvent(rt::Event(TRANSLATOR_FAILED)); });
}

void Translator::setLanguage(const QString& language) {
    language_ = language;
    ConfigStorage::instance().write(kSettingKey, language);
    // The id becomes part of a file path, so only a plain code may reach the loader.
    if (isLanguageCode(language))
        load(QStringLiteral("language/%1.xml").arg(language));
}

QString Translator::textsFor(const QString& code) {
    const QString lower = code.toLower();
    const bool russian =
        lower == QLatin1String("ru") || lower == QLatin1String("ua") || lower == QLatin1String("uk");
    return russian ? QStringLiteral("ru") : QStringLiteral("en");
}

bool Translator::isLanguageCode(const QString& id) {
    static const QRegularExpression code(QStringLiteral("^[A-Za-z]+$"));
    return code.match(id).hasMatch();
}

QString Translator::getElement(const QString& key) const {
    const auto tree = loader_.storage();
    const auto node = tree ? tree->getStorageByPath(key) : nullptr;
    return node ? node->toString() : QString();
}

QString Translator::translate(const QString& text) const {
    // For "Press @@menu.ok@ now" the match is "@@menu.ok@"; with its at signs removed the key is
    // "menu.ok". A field=value step cannot stand in a marker, since the equals sign is outside the
    // set.
    static const QRegularExpression marker(QStringLiteral("@+[A-Za-z0-9.\\[\\]]+@"));
    QString result;
    qsizetype copied = 0;
    for (auto it = marker.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        result += QStringView(text).mid(copied, match.capturedStart() - copied);
        result += getElement(match.captured().remove(QLatin1Char('@')));
        copied = match.capturedEnd();
    }
    return result += QStringView(text).mid(copied);
}

void Translator::subscribe(const rt::DisplayObjectPtr& target, const QString& key) {
    if (!target)
        return;
    auto& targets = subscriptions_[key];
    // An expired entry locks to null and target is not null here, so it never counts as the same
    // one.
    const bool known = std::ranges::any_of(targets, [&](const Target& t) { return t.lock() == target; });
    if (!known)
        targets.push_back(target);
    fill(*target, getElement(key));
}

void Translator::load(const rt::Value& request) {
    loader_.load(request);
}

std::size_t Translator::subscriberCount(const QString& key) const {
    const auto it = subscriptions_.find(key);
    return it == subscriptions_.end() ? 0 : it->second.size();
}

void Translator::onReady() {
    // A key first subscribed during the pass is missing from this copy but needs no refill, as
    // subscribe fills its field at once.
    std::vector<QString> keys;
    for (const auto& entry : subscriptions_)
        keys.push_back(entry.first);
    // Refilling raises "change", whose listeners may subscribe more fields: walk a copy of the keys.
    for (const QString& key : keys)
        refill(key);
    dispatchEvent(rt::Event(TRANSLATOR_READY));
}

void Translator::refill(const QString& key) {
    const QString value = getElement(key);
    // A copy, since drop erases from the stored list and a change listener may add to it while
    // this loop runs.
    const std::vector<Target> targets = subscriptions_[key];
    for (const Target& weak : targets) {
        const auto target = weak.lock();
        if (!target || !target->stage()) {
            drop(key, target.get());
            continue;
        }
        fill(*target, value);
    }
}

void Translator::drop(const QString& key, const rt::DisplayObject* target) {
    auto& targets = subscriptions_[key];
    // A null target matches every expired pointer, so the first one met in a refill clears all of
    // them from the key.
    std::erase_if(targets, [target](const Target& t) { return t.lock().get() == target; });
}

void Translator::fill(rt::DisplayObject& target, const QString& value) {
    if (auto* field = dynamic_cast<rt::TextField*>(&target)) {
        field->setHtmlText(value);
        field->dispatchEvent(rt::Event(rt::Event::CHANGE, true));
    }
}

} // namespace velmora::utils
