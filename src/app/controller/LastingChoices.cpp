/*
 * Turns the choices into one nested record under a single settings key, and back. save puts a
 * small record for each tool, keyed by the tool's name, inside the outer one, and load walks the
 * same shape. A field name changed on one side must change on the other, or that value is lost at
 * the next start.
 */
#include "app/controller/LastingChoices.h"

#include "app/utils/ConfigStorage.h"
#include "runtime/core/Record.h"

namespace velmora::controller {

void LastingChoices::save(const Choices& choices) {
    auto options = std::make_shared<rt::Record>();
    for (const auto& [tool, values] : choices.options)
        options->set(tool, std::make_shared<rt::Record>(
                               rt::Record{{"size", values.size}, {"intensity", values.intensity}}));
    // A double holds each 32-bit integer exactly, so these conversions lose nothing, even for
    // brush -1.
    auto record = std::make_shared<rt::Record>(rt::Record{{"tool", choices.tool},
                                                          {"color", double(choices.color)},
                                                          {"brush", double(choices.brush)},
                                                          {"material", choices.material},
                                                          {"options", rt::Value(options)}});
    utils::ConfigStorage::instance().write(kSettingKey, rt::Value(record));
}

std::optional<LastingChoices::Choices> LastingChoices::load() {
    const auto record = utils::ConfigStorage::instance().read(kSettingKey).record();
    if (!record)
        return std::nullopt;
    Choices choices{record->get("tool").toText(), unsigned(record->get("color").toNumber()),
                    int(record->get("brush").toNumber()), record->get("material").toText(), {}};
    // An entry that is not a record is skipped without losing the other tools.
    if (const auto options = record->get("options").record())
        for (const auto& [tool, value] : options->fields())
            if (const auto values = value.record())
                choices.options[tool] = {values->get("size").toNumber(), values->get("intensity").toNumber()};
    return choices;
}

} // namespace velmora::controller
