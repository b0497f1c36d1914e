#include "app/export/ScaledRecords.h"

#include "app/tools/penciltool/PencilTool.h"
#include "runtime/text/TextField.h"

#include <array>

namespace velmora::export_ {

namespace {

const QString kSize = QStringLiteral("size");
const QString kPosition = QStringLiteral("p");

using tools::penciltool::PencilTool;

double timesScale(double size, double scale) {
    return size * scale;
}

// The pencil's width grows with its size by an affine rule: the size whose line is scale times wider.
double pencilSize(double size, double scale) {
    const double base = PencilTool::lineWidth(0);
    return (PencilTool::lineWidth(size) * scale - base) / (PencilTool::lineWidth(1) - base);
}

struct Kind {
    const char* name;
    double (*size)(double size, double scale);
    // Pixels at the record's position that do not grow with the scale: a text field's gutter.
    double margin = 0;
};

// The brush and the eraser scale their tip by the size, the text tool records the font's pixels.
const std::array kScaled{Kind{"brush", &timesScale}, Kind{"eraser", &timesScale}, Kind{"pencil", &pencilSize},
                         Kind{"text", &timesScale, rt::TextField::GUTTER}};

const Kind* kindOf(const QString& name) {
    for (const Kind& kind : kScaled)
        if (name == QLatin1String(kind.name))
            return &kind;
    return nullptr;
}

void scaleRecord(rt::Record& record, const Kind& kind, double scale) {
    if (const rt::Value size = record.get(kSize); size.isNumber())
        record.set(kSize, kind.size(size.toNumber(), scale));
    if (record.get(kPosition).record()) {
        const rt::Point p = tools::positionOf(record);
        // The margin stays as wide, so the position moves by the part of it the scale would add.
        const double shift = kind.margin * (scale - 1);
        record.set(kPosition, tools::positionRecord({p.x * scale + shift, p.y * scale + shift}));
    }
}

} // namespace

tools::Impact ScaledRecords::of(const QString& kind, const tools::Impact& impact) const {
    const Kind* scaled = kindOf(kind);
    if (scale_ == 1 || !scaled)
        return impact;
    tools::Impact copy = impact;
    for (rt::Record& record : copy)
        scaleRecord(record, *scaled, scale_);
    return copy;
}

} // namespace velmora::export_
