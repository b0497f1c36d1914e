#pragma once

#include "app/tools/AbstractTool.h"

#include <QStringList>
#include <vector>

namespace velmora::testing {

// A tool for tests: each point sets the pixel at its `p` to the recorded
// colour, and every call the tool receives is written to a shared log as
// "<name> <call> [<t>]", with the name taken from the head's "name" field. The
// deferred kind keeps its pixels until the last point, as a stroke drawn on an
// overlay does, and asks the history to replay it from its first sample.
class RecordingTool : public tools::AbstractTool {
public:
    // Kind "recorder".
    static tools::ToolClass& type();
    // Kind "deferred", replayed from the first time.
    static tools::ToolClass& deferredType();
    static QStringList& log();

    RecordingTool(tools::ToolClass& toolClass, const rt::Record& custom);

    void cancelImpact() override;
    void resetSession() override;
    void destroy() override;

    using AbstractTool::gd;

protected:
    // Live stroke: drawn, with a point at the press and at every move.
    LiveInput liveInput() const override { return LiveInput::Stroke; }
    void continueStroke(const tools::Sample& sample) override;
    void prepareImpact(const rt::Record& point, layers::ILayer* layer, const rt::Record& head) override;
    bool doToolAction(const rt::Record& point, layers::ILayer* layer, const rt::Record& head) override;
    void finalizeImpact(const rt::Record& point, layers::ILayer* layer, const rt::Record& head) override;
    void resetImpactData() override;

private:
    bool deferred() const;
    void write(const QString& call, const rt::Record* point = nullptr) const;
    void paint(const rt::Record& point, layers::ILayer* layer, const rt::Record& head);

    QString name_;
    std::vector<rt::Record> held_;
};

} // namespace velmora::testing
