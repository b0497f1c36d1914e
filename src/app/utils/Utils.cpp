/*
 * Gathers stateless helpers for untyped values, random text and colours. Comparison and copying
 * are recursive: equals settles empty-like values first, then compares lists and records element
 * by element through itself, while clone_obj rebuilds lists and records and hands references to
 * cloneReference. The colour helpers work on plain numbers and pixels and share nothing with the
 * rest.
 */
#include "app/utils/Utils.h"

#include "app/utils/geom/GVector.h"
#include "runtime/core/ColorTransform.h"
#include "runtime/core/Matrix.h"
#include "runtime/core/Point.h"
#include "runtime/core/Record.h"
#include "runtime/core/Rect.h"

#include <QRandomGenerator>
#include <cmath>
#include <optional>

namespace velmora::utils {

namespace {

// None, false, 0, NaN and "": the values the loose comparison treats specially.
bool isFalsy(const rt::Value& v) {
    return v.isNone() || ((v.isBool() || v.isNumber() || v.isText()) && !v.toBool());
}

// Called when at least one side is falsy. None equals only none and NaN equals nothing, not even
// itself; otherwise both sides must be falsy, so 0 equals "" and false, but 0 does not equal 5.
bool looseEquals(const rt::Value& a, const rt::Value& b) {
    if (a.isNone() || b.isNone())
        return a.isNone() && b.isNone();
    const bool nan = (a.isNumber() && std::isnan(a.toNumber())) || (b.isNumber() && std::isnan(b.toNumber()));
    return !nan && isFalsy(a) && isFalsy(b);
}

enum class Kind { Text, Number, Boolean, Object };

// Lists, records, references and none all fall under Object, so equals still has to tell these
// apart after the kinds match.
Kind kindOf(const rt::Value& v) {
    if (v.isText())
        return Kind::Text;
    if (v.isNumber())
        return Kind::Number;
    if (v.isBool())
        return Kind::Boolean;
    return Kind::Object;
}

bool listsEqual(const rt::List& a, const rt::List& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!Utils::equals(a[i], b[i]))
            return false;
    return true;
}

bool recordsEqual(const rt::Record& a, const rt::Record& b) {
    for (const auto& [name, value] : a.fields())
        if (!Utils::equals(value, b.get(name)))
            return false;
    // The loop above visits only the names held by a, so a name that b alone holds has to be
    // caught here.
    for (const auto& field : b.fields())
        if (!a.has(field.first))
            return false;
    return true;
}

// Gives a reference to a new T copied from the one v refers to, or nothing when v does not refer
// to a T, so that the caller can try the next type.
template <class T> std::optional<rt::Value> copyIf(const rt::Value& v) {
    if (auto p = v.as<T>())
        return rt::Value::ref(std::make_shared<T>(*p));
    return std::nullopt;
}

// References to value types that can be cloned; anything else (a raster, a node) stays shared.
rt::Value cloneReference(const rt::Value& v) {
    for (auto copy : {copyIf<rt::Matrix>, copyIf<rt::Point>, copyIf<rt::Rect>, copyIf<rt::ColorTransform>,
                      copyIf<geom::GVector>})
        if (auto c = copy(v))
            return *c;
    return v;
}

const QString& randomAlphabet() {
    static const QString alphabet =
        QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXTZabcdefghiklmnopqrstuvwxyz");
    return alphabet;
}

} // namespace

Utils& Utils::instance() {
    static Utils utils;
    return utils;
}

QString Utils::formatNumber(int n) {
    return n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n);
}

// The order of the tests matters: falsy values go first because they may be equal across kinds, as
// 0 and "" are, which the kind test would refuse. A list against anything but a list is unequal,
// and what is neither a pair of lists nor a pair of records is left to the value's own comparison.
bool Utils::equals(const rt::Value& a, const rt::Value& b) {
    if (isFalsy(a) || isFalsy(b))
        return looseEquals(a, b);
    if (kindOf(a) != kindOf(b))
        return false;
    if (a.list() || b.list())
        return a.list() && b.list() && listsEqual(*a.list(), *b.list());
    if (a.record() && b.record())
        return recordsEqual(*a.record(), *b.record());
    return a == b;
}

rt::Value Utils::cloneObject(const rt::Value& source) {
    return source.deepCopy();
}

QString Utils::getRandom(int length) {
    const QString& alphabet = randomAlphabet();
    QString text;
    // A negative length reserves nothing and skips the loop, giving an empty text.
    text.reserve(std::max(length, 0));
    for (int i = 0; i < length; ++i)
        text += alphabet[QRandomGenerator::global()->bounded(static_cast<int>(alphabet.size()))];
    return text;
}

QString Utils::playerType() {
    return QStringLiteral("desktop");
}

std::array<double, 3> Utils::RGBtoHSV(double r, double g, double b) {
    r /= 255;
    g /= 255;
    b /= 255;
    double x = r >= g ? r : g;
    if (b > x)
        x = b;
    double y = r <= g ? r : g;
    if (b < y)
        y = b;
    const double c = x - y;
    const double s = x == 0 ? 0 : c / x;
    // No saturation means a grey, where c is 0 and the hue formula would divide by it; hue is then
    // given as 0.
    if (s == 0)
        return {0, 0, x};
    // The largest component picks the sector, and the other two give the offset within it. For
    // 255, 0, 51 red leads: (0 - 0.2) / 1 = -0.2, times 60 is -12, and adding 360 gives 348.
    double h = r == x ? (g - b) / c : g == x ? 2 + (b - r) / c : 4 + (r - g) / c;
    h *= 60;
    if (h < 0)
        h += 360;
    return {h, s, x};
}

unsigned Utils::averageColor(const QImage& picture) {
    // Widened before multiplying, so the pixel count of a large picture is not limited to the
    // range of int.
    const qsizetype count = qsizetype(picture.width()) * picture.height();
    if (count == 0)
        return 0;
    const QImage plain = picture.convertToFormat(QImage::Format_ARGB32);
    double red = 0, green = 0, blue = 0;
    for (int x = 0; x < plain.width(); ++x)
        for (int y = 0; y < plain.height(); ++y) {
            const QRgb p = plain.pixel(x, y);
            red += qRed(p);
            green += qGreen(p);
            blue += qBlue(p);
        }
    // The cast drops the fraction: a red sum of 255 over two pixels is 127.5 and gives 127.
    // Opacity carries no weight in the mean.
    const auto mean = [count](double sum) { return static_cast<unsigned>(sum / count); };
    return mean(red) << 16 | mean(green) << 8 | mean(blue);
}

// Unlike cloneObject, this also copies the referenced value types known to cloneReference, at any
// depth of nested lists and records.
rt::Value Utils::clone_obj(const rt::Value& object) const {
    if (auto list = object.list()) {
        rt::List copy;
        copy.reserve(list->size());
        for (const auto& item : *list)
            copy.push_back(clone_obj(item));
        return copy;
    }
    if (auto record = object.record()) {
        rt::Record copy;
        for (const auto& [name, value] : record->fields())
            copy.set(name, clone_obj(value));
        return copy;
    }
    return object.isRef() ? cloneReference(object) : object;
}

} // namespace velmora::utils
