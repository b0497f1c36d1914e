#pragma once

#include "app/AppMenus.h"
#include "app/LibraryFlow.h"
#include "app/DocumentContainer.h"
#include "app/IVelmora.h"
#include "app/controller/DrawingSurface.h"
#include "app/controller/PickerLists.h"
#include "app/controller/PickerSwitch.h"
#include "app/controller/SavePublishFlow.h"
#include "app/controller/ScreenFit.h"
#include "app/history/Painting.h"
#include "app/history/PictureJournal.h"
#include "app/documentrenderer/Renderer.h"
#include "app/events/EventNames.h"
#include "app/layers/bitmaplayer/BitmapLayer.h"
#include "app/layers/vectorlayer/VectorLayer.h"
#include "app/userinterface/SharePanel.h"
#include "app/utils/StatusAnimation.h"
#include "app/utils/configreader/loaders/XMLLoader.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Listener.h"
#include "runtime/events/Subscriptions.h"
#include "runtime/time/ScheduledCall.h"
#include "runtime/time/TweenToken.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace art {
class StartPicture;
}

namespace rt {
class Stage;
}

namespace velmora::userinterface {
class UI;
namespace dialogs {
class UIDialog;
}
} // namespace velmora::userinterface

namespace velmora {

// The application's root display node and its one controller. The parts it builds are its
// descendants, so the requests they raise with bubbling set arrive at its own listeners.
//
// Start-up chain, on the runtime's virtual clock:
//  1. make(): start picture 1; a 100 ms one-shot shows start picture 2 and calls startApplication().
//  2. startApplication(): the application clock resumes and `instance` is set, the library sweeps
//     what a kill left halfway and the journal is read; init() runs at once
//     when the node is on the stage, otherwise as soon as it is placed there.
//  3. init(): the stage is set up and listened to, the interface is fitted to the screen, the
//     renderer is built and "config.xml" is requested.
//  4. Configuration "ready": "tools.xml" is requested.
//  5. Tools "ready": its "config" branch is merged into the configuration's; the language is chosen
//     stored in the settings, else from the device ("ru", "ua" and "uk" give Russian, any other
//     code English) and loaded.
//  6. "translator_ready": create() runs 100 ms later, once every listener of that event has run.
//  7. create(): document size, the document container with the bitmap layer, drawing input from the
//     layer container, the brush, tool and material lists, the handlers, the pencil, a second fit,
//     the journal's painting, then the choices kept from the last run.
// A load that fails stops the chain where it is, silently, with start picture 2 on screen.
class Velmora : public rt::Sprite, public IVelmora {
public:
    enum class Phase { StartPicture1, StartPicture2, Workspace };
    using StoragePtr = utils::configreader::datalayer::StoragePtr;
    using StorageList = utils::configreader::datalayer::StorageList;

    static constexpr std::int64_t kStepDelayMs = 100;
    // How long a start that cannot go on shows why before the application ends.
    static constexpr std::int64_t kProblemShownMs = 5000;
    static constexpr double kMaxDocumentWidth = 2000;
    // What one press of [ or ] changes the active tool's size by.
    static constexpr double kSizeStep = 0.05;

    // Requests that bubble up to the controller.
    static inline const QString& UPDATE_COLOR = events::EventNames::UPDATE_COLOR;
    static inline const QString& DOCUMENT_RESIZE_REQUEST = events::EventNames::DOCUMENT_RESIZE_REQUEST;
    static inline const QString& EXPORT_VELMORA = events::EventNames::EXPORT_VELMORA;
    static inline const QString& SHOW_MAIN_MODE = events::EventNames::SHOW_MAIN_MODE;
    static inline const QString& TOGGLE_SHARE = events::EventNames::TOGGLE_SHARE;
    static inline const QString& SET_LANGUAGE = events::EventNames::SET_LANGUAGE;
    static inline const QString& CLEAR_DOCUMENT = events::EventNames::CLEAR_DOCUMENT;
    static inline const QString& SAVE_VELMORA = events::EventNames::SAVE_VELMORA;
    static inline const QString& SHARE_MASTERPIECE = events::EventNames::SHARE_MASTERPIECE;
    static inline const QString& CANCEL_DOCUMENT_SAVE = events::EventNames::CANCEL_DOCUMENT_SAVE;
    static inline const QString& OK_DOCUMENT_SAVE = events::EventNames::OK_DOCUMENT_SAVE;
    static inline const QString& RETRY_DOCUMENT_SAVE = events::EventNames::RETRY_DOCUMENT_SAVE;
    // The touch name of the mouse or primary pointer.
    static inline const QString POINTER = QStringLiteral("g");

    // Builds the controller on start picture 1; the chain then goes on by itself.
    static std::shared_ptr<Velmora> make();
    ~Velmora() override;

    // The running controller (set by startApplication), or null.
    static std::shared_ptr<Velmora> instance() { return instance_.lock(); }
    // For tests: forgets the running controller.
    static void resetInstance() { instance_.reset(); }
    // Whether a change of the picture may go ahead: it always may.
    static bool askForChanges() { return true; }
    // The language loaded at start-up for a device language code: "ru" for "ru", "ua" and "uk", else "en".
    static QString startLanguage(const QString& deviceLanguage);

    rt::EventDispatcher& events() override { return *this; }
    StoragePtr config() const override;
    const StageSize& size() const override { return stage_size_; }
    void setSize(const StageSize& size) { stage_size_ = size; }
    const rt::Rect& documentSize() const override { return document_size_; }
    // Stores the document rectangle, then raises "document_resize".
    void setDocumentSize(const rt::Rect& rect);
    std::shared_ptr<layers::ILayer> activeLayer() const override;
    tools::ToolClass* activeToolClass() const override { return active_tool_class_; }
    StoragePtr activeMaterial() const override;
    void setActiveMaterial(StoragePtr material) { active_material_tool_ = std::move(material); }
    // The chosen brush entry; before a choice the first brush; null when the configuration has none.
    StoragePtr activeBrush() const;
    void setActiveBrush(StoragePtr brush) { active_brush_tool_ = std::move(brush); }
    // The active colour, 0xRRGGBB.
    unsigned activeColor() const { return color_; }
    tools::IDrawingSurface& drawingSurface() override { return surface_; }
    rt::Stage* documentStage() const override { return stage(); }
    documentrenderer::IRenderer& renderer() override { return *activeRenderer_; }
    std::shared_ptr<tools::ITool> getToolById(const QString& toolId, const rt::Record& data) override;
    std::shared_ptr<layers::ILayer> requestLayer(const QString& type, bool doNotInsist = false) override;
    // Builds "TextToolField" and "ImageSprite" (on layer when it is a vector layer, else on the
    // painting's vector layer).
    rt::DisplayObjectPtr createVectorObject(layers::ILayer* layer, const rt::Record& data,
                                            bool silently = false) override;
    // Nothing opens the erase-all confirmation, so there is never one to close.
    void clear() override {}
    void selectToolById(const QString& toolId) override;

    // A brush chosen in the picker: it becomes the active brush, the eraser stays selected if it
    // was (with the new tip), otherwise the brush is selected; both pickers end closed.
    void chooseBrush(StoragePtr brush);
    // A material chosen in the picker: it becomes the active material and the material tool is
    // selected; both pickers end closed.
    void chooseMaterial(StoragePtr material);
    // Which picker is open, and in which use.
    const controller::PickerSwitch& pickers() const { return pickers_; }
    // The open picker nodes.
    const controller::PickerLists& pickerLists() const { return pickerLists_; }

    // Starts a stroke of the active tool type for touchName ("g" for the pointer, else a touch id
    // as text) at its position on the drawing surface, unless the history is positioned in the past,
    // a refusal says no, a text is being typed with the text tool active, or askForChanges says no.
    // The tool is fed that touch's or the pointer's moves and lives until the release; null when
    // none started.
    std::shared_ptr<tools::ITool> startTool(const QString& touchName = POINTER);
    // Adds a reason to refuse a stroke: the navigate button being held, a text field being edited.
    void addStartRefusal(std::function<bool()> refuses) { startRefusals_.push_back(std::move(refuses)); }
    // The last position of each touch that began on the canvas and has not ended, in document units.
    const std::map<int, rt::Point>& touchPoints() const { return touchPointsHash_; }

    // The brush, tool and material entries of the configuration in file order; empty before create().
    const StorageList& brushes() const { return brushes_; }
    const StorageList& tools() const { return tools_; }
    const StorageList& materials() const { return materials_; }

    // Workspace mode position: 1 at start, 0 with the workspace shown, -1 after "export_velmora".
    double workspacePosition() const { return workspace_pos_; }
    void setWorkspacePosition(double position) { workspace_pos_ = position; }
    // Share mode position: 0 off, 1 on.
    double sharePosition() const { return share_pos_; }
    // Also fades the share panel in or out with it.
    void setSharePosition(double position);
    bool shareMode() const { return share_mode_; }
    // Animates sharePosition to 1 (on) or 0 (off) over 0.42 s when the mode changes.
    void setShareMode(bool on);
    // Animates workspacePosition to 0 over 0.5 s.
    void showWorkspace();

    // Step 2 of the chain; make() schedules it.
    void startApplication();
    // Step 7 of the chain: builds the workspace; nothing happens off the stage.
    void create();

    // The painting on the canvas, made current as the application starts.
    history::Painting& painting() const { return *painting_; }

    // What "New" does, and how anything that brings a painting of its own starts: the painting on
    // the canvas goes into the library when it has strokes, and a fresh one starts, journalled.
    void startFreshPainting();
    // Puts the painting on the canvas into the library and brings document id back onto it, as it
    // was with its whole history; false (the canvas as it was) when id could not be brought back.
    bool openPainting(const QString& id);
    // A new library document of the painting on the canvas, which stays there; none when it has no
    // strokes or could not be kept.
    std::optional<QString> copyWorkingPainting();
    // The painting on the canvas goes without a trace, and a fresh one starts.
    void eraseWorkingPainting();

    // The workspace and the one layer, built by create(); null before.
    const DocumentContainerPtr& documentContainer() const { return documentContainer_; }
    const layers::bitmaplayer::BitmapLayerPtr& bitmapLayer() const { return bitmapLayer_; }
    // The layer of placed pictures, above the bitmap layer; null before the workspace.
    const layers::vectorlayer::VectorLayerPtr& vectorLayer() const { return vectorLayer_; }
    // What keeps the placed pictures; null before the workspace.
    history::PictureJournal* pictureJournal() const { return pictureJournal_.get(); }
    // An info dialog with the caption of the language key, its %1 replaced by argument.
    void showNotice(const QString& key, const QString& argument = {});

    Phase phase() const { return phase_; }
    // The document's reduction for screens wider than 2000 pixels; 1 until create().
    double docScale() const { return doc_scale_; }
    // The last screen fit.
    const controller::ScreenFit& screenFit() const { return fit_; }
    // Saving to a file and publishing (lastSavedData, the save dialog, the uploader); null before create().
    controller::SavePublishFlow* savePublish() const { return savePublish_.get(); }
    // Whether the rate prompt was shown in this run, or waits for the save's notice to go.
    bool userAsked() const { return user_asked_; }

    // Adds the tweenable "workspacePosition" and "sharePosition" to the node's own properties.
    std::optional<double> numericProperty(const QString& name) const override;
    bool setNumericProperty(const QString& name, double value) override;

protected:
    Velmora();

private:
    using Handler = void (Velmora::*)(rt::Event&);

    void showStartPicture(int number);
    void layoutStartPicture();
    void onPlacedOnStage();
    void init();
    void setUpStage(rt::Stage& stage);
    void listenToStage(rt::Stage& stage);
    void loadConfiguration();
    void onConfigurationReady();
    void onToolsReady();
    static QString storedOrDeviceLanguage();
    void mergeTools();
    void onTranslatorReady();
    void buildMenus();
    void readLists();
    void restorePainting();
    // Moves (or copies) the painting on the canvas into a new library document.
    std::optional<QString> keepWorkingPainting(bool copy);
    // Moves the painting on the canvas into the library when it has strokes; false, the canvas
    // reloaded as it was, when it could not be kept.
    bool putAwayWorkingPainting();
    // Empties the canvas and its history, then loads what the journal's place holds.
    void reloadWorkingPainting();
    void failStart(const QString& file);
    void drawMaterialThumbnails();
    void routeInput();
    void registerHandlers();

    void fitToScreen();
    void updateKeyboardShift();
    double keyboardShift() const;
    void onFocusNotification(rt::Event& event);
    void tweenPosition(const QString& property, double to, double seconds);
    // Shows the rate prompt once per run when the counters allow; an answer at exit ends the
    // application, one after a save returns to the workspace.
    bool askUser(bool atExit);
    void showRatePrompt(bool atExit);

    StoragePtr toolEntry(const QString& toolId) const;
    static StoragePtr chosenOrFirst(const StoragePtr& chosen, const StorageList& entries);
    void selectTool(const utils::configreader::datalayer::IStorage& entry);
    void storeColor();
    void followPickers();
    void updatePanelsAside(const std::shared_ptr<rt::InteractiveObject>& focus);
    bool refusesStart() const;
    bool selectionActive() const;
    static bool navigateHeld();
    bool editingText() const;
    rt::Point toDocument(rt::Point stagePosition) const;
    // In document units: the last stored position of a touch, else the pointer's position.
    rt::Point positionOf(int touch) const;
    // Ends the live tool of a touch, -1 for the pointer.
    void endTool(int touch);
    bool insideDocument(rt::Point position) const;
    void onTouchBegin(rt::Event& event);
    void onTouchMove(rt::Event& event);
    void onTouchEnd(rt::Event& event);
    void onPointerPress(rt::Event& event);
    void onPointerMove(rt::Event& event);
    void onPointerRelease(rt::Event& event);
    void onKeyDown(rt::Event& event);
    void onControlKey(unsigned keyCode, bool shift);
    void onPlainKey(unsigned keyCode);
    void pressButton(const QString& name);
    void closeOpenPart();
    void stepSize(double step);
    // Keeps the tool, colour, tip, material and each tool's size and intensity for the next start;
    // nothing is kept before the workspace is built, so the start-up's own choices are not.
    void saveChoices() const;
    void restoreChoices();
    void togglePlayback();

    void onUpdateColor(rt::Event& event);
    void onDocumentResizeRequest(rt::Event& event);
    void onExportVelmora(rt::Event& event);
    void onShowMainMode(rt::Event& event);
    void onToggleShare(rt::Event& event);
    void onSetLanguage(rt::Event& event);
    void onClearDocument(rt::Event& event);
    void onSelectTool(rt::Event& event);
    // The vector layer's view of the application: the source dialog, the selection tool, permission
    // and translations.
    layers::vectorlayer::VectorContext vectorContext();
    void onSaveVelmora(rt::Event& event);
    void onShareMasterpiece(rt::Event& event);
    void onShareVideo(rt::Event& event);
    void onCloseDocumentSave(rt::Event& event);
    void onRetryDocumentSave(rt::Event& event);
    void buildSaveAndShare();
    void onShowLanguageDialog(rt::Event& event);
    void onAskUser(rt::Event& event);
    void onExiting(rt::Event& event);

    static inline std::weak_ptr<Velmora> instance_;

    rt::Rect document_size_;
    // What the tools draw on; declared before the painting and the live tools, which hold it until they go.
    controller::DrawingSurface surface_{*this};
    std::shared_ptr<history::Painting> painting_ = std::make_shared<history::Painting>();
    StorageList brushes_, tools_, materials_;
    std::unique_ptr<utils::configreader::loaders::XMLLoader> config_loader_;
    std::unique_ptr<utils::configreader::loaders::XMLLoader> tools_loader_;
    std::unique_ptr<documentrenderer::Renderer> activeRenderer_;
    StoragePtr active_brush_tool_, active_material_tool_;
    unsigned color_ = 0;
    double workspace_pos_ = 1;
    double share_pos_ = 0;
    bool share_mode_ = false;
    double doc_scale_ = 1;
    bool user_asked_ = false;
    StageSize stage_size_;
    DocumentContainerPtr documentContainer_;
    layers::bitmaplayer::BitmapLayerPtr bitmapLayer_;
    layers::vectorlayer::VectorLayerPtr vectorLayer_;
    std::unique_ptr<history::PictureJournal> pictureJournal_;
    // The dialog manager above the workspace, built by create(), and the open language dialog.
    std::shared_ptr<userinterface::UI> ui_;
    std::weak_ptr<userinterface::dialogs::UIDialog> languageDialog_;
    // The menu with its pages above the rest.
    std::unique_ptr<AppMenus> menus_;
    // The library screen while it is open.
    std::unique_ptr<LibraryFlow> library_;
    // The save-information dialog opened before a file save, and its OK.
    std::weak_ptr<userinterface::dialogs::UIDialog> saveInfoDialog_;
    rt::Listener saveInfoOk_;
    userinterface::SharePanelPtr sharePanel_;
    std::unique_ptr<controller::SavePublishFlow> savePublish_;
    tools::ToolClass* active_tool_class_ = nullptr;
    controller::PickerSwitch pickers_;
    controller::PickerLists pickerLists_;
    std::map<int, rt::Point> touchPointsHash_;
    // The tools drawing now, by touch id (-1 for the pointer), so that a move finds its tool without
    // writing its id as text; each goes when its touch or the pointer is released.
    std::map<int, std::shared_ptr<tools::ITool>> liveTools_;
    std::vector<std::function<bool()>> startRefusals_;
    controller::ScreenFit fit_;
    Phase phase_ = Phase::StartPicture1;
    std::shared_ptr<art::StartPicture> startPicture_;
    std::shared_ptr<utils::StatusAnimation> statusAnimation_;
    rt::ScheduledCall step_;
    rt::ScheduledCall endAfterProblem_;
    // Last: listeners go before the state their handlers touch.
    rt::Listener placement_;
    rt::Listener translatorReady_;
    rt::Listener translatorFailed_;
    rt::Listener statusHidden_;
    // The running tween of each tweened property; dropping one ends it.
    std::map<QString, rt::TweenToken> tweens_;
    rt::Subscriptions subscriptions_;
};

using VelmoraPtr = std::shared_ptr<Velmora>;

} // namespace velmora
