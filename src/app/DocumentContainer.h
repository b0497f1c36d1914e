#pragma once

#include "app/DocumentContainerBackground.h"
#include "app/LayerContainer.h"
#include "app/VideoExportFlow.h"
#include "app/controller/ScreenFit.h"
#include "app/events/EventNames.h"
#include "app/export/GalleryWriter.h"
#include "app/userinterface/BottomToolset.h"
#include "app/userinterface/ContainerShadow.h"
#include "app/userinterface/NavigateController.h"
#include "app/userinterface/OptionsToolset.h"
#include "app/utils/PointerDrag.h"
#include "app/utils/ZoomGesture.h"
#include "runtime/core/Point.h"
#include "runtime/core/Rect.h"
#include "runtime/core/Value.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Listener.h"
#include "runtime/events/Subscriptions.h"
#include "runtime/time/TweenToken.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace rt {
class Raster;
class TouchEvent;
} // namespace rt

namespace velmora {

class IVelmora;

// The workspace's main node: it holds the layer container and the shared overlay on top, lays them
// out for the workspace size, fades the canvas in at start, keeps the canvas at its fit scale, pans
// it by touch and shows a colour preview while a colour is being chosen. The background, navigate
// button, options panel and bottom toolbar take their places here as they are built.
//
// Panning, in the container's units:
//  1. A qualifying touch begins on the layer container (see setPanPermission): it becomes the
//     panning finger. A second touch while one pans ends the pan, leaving two fingers to the pinch.
//  2. Each move of that finger only records the velocity: its move since the previous event.
//  3. The per-frame callback moves the canvas by the velocity through the springy edges, then
//     decays the velocity; the finger lifting ends the pan and the canvas coasts.
//  4. The springy edges take back a third of any overshoot per frame, so a pan is never stopped
//     outright and the canvas springs back once let go. The callback unregisters itself after a
//     frame that moved the canvas by less than kRestMove, so an idle workspace costs nothing.
class DocumentContainer : public rt::Sprite {
public:
    // Controller units below the document kept for the toolbar.
    static constexpr double kBottomBand = controller::ScreenFit::kBottomBand;
    // The bottom toolbar's origin above the workspace's foot.
    static constexpr double kToolbarRise = userinterface::BottomToolset::kRise;
    // The options panel's y when fully open.
    static constexpr double kOptionsOpenY = 35;
    // Below this optionsOffset the options panel is hidden.
    static constexpr double kOptionsShownFrom = 0.05;
    // The options panel's height: an open panel pushes the document area down by this much.
    static constexpr double kOptionsHeight = 150;
    // Part of an overshoot past an edge taken back per frame.
    static constexpr double kSpringBack = 1.0 / 3;
    static constexpr double kSpeedDecay = 0.9;
    // A velocity component below this in magnitude stops.
    static constexpr double kSpeedFloor = 0.05;
    // A frame moving the canvas less than this (x and y moves summed) ends the per-frame work.
    static constexpr double kRestMove = 0.01;

    static inline const QString& TOGGLE_OPTIONS = events::EventNames::TOGGLE_OPTIONS;
    static inline const QString& TOGGLE_TOOLS = events::EventNames::TOGGLE_TOOLS;
    static inline const QString& CLEAR_DOCUMENT = events::EventNames::CLEAR_DOCUMENT;
    static inline const QString& CHANGING_COLOR = events::EventNames::CHANGING_COLOR;
    static inline const QString& COLOR_CHANGED = events::EventNames::COLOR_CHANGED;

    // Whether a touch beginning on the canvas may pan it.
    using PanPermission = std::function<bool()>;
    // Builds a colour preview; called the first time a colour is being chosen.
    using PreviewFactory = std::function<rt::DisplayObjectPtr()>;

    // Builds the container for owner, which must outlive it, and makes it the active one. The
    // canvas starts transparent and fades in over 0.5 s after 0.5 s.
    static std::shared_ptr<DocumentContainer> create(IVelmora& owner);

    // The overlay on top of the active container, where other parts put floating pieces; null
    // when no container is alive.
    static rt::SpritePtr sharedArea();

    const LayerContainerPtr& layerContainer() const { return layer_container_; }
    // The tiled paper at the bottom, which moves down with the options panel.
    const DocumentContainerBackgroundPtr& background() const { return bg_; }
    const userinterface::OptionsToolsetPtr& optionsToolset() const { return optionsToolset_; }
    const userinterface::BottomToolsetPtr& bottomToolset() const { return bottomToolset_; }
    // The workspace in controller units: (0, 0, width, height) of the controller's size.
    const rt::Rect& size() const { return container_size_; }

    // The fit scale, also the lowest zoom.
    double contentScale() const { return content_scale_; }
    // Sets the fit scale and the canvas's scale to it, leaving its position to the springy edges.
    void setScale(double scale);

    // Canvas fade, 0 to 1: the canvas's opacity is 1 - offset.
    double offset() const { return offset_value_; }
    void setOffset(double offset);
    // Bottom toolbar slide: 0 shown, 1 hidden.
    double toolsOffset() const { return tools_offset_; }
    void setToolsOffset(double offset);
    // Options panel slide: 0 hidden, 1 shown; moves the document area down with it.
    double optionsOffset() const { return options_offset_; }
    void setOptionsOffset(double offset);
    // Whether the options panel is open or opening, the bottom toolbar shown or showing.
    bool optionsOn() const { return options_on_; }
    bool toolsOn() const { return tools_on_; }
    // Opens the video export's panel over the workspace, in place of one left from before.
    void exportVideo();

    // Whether a finger pans the canvas, which one (-1 for none), and the velocity per frame.
    bool isMoving() const { return isMoving_; }
    int layerTouchName() const { return layerTouchName_; }
    rt::Point speed() const { return speed_; }

    // Installs the rule deciding whether a touch pans: the selection tool is active or the
    // navigate button is held. Until one is installed no touch pans.
    void setPanPermission(PanPermission permission) { panPermission_ = std::move(permission); }
    // Installs what builds the colour preview; without one, colour events show nothing.
    void setPreviewFactory(PreviewFactory factory) { previewFactory_ = std::move(factory); }
    // The colour preview, or null before the first colour choice.
    const rt::DisplayObjectPtr& colorExample() const { return colorExample_; }

    // Destroys every layer among the layer container's children.
    void clear();

    // Export: the whole document rendered for saving at document coordinates times scale, with
    // or without the frame (see export_::ComposedPicture); null when the raster cannot be made.
    std::shared_ptr<rt::Raster> getBitmap(bool withFrame = false, double scale = 1) const;
    // getBitmap at scale 1 as baseline JPEG bytes at quality 0 to 100; none on any failure.
    std::optional<QByteArray> getJPEG(int quality = 92, bool withFrame = false) const;
    // The painting version at the last successful gallery save; empty before one.
    const QString& currentVersion() const { return currentVersion_; }

    // Zoom and navigation. The canvas zooms by pinch while the active tool is the selection tool
    // or the navigate button is held, and by the wheel with any tool, about the fingers' midpoint
    // (or the pointer) and between the fit scale and kMaxZoom; the springy edges then bring it
    // back within bounds. A finger holding the navigate button turns pinching on until it lifts,
    // and dragging it moves the button within the document area, kNavigateMargin from its edges.
    static constexpr double kMaxZoom = 5;
    static constexpr double kNavigateMargin = 50;
    static constexpr double kWheelSteps = 20;
    // true watches the canvas for pinches, false stops watching.
    void setEnableZoom(bool enable);
    bool zoomEnabled() const { return zoomController_ != nullptr; }
    // The navigate button's place as fractions 0 to 1 of its free area.
    rt::Point navigatePosition() const { return navigate_position_; }
    // Scales the canvas by f about a point of the layer container, within the zoom limits.
    void scaleCanvas(double f, rt::Point about);

    // Adds the tweenable "offset", "toolsOffset" and "optionsOffset".
    std::optional<double> numericProperty(const QString& name) const override;
    bool setNumericProperty(const QString& name, double value) override;

protected:
    explicit DocumentContainer(IVelmora& owner);

private:
    using Handler = void (DocumentContainer::*)(rt::Event&);

    // Where the panning finger was and where the canvas stood then.
    struct TouchState {
        rt::Point point;
        rt::Point canvas;
    };

    void build();
    void onStageResize(rt::Event& event);
    void updateSize();
    void onDocumentResize(rt::Event& event);
    void layout();
    // The workspace above the bottom band, in controller units.
    rt::Rect documentArea() const;
    // Where the canvas rests at its fit scale: the document area less the fitted canvas's margin
    // on both axes, centred; the springy edges hold the canvas to it.
    rt::Rect fitBox() const;
    void updateDocumentPosition();
    void tweenTo(const QString& property, double to, double seconds, double delay = 0);

    void onAddedToStage(rt::Event& event);
    void onToggleOptions(rt::Event& event);
    void onToggleTools(rt::Event& event);
    void onClearDocument(rt::Event& event);
    void onChangingColor(rt::Event& event);
    void onColorChanged(rt::Event& event);
    void onUpdateMachineState(rt::Event& event);
    void onSaveDocument(rt::Event& event);
    void closeOptions();

    void onLayerTouchBegin(rt::Event& event);
    void onZoom(rt::Event& event);
    void onWheel(rt::Event& event);
    void onNavigateTouchBegin(rt::Event& event);
    void dragNavigate(rt::Point stage);
    void releaseNavigate();
    void placeNavigate();
    // A pinch step ends the pan's motion; the panning finger stays recorded until it lifts.
    void stopPanMotion();
    void onStageTouchMove(rt::Event& event);
    void onStageTouchEnd(rt::Event& event);
    void beginPan(const rt::TouchEvent& touch);
    void endPan();
    rt::Point touchPoint(const rt::TouchEvent& touch) const;
    TouchState touchState(const rt::TouchEvent& touch) const;

    void registerFrameCallback();
    void onFrame(rt::Event& event);
    // Places the canvas at the wanted point as the springy edges allow; a move below kRestMove
    // ends the per-frame work.
    void placeCanvas(rt::Point wanted);
    rt::Point canvasPosition() const;
    // The document's size on the workspace at the canvas's scale.
    double documentWidth() const;
    double documentHeight() const;

    static inline std::weak_ptr<DocumentContainer> active_instance_;

    IVelmora& owner_;
    DocumentContainerBackgroundPtr bg_;
    userinterface::ContainerShadowPtr shadow_;
    LayerContainerPtr layer_container_;
    userinterface::OptionsToolsetPtr optionsToolset_;
    userinterface::BottomToolsetPtr bottomToolset_;
    rt::SpritePtr shared_area_;
    rt::Rect container_size_;
    double offset_value_ = 0;
    double tools_offset_ = 0;
    double options_offset_ = 0;
    bool options_on_ = false;
    bool tools_on_ = true;
    double content_scale_ = 1;
    bool isMoving_ = false;
    int layerTouchName_ = -1;
    std::optional<TouchState> touchBeginState_;
    rt::Point speed_;
    rt::DisplayObjectPtr colorExample_;
    PanPermission panPermission_;
    PreviewFactory previewFactory_;
    userinterface::NavigateControllerPtr navigate_;
    rt::Point navigate_position_{0.025, 0.025};
    // Where the holding finger took the navigate button, in the button's space.
    rt::Point navigateGrab_;
    utils::PointerDrag navigateDrag_;
    std::unique_ptr<utils::ZoomGesture> zoomController_;
    QString currentVersion_;
    // The placed pictures' records at the last save.
    rt::Value savedPictures_{rt::List{}};
    export_::GalleryWriter gallery_;
    // The time-lapse export's panel and the export it runs, while either is wanted.
    std::unique_ptr<VideoExportFlow> videoExport_;
    // Last: listeners go before the state their handlers touch.
    rt::Listener placement_;
    rt::Listener frame_;
    rt::Listener stageMove_;
    rt::Listener stageEnd_;
    rt::Listener zoomListener_;
    // The running tween of each tweened property; dropping one ends it.
    std::map<QString, rt::TweenToken> tweens_;
    rt::Subscriptions subscriptions_;
};

using DocumentContainerPtr = std::shared_ptr<DocumentContainer>;

} // namespace velmora
