/*
 * Finds the curve for an easing name by its place in two tables, one of modes and one of families.
 * The order of both tables must match QEasingCurve's numbering, because the result is computed
 * from the two indexes.
 */
#include "runtime/time/Tween.h"

#include <array>

namespace rt {

namespace {

// QEasingCurve lists the Penner curves after Linear as families of four: In, Out, InOut, OutIn.
constexpr std::array<const char*, 10> kFamilies = {"Quad", "Cubic", "Quart",   "Quint", "Sine",
                                                   "Expo", "Circ",  "Elastic", "Back",  "Bounce"};
constexpr std::array<const char*, 4> kModes = {"easeIn", "easeOut", "easeInOut", "easeOutIn"};
static_assert(QEasingCurve::InQuad == 1 && QEasingCurve::OutInBounce == 40);

} // namespace

std::optional<QEasingCurve::Type> Tween::easingNamed(const QString& name) {
    if (name.compare(QLatin1String("linear"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("easeNone"), Qt::CaseInsensitive) == 0)
        return QEasingCurve::Linear;
    // The 1 skips Linear, which is 0. For "easeOutCubic" f is 1 and m is 1, giving 1 + 1 * 4 + 1 =
    // 6, OutCubic.
    for (std::size_t f = 0; f < kFamilies.size(); ++f)
        for (std::size_t m = 0; m < kModes.size(); ++m)
            if (name.compare(QLatin1String(kModes[m]) + QLatin1String(kFamilies[f]), Qt::CaseInsensitive) ==
                0)
                return static_cast<QEasingCurve::Type>(1 + f * kModes.size() + m);
    return std::nullopt;
}

} // namespace rt
