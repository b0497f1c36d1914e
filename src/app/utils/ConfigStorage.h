#pragma once

#include "app/utils/IConfigStorage.h"
#include "runtime/core/Record.h"
#include "runtime/time/ScheduledCall.h"

#include <map>
#include <memory>

namespace velmora::utils {

// The settings kept in the persisted store "larkmoor_config_storage". A write of a key reaches the
// store 200 ms later; a newer write within that time replaces it, so a burst of writes touches the
// store once, while reads already see the newest value.
class ConfigStorage : public IConfigStorage {
public:
    static constexpr std::int64_t kWriteDelayMs = 200;
    static inline const QString kStorageName = QStringLiteral("larkmoor_config_storage");

    // The one settings store, made on first use.
    static ConfigStorage& instance();
    // For tests: drops the instance and every write still pending.
    static void resetInstance();

    void write(const QString& name, const rt::Value& value) override;
    rt::Value read(const QString& name) override;
    void writeTemp(const QString& name, const rt::Value& value) override;
    rt::Value readTemp(const QString& name) const override;
    std::optional<rt::Rect> readRect(const QString& name) override;

    // True (the default): write and read use the persisted store; false: the in-memory values.
    void setUsePersisted(bool use) { use_so_ = use; }
    // Whether a write of name is waiting to reach the store.
    bool isPending(const QString& name) const { return timeouts_.contains(name); }

private:
    ConfigStorage() = default;
    void writeOut(const QString& name, const rt::Value& value);

    static inline std::unique_ptr<ConfigStorage> active_instance_;

    bool use_so_ = true;
    std::shared_ptr<rt::Record> config_storage_;
    QString storage_name_ = kStorageName;
    std::map<QString, rt::ScheduledCall> timeouts_;
    rt::Record temp_values_;
};

} // namespace velmora::utils
