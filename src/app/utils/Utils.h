#pragma once

#include "app/utils/IUtils.h"

#include <QImage>
#include <array>
#include <type_traits>

namespace velmora::utils {

// Small operations shared across the application. All class-wide, except the IUtils contract reached
// through instance().
class Utils : public IUtils {
public:
    // The one Utils object, made on first use.
    static Utils& instance();

    // Whether the type Class (or any of its bases) implements the contract Interface.
    template <class Class, class Interface> static constexpr bool implementsInterface() {
        return std::is_base_of_v<Interface, Class>;
    }
    // The same for an object whose type is known only at run time.
    template <class Interface, class T> static bool implementsInterface(const T* object) {
        return dynamic_cast<const Interface*>(object) != nullptr;
    }
    // A whole number as text with a leading "0" below 10: "07", "12".
    static QString formatNumber(int n);
    // Deep equality of untyped values, with the loose rules for none, false, 0 and "".
    static bool equals(const rt::Value& a, const rt::Value& b);
    // An independent deep copy of lists and records; references stay shared.
    static rt::Value cloneObject(const rt::Value& source);
    // `length` random characters of a 61-character alphabet (no "Y" or "j"; "T" twice as likely).
    static QString getRandom(int length);
    // "desktop": this runtime is always a standalone player.
    static QString playerType();
    // Hue in degrees [0, 360), saturation and value in [0, 1] from components 0 to 255.
    static std::array<double, 3> RGBtoHSV(double r, double g, double b);
    // The mean colour of a picture as 0xRRGGBB (unpremultiplied, each mean truncated); 0 when empty.
    static unsigned averageColor(const QImage& picture);

    QString getRandomString(int length) const override { return getRandom(length); }
    rt::Value getObjectClone(const rt::Value& object) const override { return cloneObject(object); }
    rt::Value clone_obj(const rt::Value& object) const override;

private:
    Utils() = default;
};

} // namespace velmora::utils
