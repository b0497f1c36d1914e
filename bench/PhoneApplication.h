#pragma once

#include "app/Velmora.h"
#include "runtime/services/Device.h"
#include "runtime/services/Folders.h"

#include <QTemporaryDir>
#include <memory>

// What the workspace benchmarks share: the application as it starts on a phone (420 dpi, Russian,
// touch), with its storage folders in a temporary folder.
namespace bench {

// Points the storage folders into dir, sets the phone's facts and makes the application's controller.
inline std::shared_ptr<velmora::Velmora> startOnPhone(const QTemporaryDir& dir) {
    rt::Folders::setPaths({rt::Folders::application(), dir.filePath("storage"), dir.filePath("home"),
                           dir.filePath("documents")});
    rt::Device::Facts facts = rt::Device::facts();
    facts.dpi = 420;
    facts.language = QStringLiteral("ru");
    facts.touch = true;
    rt::Device::setFacts(facts);
    return velmora::Velmora::make();
}

} // namespace bench
