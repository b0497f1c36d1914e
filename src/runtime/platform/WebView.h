#pragma once

#include "runtime/core/Provider.h"

#include <QRect>
#include <QString>

namespace rt {

// An embedded web page over the stage. This build has no web engine: showing does nothing and the
// view never counts as shown. Get one with Provider<WebView>::make().
class WebView {
public:
    virtual ~WebView() = default;
    // What Provider gives when nothing is installed: the view of this build.
    static std::shared_ptr<WebView> fallback() { return std::make_shared<WebView>(); }

    // True when the platform has a web engine.
    virtual bool isAvailable() const { return false; }
    // Shows the view over the stage area viewport (stage pixels); false when it cannot be shown.
    virtual bool show(const QRect& viewport) {
        viewport_ = viewport;
        return false;
    }
    // Takes the view off the screen.
    virtual void hide() {}
    // True while the view is on screen.
    virtual bool showing() const { return false; }
    // The area last asked for.
    const QRect& viewport() const { return viewport_; }
    // Loads address into the view; ignored when there is no view.
    virtual void load(const QString& address) { static_cast<void>(address); }

protected:
    QRect viewport_;
};

} // namespace rt
