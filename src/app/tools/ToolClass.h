#pragma once

#include "app/utils/configreader/datalayer/IStorage.h"
#include "runtime/core/Record.h"

#include <functional>
#include <memory>
#include <vector>

namespace velmora::tools {

class ITool;

// The numbers a field of a tool class's records takes (head and points alike).
struct FieldRange {
    QString name;
    double min = 0;
    double max = 0;
};

// What the history needs to know of a tool class to replay its strokes.
struct ToolTraits {
    // A partial replay must start at the stroke's first sample, because nothing of the stroke
    // reaches the raster before its last one.
    bool replaysFromFirstTime = false;
    // A replay may begin inside the stroke from a raster that holds its earlier samples: each sample
    // draws from what it records (and, for materials, the points before it taken undrawn), so a
    // snapshot may be taken while the stroke is being drawn.
    bool resumesInside = false;
};

// The ranges of the fields of a class's records that the interface sets (a size, an intensity, a
// stamp's rotation); a record out of them was never written by a run.
using FieldRanges = std::vector<FieldRange>;

// A tool class as a value: what the controller selects, what a history entry stores to rebuild a
// stroke, and the key of the options record (`optionsHolder`) that the current painting keeps for
// the class, shared by all of the class's instances and the interface. Each tool class keeps one as
// a function-local static.
class ToolClass {
public:
    using StoragePtr = utils::configreader::datalayer::StoragePtr;
    // Builds an instance from a configuration node (may be null) and a record of initial values.
    using Factory = std::function<std::shared_ptr<ITool>(StoragePtr config, const rt::Record& custom)>;

    // `defaults` is the options record at start; its "class" field is the tool kind.
    ToolClass(QString name, rt::Record defaults, Factory factory, ToolTraits traits = {}, FieldRanges ranges = {});
    ToolClass(const ToolClass&) = delete;
    ToolClass& operator=(const ToolClass&) = delete;
    ~ToolClass();

    // The class name, such as "PencilTool".
    const QString& name() const { return name_; }
    // The tool kind that marks the class's impacts ("pencil").
    const QString& kind() const { return kind_; }
    const ToolTraits& traits() const { return traits_; }
    // Whether every field of record that the class's ranges name is a number within its range, or
    // absent.
    bool holdsInRange(const rt::Record& record) const;
    // The current painting's options record of the class; writers add fields such as "color" as
    // they set them.
    rt::Record& optionsHolder();
    const rt::Record& optionsHolder() const;
    // The options record at start.
    const rt::Record& defaults() const { return defaults_; }
    // A new instance; the caller owns it.
    std::shared_ptr<ITool> create(StoragePtr config, const rt::Record& custom) const;

    // Puts the options record back to its defaults.
    void resetOptions();
    // Puts the options of every tool class back to their defaults in the current painting.
    static void resetAllOptions();

private:
    QString name_;
    rt::Record defaults_;
    QString kind_;
    Factory factory_;
    ToolTraits traits_;
    FieldRanges ranges_;
};

} // namespace velmora::tools
