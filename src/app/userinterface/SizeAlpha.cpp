#include "app/userinterface/SizeAlpha.h"

namespace velmora::userinterface {

std::shared_ptr<SizeAlpha> SizeAlpha::create() {
    std::shared_ptr<SizeAlpha> group(new SizeAlpha());
    group->build();
    return group;
}

void SizeAlpha::build() {
    setName(QStringLiteral("size_alpha_params_cl"));
    for (const QString& type : {SCROLL_START, SCROLL_COMPLETE})
        subscriptions_.on(*this, type, [](rt::Event& e) { e.stopPropagation(); });
}

} // namespace velmora::userinterface
