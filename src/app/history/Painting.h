#pragma once

#include "app/history/Journal.h"
#include "app/history/SnapshotFiles.h"
#include "app/history/TimeMachine.h"

#include "runtime/core/Record.h"

#include <QString>
#include <map>
#include <memory>

namespace velmora::layers {
class ILayer;
namespace bitmaplayer {
class IBitmapLayer;
}
namespace vectorlayer {
class IVectorLayer;
}
} // namespace velmora::layers

namespace velmora::tools {
class ToolClass;
}

namespace velmora::history {

// One painting: its layers, its time machine, the snapshot files that time machine keeps, the
// journal that lets it survive a kill and the options of the tools painting on it. The controller owns one; a second (a painting of the library,
// a video render) can exist beside it. The class-wide calls (NewTimeMachine, BitmapEntryManager,
// ImpactJournal) reach the current painting.
class Painting {
public:
    Painting();
    ~Painting();
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;

    // The painting the class-wide calls reach: the last one made current while it lives, otherwise
    // a painting of its own kept for them, made afresh whenever the current one has gone.
    static Painting& current();
    static void makeCurrent(const std::shared_ptr<Painting>& painting);
    // Makes painting current for a while and gives the one it replaces, to be handed back the same
    // way; the painting kept for the class-wide calls stays kept.
    static std::shared_ptr<Painting> swapCurrent(const std::shared_ptr<Painting>& painting);
    // The current painting, without making one when there is none.
    static Painting* existing() { return current_.lock().get(); }
    // Lets go of the painting kept for the class-wide calls, so that the next one reaches a fresh
    // painting; a painting its owner made current stays current.
    static void dropStandby() { standby_.reset(); }

    TimeMachine& timeMachine() { return timeMachine_; }
    const TimeMachine& timeMachine() const { return timeMachine_; }
    SnapshotFiles& snapshotFiles() { return *snapshotFiles_; }
    Journal& journal() { return journal_; }

    // The layer strokes are rebuilt on; null until one is set.
    const std::shared_ptr<layers::bitmaplayer::IBitmapLayer>& bitmapLayer() const { return bitmapLayer_; }
    void setBitmapLayer(std::shared_ptr<layers::bitmaplayer::IBitmapLayer> layer);
    // The layer of placed pictures, above the bitmap layer; null until one is set.
    const std::shared_ptr<layers::vectorlayer::IVectorLayer>& vectorLayer() const { return vectorLayer_; }
    void setVectorLayer(std::shared_ptr<layers::vectorlayer::IVectorLayer> layer);
    // The layer tools draw into while it is in service; null otherwise.
    std::shared_ptr<layers::ILayer> activeLayer() const;
    // Takes the active layer out of use, as a cleared painting does until a tool asks again.
    void dropActiveLayer() { activeLayer_.reset(); }
    // "IVectorLayer" is the layer of placed pictures while it is in service. "IBitmapLayer" is the
    // active layer when it is a bitmap layer; otherwise, unless doNotInsist, the bitmap layer, which
    // becomes the active one. Null in every other case. Tools
    // reach the vector layer through their drawing surface.
    std::shared_ptr<layers::ILayer> requestLayer(const QString& type, bool doNotInsist = false);

    // The options record of a tool class on this painting: its defaults until changed.
    rt::Record& toolOptions(const tools::ToolClass& toolClass);
    // Every tool class back to its defaults; the records stay where they are.
    void resetToolOptions();
    void forgetToolOptions(const tools::ToolClass& toolClass) { toolOptions_.erase(&toolClass); }

private:
    static inline std::weak_ptr<Painting> current_;
    static inline std::shared_ptr<Painting> standby_;

    std::shared_ptr<layers::bitmaplayer::IBitmapLayer> bitmapLayer_;
    std::shared_ptr<layers::vectorlayer::IVectorLayer> vectorLayer_;
    std::shared_ptr<layers::ILayer> activeLayer_;
    std::map<const tools::ToolClass*, rt::Record> toolOptions_;
    // The journal listens to the time machine, so it is declared after it and goes first.
    std::shared_ptr<SnapshotFiles> snapshotFiles_;
    TimeMachine timeMachine_;
    Journal journal_;
};

} // namespace velmora::history
