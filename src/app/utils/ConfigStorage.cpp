/*
 * Delays the writing of settings: write parks the value in temp_values_ and schedules writeOut,
 * which moves it to the persisted store, while read looks at the parked value first. With use_so_
 * false, both use a record in memory instead, and values do not pass between the two modes.
 */
#include "app/utils/ConfigStorage.h"

#include "runtime/services/KeyValueStore.h"
#include "runtime/time/Clock.h"

namespace velmora::utils {

ConfigStorage& ConfigStorage::instance() {
    if (!active_instance_)
        active_instance_.reset(new ConfigStorage);
    return *active_instance_;
}

void ConfigStorage::resetInstance() {
    active_instance_.reset();
}

void ConfigStorage::write(const QString& name, const rt::Value& value) {
    // A write already scheduled still goes out if the flag turns false in the meantime.
    if (!use_so_) {
        writeTemp(name, value);
        return;
    }
    // Replacing the token withdraws the write it held.
    timeouts_[name] =
        rt::Clock::schedule(rt::Clock::now() + kWriteDelayMs, [this, name, value] { writeOut(name, value); });
    // Kept until writeOut runs, so that a read within the 200 ms does not return the older stored
    // value.
    temp_values_.set(name, value);
}

rt::Value ConfigStorage::read(const QString& name) {
    if (!use_so_)
        return readTemp(name);
    if (rt::Value pending = temp_values_.get(name); !pending.isNone())
        return pending;
    return rt::KeyValueStore::open(storage_name_)->read(name);
}

void ConfigStorage::writeTemp(const QString& name, const rt::Value& value) {
    if (!config_storage_)
        config_storage_ = std::make_shared<rt::Record>();
    config_storage_->set(name, value);
}

rt::Value ConfigStorage::readTemp(const QString& name) const {
    return config_storage_ ? config_storage_->get(name) : rt::Value();
}

std::optional<rt::Rect> ConfigStorage::readRect(const QString& name) {
    const rt::Value value = read(name);
    const auto fields = value.record();
    // A stored value that is not a record counts as no rectangle.
    if (!fields)
        return std::nullopt;
    return rt::Rect{fields->get("x").toNumber(), fields->get("y").toNumber(), fields->get("width").toNumber(),
                    fields->get("height").toNumber()};
}

void ConfigStorage::writeOut(const QString& name, const rt::Value& value) {
    // The token erased here is the one running this call, which it may safely drop.
    timeouts_.erase(name);
    // From here on a read goes to the store, which the next line brings up to date.
    temp_values_.remove(name);
    rt::KeyValueStore::open(storage_name_)->write(name, value);
}

} // namespace velmora::utils
