/*
 * Lets the pointer pass through the clip and ties one descendant label to a translation key;
 * without a label of that name nothing is bound.
 */
#include "app/utils/CaptionClip.h"

#include "app/utils/Translator.h"
#include "runtime/display/NodePath.h"

namespace velmora::utils {

CaptionClip::CaptionClip() {
    setMouseEnabled(false);
    setMouseChildren(false);
}

void CaptionClip::bindCaption(const QString& name, const QString& key) {
    if (const auto label = rt::NodePath::findDescendant(*this, name))
        Translator::instance().subscribe(label, key);
}

} // namespace velmora::utils
