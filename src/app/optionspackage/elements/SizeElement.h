#pragma once

#include "app/optionspackage/elements/SliderElement.h"

namespace velmora::optionspackage::elements {

// The slider of the active tool class's stroke size ("size_el_cl"), sending "updateSize".
class SizeElement : public SliderElement {
public:
    static inline const QString NAME = QStringLiteral("size_el_cl");
    static inline const QString UPDATE = QStringLiteral("updateSize");

    static std::shared_ptr<SizeElement> create() {
        std::shared_ptr<SizeElement> element(new SizeElement());
        element->build();
        return element;
    }

private:
    SizeElement() : SliderElement({QStringLiteral("size"), UPDATE, true}) { setName(NAME); }
};

} // namespace velmora::optionspackage::elements
