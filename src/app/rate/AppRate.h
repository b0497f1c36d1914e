#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <pugixml.hpp>

namespace velmora::rate {

// The counters deciding whether a settled user may be asked to rate the application, kept in
// "rate.info" in the private storage folder as one XML element "config" whose children hold them.
class AppRate {
public:
    static inline const QString kFileName = QStringLiteral("rate.info");
    static inline const QString kStoreId = QStringLiteral("com.velmora.paint");
    // Counter changes within this time are written once.
    static constexpr int kWriteDelayMs = 1000;

    // The one instance, made on first use: it reads the file, and the run's time counts from then.
    static AppRate& instance();
    // For tests: forgets the instance and any pending write.
    static void resetInstance();

    const QString& rateUrl() const { return rate_url_; }
    // Whole seconds the application has run in earlier runs; writing it writes the file at once.
    std::int64_t runTime() const;
    void setRunTime(std::int64_t seconds);
    // One more than the starts with enough storage space; written about a second later.
    std::int64_t okStorageCounter() const;
    void setOkStorageCounter(std::int64_t count);
    // The starts without enough storage space; written about a second later.
    std::int64_t badStorageCounter() const;
    void setBadStorageCounter(std::int64_t count);
    // The user answered "never"; writing it writes the file at once.
    bool neverAsk() const;
    void setNeverAsk(bool never);

    // The first call of a run adds the whole seconds since the instance was made to runTime.
    void autoRunTime();
    bool canAskUser() const;
    // Opens the store page; where no store application takes "market:" addresses it logs the address.
    void rateNow() const;
    // Counts a start: okStorageCounter when the storage has enough space, else badStorageCounter.
    void countStart(bool enoughSpace);

    ~AppRate();

private:
    AppRate();
    std::int64_t number(const char* name, std::int64_t fallback) const;
    void store(const char* name, const QString& value);
    void writeLater();
    void write();

    static inline std::unique_ptr<AppRate> activeInstance_;

    QString rate_url_;
    QString rate_file_;
    int write_timeout_ = -1;
    bool run_time_calculated_ = false;
    std::int64_t started_ms_ = 0;
    pugi::xml_document document_;
    pugi::xml_node currentConfig_;
};

} // namespace velmora::rate
