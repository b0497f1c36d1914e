#pragma once

#include "app/optionspackage/elements/SliderElement.h"

namespace velmora::optionspackage::elements {

// The slider of the active tool class's stroke intensity ("alpha_el_cl"), sending "updateIntensity".
class IntensityElement : public SliderElement {
public:
    static inline const QString NAME = QStringLiteral("alpha_el_cl");
    static inline const QString UPDATE = QStringLiteral("updateIntensity");

    static std::shared_ptr<IntensityElement> create() {
        std::shared_ptr<IntensityElement> element(new IntensityElement());
        element->build();
        return element;
    }

private:
    IntensityElement() : SliderElement({QStringLiteral("intensity"), UPDATE, false}) { setName(NAME); }
};

} // namespace velmora::optionspackage::elements
