#pragma once

#include "app/utils/configreader/datalayer/IStorage.h"
#include "runtime/core/Record.h"

#include <functional>
#include <memory>

namespace velmora::tools {

class ITool;

// What the history needs to know of a tool class to replay its strokes.
struct ToolTraits {
    // A partial replay must start at the stroke's first sample, because nothing of the stroke
    // reaches the raster before its last one.
    bool replaysFromFirstTime = false;
};

// A tool class as a value: what the controller selects, what a history entry stores to rebuild a
// stroke, and the owner of the class-wide options record (`optionsHolder`) shared by all of the
// class's instances and the interface. Each tool class keeps one as a function-local static.
class ToolClass {
public:
    using StoragePtr = utils::configreader::datalayer::StoragePtr;
    // Builds an instance from a configuration node (may be null) and a record of initial values.
    using Factory = std::function<std::shared_ptr<ITool>(StoragePtr config, const rt::Record& custom)>;

    // `defaults` is the options record at start; its "class" field is the tool kind.
    ToolClass(QString name, rt::Record defaults, Factory factory, ToolTraits traits = {});
    ToolClass(const ToolClass&) = delete;
    ToolClass& operator=(const ToolClass&) = delete;
    ~ToolClass();

    // The class name, such as "PencilTool".
    const QString& name() const { return name_; }
    // The tool kind that marks the class's impacts ("pencil").
    QString kind() const;
    const ToolTraits& traits() const { return traits_; }
    // The class-wide options record; writers add fields such as "color" as they set them.
    rt::Record& optionsHolder() { return options_; }
    const rt::Record& optionsHolder() const { return options_; }
    // A new instance; the caller owns it.
    std::shared_ptr<ITool> create(StoragePtr config, const rt::Record& custom) const;

    // Puts the options record back to its defaults.
    void resetOptions() { options_ = defaults_; }
    // For tests: resets the options of every tool class built so far.
    static void resetAllOptions();

private:
    QString name_;
    rt::Record defaults_;
    rt::Record options_;
    Factory factory_;
    ToolTraits traits_;
};

} // namespace velmora::tools
