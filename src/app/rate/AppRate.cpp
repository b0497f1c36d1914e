/*
 * Keeps usage counters in an XML tree in memory, backed by a file, and decides from them whether
 * the rating question may be put. The getters read the tree and the setters change it. The run
 * time and the refusal are written at once, while the two start counters share one delayed write.
 * A write serializes the whole config, so an immediate one also saves counters whose delayed write
 * is still pending.
 */
#include "app/rate/AppRate.h"

#include "app/utils/DebugLog.h"
#include "app/utils/Platform.h"
#include "app/utils/SmartTimer.h"
#include "runtime/codecs/Xml.h"
#include "runtime/services/Application.h"
#include "runtime/services/Files.h"
#include "runtime/services/Folders.h"
#include "runtime/time/Clock.h"

#include <limits>

namespace velmora::rate {

namespace {
constexpr std::int64_t kMinRunSeconds = 10;
// okStorageCounter() begins at 1 and must exceed this, so the fifth counted start, which makes it
// 6, is the first to pass.
constexpr std::int64_t kMinStarts = 5;

// A sum that stops at the ends of the range: a counter read from the file may stand anywhere.
std::int64_t plus(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // The sign of b is enough to pick the end, because a sum overflows only when both terms have
    // the same sign.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}
} // namespace

AppRate& AppRate::instance() {
    if (!activeInstance_)
        activeInstance_.reset(new AppRate());
    return *activeInstance_;
}

void AppRate::resetInstance() {
    activeInstance_.reset();
}

AppRate::AppRate()
    : rate_url_(QStringLiteral("market://details?id=") + kStoreId),
      rate_file_(rt::Folders::storage() + QStringLiteral("/") + kFileName), started_ms_(rt::Clock::now()) {
    if (const auto bytes = rt::Files::read(rate_file_)) {
        const rt::Xml::Parsed parsed = rt::Xml::parse(QString::fromUtf8(*bytes));
        if (parsed.document && parsed.document->child("config"))
            document_.reset(*parsed.document);
    }
    // A handle into document_, so it is taken only after the reset that may replace the tree.
    currentConfig_ = document_.child("config");
    if (!currentConfig_)
        currentConfig_ = document_.append_child("config");
}

AppRate::~AppRate() {
    // The pending callback holds a bare this and must not outlive the object.
    utils::SmartTimer::clearTimeout(write_timeout_);
}

// Absent, not a number or 0 gives the fallback.
std::int64_t AppRate::number(const char* name, std::int64_t fallback) const {
    bool ok = false;
    // pugixml gives an empty string for a missing child, which fails the conversion and so leads
    // to the fallback.
    const std::int64_t value = QString::fromUtf8(currentConfig_.child(name).text().get()).toLongLong(&ok);
    return ok && value != 0 ? value : fallback;
}

void AppRate::store(const char* name, const QString& value) {
    pugi::xml_node node = currentConfig_.child(name);
    if (!node)
        node = currentConfig_.append_child(name);
    node.text().set(value.toUtf8().constData());
}

std::int64_t AppRate::runTime() const {
    return number("runTime", 0);
}

void AppRate::setRunTime(std::int64_t seconds) {
    store("runTime", QString::number(seconds));
    write();
}

std::int64_t AppRate::okStorageCounter() const {
    return number("okStorageCounter", 1);
}

void AppRate::setOkStorageCounter(std::int64_t count) {
    store("okStorageCounter", QString::number(count));
    writeLater();
}

std::int64_t AppRate::badStorageCounter() const {
    return number("badStorageCounter", 0);
}

void AppRate::setBadStorageCounter(std::int64_t count) {
    store("badStorageCounter", QString::number(count));
    writeLater();
}

bool AppRate::neverAsk() const {
    return QString::fromUtf8(currentConfig_.child("neverAsk").text().get()) == QStringLiteral("1");
}

void AppRate::setNeverAsk(bool never) {
    store("neverAsk", never ? QStringLiteral("1") : QStringLiteral("0"));
    write();
}

void AppRate::autoRunTime() {
    // started_ms_ never moves, so a second call would add the same seconds again.
    if (run_time_calculated_)
        return;
    run_time_calculated_ = true;
    setRunTime(plus(runTime(), (rt::Clock::now() - started_ms_) / 1000));
}

bool AppRate::canAskUser() const {
    // One start without enough space is enough to refuse, until that counter is set back to 0.
    return runTime() > kMinRunSeconds && badStorageCounter() == 0 && okStorageCounter() > kMinStarts &&
           !neverAsk();
}

void AppRate::rateNow() const {
    if (utils::Platform::isAndroid())
        rt::Application::instance().openUrl(rate_url_);
    else
        utils::DebugLog::write(QStringLiteral("rate: would open ") + rate_url_);
}

void AppRate::countStart(bool enoughSpace) {
    if (enoughSpace)
        setOkStorageCounter(plus(okStorageCounter(), 1));
    else
        setBadStorageCounter(plus(badStorageCounter(), 1));
}

void AppRate::writeLater() {
    // Restarting the delay puts the write a full kWriteDelayMs after the last change, not the
    // first.
    utils::SmartTimer::clearTimeout(write_timeout_);
    write_timeout_ = utils::SmartTimer::setTimeout([this](const rt::List&) { write(); }, kWriteDelayMs);
}

// Failures leave the counters in memory as they are.
void AppRate::write() {
    rt::Files::write(rate_file_, rt::Xml::serialize(currentConfig_).toUtf8());
}

} // namespace velmora::rate
