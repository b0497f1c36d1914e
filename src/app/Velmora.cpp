#include "app/Velmora.h"

#include "app/utils/PictureResources.h"
#include "art/PickerArt.h"

#include "app/tools/ToolRegistry.h"
#include "app/controller/SourceDialog.h"
#include "app/layers/vectorlayer/ImageSprite.h"
#include "app/utils/USerStorage.h"
#include "app/history/PaintingLibrary.h"
#include "app/events/AdvancedEvent.h"
#include "app/interfaceelements/ColorExample.h"
#include "app/interfaceelements/timemachinebox/TimeMachineBox.h"
#include "app/rate/AppRate.h"
#include "app/rate/LikeWindow.h"
#include "app/tools/ITool.h"
#include "app/tools/ToolClass.h"
#include "app/tools/texttool/TextTool.h"
#include "app/tools/texttool/TextToolField.h"
#include "app/userinterface/AppBackground.h"
#include "app/userinterface/NavigateController.h"
#include "app/userinterface/UI.h"
#include "app/controller/LastingChoices.h"
#include "app/userinterface/dialogs/DialogEvent.h"
#include "app/userinterface/dialogs/UISaveInfoDialog.h"
#include "app/utils/ConfigStorage.h"
#include "app/utils/PublishingService.h"
#include "app/utils/AppTimer.h"
#include "app/utils/ConfigStorage.h"
#include "app/utils/DebugLog.h"
#include "app/utils/LanguageFlag.h"
#include "app/utils/Translator.h"
#include "app/utils/WebView.h"
#include "app/utils/configreader/loaders/events/LoaderEvent.h"
#include "art/StartPicture.h"
#include "runtime/display/NodePath.h"
#include "runtime/display/Stage.h"
#include "runtime/events/FocusEvent.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/SoftKeyboardEvent.h"
#include "runtime/events/TouchEvent.h"
#include "runtime/services/Application.h"
#include "runtime/services/Device.h"
#include "runtime/text/TextField.h"
#include "runtime/time/Clock.h"
#include "runtime/time/Tweener.h"

#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velmora {

using interfaceelements::timemachinebox::TimeMachineBox;
using layers::bitmaplayer::BitmapLayer;
using utils::DebugLog;
using utils::configreader::loaders::XMLLoader;
using utils::configreader::loaders::events::LoaderEvent;

namespace {

// The cast of a null node gives null, so an unset focus counts as no text field.
bool isTextField(const std::shared_ptr<rt::InteractiveObject>& node) {
    return std::dynamic_pointer_cast<rt::TextField>(node) != nullptr;
}

bool nearlyEqual(double a, double b) {
    return std::abs(a - b) < 1e-6;
}

// The runtime's unsigned conversion: whole part, wrapped to 32 bits; NaN and infinities give 0.
unsigned toColor(double value) {
    // Casting NaN or an infinity to an integer is undefined in C++, so both leave here.
    if (!std::isfinite(value))
        return 0;
    // The signed 64-bit step keeps negative values defined before the wrap: -1 becomes 0xFFFFFFFF,
    // and 4294967296 becomes 0.
    return static_cast<unsigned>(static_cast<std::uint32_t>(static_cast<std::int64_t>(value)));
}

// Null when the event is of another type, so callers test the pointer before reading a value.
const rt::Value* eventData(rt::Event& event) {
    const auto* advanced = event.as<events::AdvancedEvent>();
    return advanced ? &advanced->data() : nullptr;
}

} // namespace

// The controller has to be owned by a shared pointer, because the tweens and instance_ are given
// one through sharedPtr().
std::shared_ptr<Velmora> Velmora::make() {
    return std::shared_ptr<Velmora>(new Velmora());
}

Velmora::Velmora() {
    setName(QStringLiteral("velmora"));
    showStartPicture(1);
    // The picture is made before there is a stage to measure, and its layout does nothing until
    // this event comes.
    subscriptions_.on(*this, rt::Event::ADDED_TO_STAGE, [this](rt::Event&) { layoutStartPicture(); });
    // The rest waits for a scheduled call because startApplication() takes sharedPtr(), which has
    // no owner while the constructor runs.
    step_ = rt::Clock::schedule(rt::Clock::now() + kStepDelayMs, [this] {
        showStartPicture(2);
        startApplication();
    });
}

Velmora::~Velmora() = default;

QString Velmora::startLanguage(const QString& deviceLanguage) {
    return utils::Translator::textsFor(deviceLanguage);
}

// The language chosen in the language dialog wins over the device's.
QString Velmora::storedOrDeviceLanguage() {
    const rt::Value stored = utils::ConfigStorage::instance().read(utils::Translator::kSettingKey);
    const QString chosen = stored.isText() ? stored.toText() : QString();
    return chosen.isEmpty() ? rt::Device::facts().language : chosen;
}

Velmora::StoragePtr Velmora::config() const {
    return config_loader_ ? config_loader_->storage() : nullptr;
}

void Velmora::setDocumentSize(const rt::Rect& rect) {
    document_size_ = rect;
    // The new size is stored first, so listeners that ask documentSize() get it.
    dispatchEvent(events::AdvancedEvent(DOCUMENT_RESIZE));
}

std::shared_ptr<layers::ILayer> Velmora::activeLayer() const {
    return painting_->activeLayer();
}

std::shared_ptr<layers::ILayer> Velmora::requestLayer(const QString& type, bool doNotInsist) {
    return painting_->requestLayer(type, doNotInsist);
}

rt::DisplayObjectPtr Velmora::createVectorObject(layers::ILayer* layer, const rt::Record& data, bool silently) {
    const QString className = data.get(QStringLiteral("class")).toText();
    if (className == QLatin1String("TextToolField"))
        return tools::texttool::TextToolField::create(data);
    if (className != layers::vectorlayer::ImageSprite::CLASS)
        return nullptr;
    auto* vectors = dynamic_cast<layers::vectorlayer::VectorLayer*>(layer);
    auto image = layers::vectorlayer::ImageSprite::create(*this, vectors ? vectors : vectorLayer_.get());
    image->setData(data, silently);
    return image;
}

layers::vectorlayer::VectorContext Velmora::vectorContext() {
    layers::vectorlayer::VectorContext context;
    context.openSourceDialog = [](layers::vectorlayer::VectorContext::SourceAnswer answer) {
        return std::unique_ptr<layers::vectorlayer::VectorContext::SourceDialog>(
            controller::SourceDialog::open(std::move(answer)));
    };
    context.selecting = [this] { return selectionActive(); };
    context.askForChanges = [] { return askForChanges(); };
    context.translate = [](const QString& key) { return utils::Translator::instance().getElement(key); };
    context.handleScale = [this] {
        const double canvas = documentContainer_ ? documentContainer_->layerContainer()->concatenatedMatrix().a : 0;
        return canvas > 0 ? scaleX() / canvas : 1.0;
    };
    return context;
}

Velmora::StoragePtr Velmora::activeMaterial() const {
    return chosenOrFirst(active_material_tool_, materials_);
}

Velmora::StoragePtr Velmora::activeBrush() const {
    return chosenOrFirst(active_brush_tool_, brushes_);
}

Velmora::StoragePtr Velmora::chosenOrFirst(const StoragePtr& chosen, const StorageList& entries) {
    if (chosen || entries.empty())
        return chosen;
    return entries.front();
}

// A repeated request is ignored, so it does not restart a running slide. The flag changes at once
// while the position follows over 0.42 s, and toggling halfway therefore turns the slide back.
void Velmora::setShareMode(bool on) {
    if (on == share_mode_)
        return;
    tweenPosition(QStringLiteral("sharePosition"), on ? 1 : 0, 0.42);
    share_mode_ = on;
}

void Velmora::setSharePosition(double position) {
    share_pos_ = position;
    if (sharePanel_)
        sharePanel_->setOpenness(position);
}

void Velmora::showWorkspace() {
    tweenPosition(QStringLiteral("workspacePosition"), 0, 0.5);
}

void Velmora::tweenPosition(const QString& property, double to, double seconds) {
    std::shared_ptr<rt::PropertyTarget> self = sharedPtr();
    // The new token replaces the one kept under the same property, and dropping a token ends its
    // tween. Two tweens of one property thus do not pull against each other.
    tweens_[property] = rt::Tweener::addTween(
        self, {.properties = {{property, to}}, .time = seconds, .easing = QEasingCurve::InOutSine});
}

// Tweens reach the two positions by name through this getter and the setter below, so a new
// tweened position has to be added to both. Other names fall through to the sprite's own
// properties.
std::optional<double> Velmora::numericProperty(const QString& name) const {
    if (name == QLatin1String("workspacePosition"))
        return workspace_pos_;
    if (name == QLatin1String("sharePosition"))
        return share_pos_;
    return Sprite::numericProperty(name);
}

bool Velmora::setNumericProperty(const QString& name, double value) {
    if (name == QLatin1String("workspacePosition"))
        setWorkspacePosition(value);
    else if (name == QLatin1String("sharePosition"))
        setSharePosition(value);
    else
        return Sprite::setNumericProperty(name, value);
    return true;
}

// ---- start-up chain

void Velmora::showStartPicture(int number) {
    // A single picture is kept at a time; the old one leaves before the pointer is overwritten.
    if (startPicture_)
        removeChild(startPicture_);
    startPicture_ = art::StartPicture::create(number);
    // Index 0 puts the picture behind whatever else the controller shows.
    addChildAt(startPicture_, 0);
    phase_ = number == 1 ? Phase::StartPicture1 : Phase::StartPicture2;
    layoutStartPicture();
}

// The pictures cover the screen in screen pixels, whatever the controller's scale.
void Velmora::layoutStartPicture() {
    const rt::Stage* s = stage();
    if (!s || !startPicture_)
        return;
    startPicture_->setScaleX(1 / scaleX());
    startPicture_->setScaleY(1 / scaleY());
    startPicture_->layout(s->stageWidth(), s->stageHeight());
}

void Velmora::startApplication() {
    DebugLog::write(QStringLiteral("start application"));
    placement_ = listen(rt::Event::ADDED_TO_STAGE, [this](rt::Event&) { onPlacedOnStage(); });
    utils::AppTimer::resume();
    instance_ = std::static_pointer_cast<Velmora>(sharedPtr());
    utils::USerStorage::init();
    statusAnimation_ = addChild(utils::StatusAnimation::instance());
    rate::AppRate::instance().countStart(utils::USerStorage::enoughSpace());
    history::Painting::makeCurrent(painting_);
    history::PaintingLibrary::settle();
    // Before the reset's sweep, which leaves the snapshots a journal of an earlier run names.
    painting_->journal().open();
    painting_->timeMachine().reset();
    subscriptions_.on(rt::Application::instance(), rt::Event::EXITING,
                      [this](rt::Event& e) { onExiting(e); });
    if (stage())
        onPlacedOnStage();
}

void Velmora::onPlacedOnStage() {
    // One use only: leaving the stage and coming back must not run init() a second time and double
    // its subscriptions.
    placement_.reset();
    init();
}

void Velmora::init() {
    DebugLog::write(QStringLiteral("init"));
    rt::Stage& stage = *this->stage();
    setUpStage(stage);
    listenToStage(stage);
    utils::WebView::setStageSource(
        [self = std::weak_ptr<Velmora>(std::static_pointer_cast<Velmora>(sharedPtr()))] {
            const auto controller = self.lock();
            return controller ? controller->documentStage() : nullptr;
        });
    fitToScreen();
    subscriptions_.on(*this, UPDATE_COLOR, this, &Velmora::onUpdateColor);
    utils::PublishingService::configure();
    activeRenderer_ = std::make_unique<documentrenderer::Renderer>(*this);
    loadConfiguration();
}

// The interface does its own fitting: no runtime scaling, anchored top left.
void Velmora::setUpStage(rt::Stage& stage) {
    stage.setScaleMode(rt::StageScaleMode::NoScale);
    stage.setAlign(QStringLiteral("TL"));
    stage.setQuality(rt::StageQuality::Medium);
    stage.setAspectRatio(rt::StageAspectRatio::Portrait);
}

void Velmora::listenToStage(rt::Stage& stage) {
    subscriptions_.on(stage, rt::Event::RESIZE, [this](rt::Event&) { fitToScreen(); });
    subscriptions_.on(stage, rt::Stage::ORIENTATION_CHANGE,
                      [](rt::Event&) { DebugLog::write(QStringLiteral("orientation change")); });
    // Captured at the stage, so these notifications are seen on their way down to the node
    // concerned.
    for (const QString& type : {rt::FocusEvent::KEY_FOCUS_CHANGE, rt::FocusEvent::MOUSE_FOCUS_CHANGE,
                                rt::FocusEvent::FOCUS_IN, rt::FocusEvent::FOCUS_OUT})
        subscriptions_.on(stage, type, [this](rt::Event& e) { onFocusNotification(e); }, {.capture = true});
    for (const QString& type : {rt::SoftKeyboardEvent::ACTIVATE, rt::SoftKeyboardEvent::DEACTIVATE})
        subscriptions_.on(stage, type, [this](rt::Event&) { updateKeyboardShift(); });
    subscriptions_.on(stage, rt::KeyboardEvent::KEY_DOWN, [this](rt::Event& e) { onKeyDown(e); });
}

void Velmora::loadConfiguration() {
    DebugLog::write(QStringLiteral("load config"));
    config_loader_ = std::make_unique<XMLLoader>();
    subscriptions_.on(*config_loader_, LoaderEvent::READY, [this](rt::Event&) { onConfigurationReady(); });
    subscriptions_.on(*config_loader_, LoaderEvent::ERROR, [this](rt::Event&) { failStart(QStringLiteral("config.xml")); });
    config_loader_->load(QStringLiteral("config.xml"));
}

void Velmora::onConfigurationReady() {
    DebugLog::write(QStringLiteral("load tools"));
    tools_loader_ = std::make_unique<XMLLoader>();
    subscriptions_.on(*tools_loader_, LoaderEvent::READY, [this](rt::Event&) { onToolsReady(); });
    subscriptions_.on(*tools_loader_, LoaderEvent::ERROR, [this](rt::Event&) { failStart(QStringLiteral("tools.xml")); });
    tools_loader_->load(QStringLiteral("tools.xml"));
}

void Velmora::onToolsReady() {
    mergeTools();
    utils::Translator& translator = utils::Translator::instance();
    translatorReady_ =
        translator.listen(utils::Translator::TRANSLATOR_READY, [this](rt::Event&) { onTranslatorReady(); });
    const QString language = startLanguage(storedOrDeviceLanguage());
    translatorFailed_ = translator.listen(utils::Translator::TRANSLATOR_FAILED, [this, language](rt::Event&) {
        failStart(QStringLiteral("language/%1.xml").arg(language));
    });
    DebugLog::write(QStringLiteral("load language ") + language);
    translator.setLanguage(language);
}

// A file the start needs cannot be read: the start picture and stderr say which, and the
// application ends with an error once the picture has shown it for a while.
void Velmora::failStart(const QString& file) {
    const QString problem = QStringLiteral("%1 is missing or damaged").arg(file);
    QTextStream(stderr) << "velmora: cannot start: " << problem << '\n';
    if (startPicture_)
        startPicture_->showProblem(problem);
    endAfterProblem_ = rt::Clock::schedule(rt::Clock::now() + kProblemShownMs, [] { rt::Application::instance().exit(1); });
}

// A tools file without a "config" branch merges nothing; the chain goes on regardless.
void Velmora::mergeTools() {
    const StoragePtr target = config() ? config()->getStorage(QStringLiteral("config")) : nullptr;
    const StoragePtr tools = tools_loader_->storage();
    const StoragePtr source = tools ? tools->getStorage(QStringLiteral("config")) : nullptr;
    if (target && source)
        target->merge(*source);
}

// The 100 ms step lets every other listener of "translator_ready" run before the workspace exists.
void Velmora::onTranslatorReady() {
    translatorReady_.reset();
    translatorFailed_.reset();
    step_ = rt::Clock::schedule(rt::Clock::now() + kStepDelayMs, [this] { create(); });
}

void Velmora::create() {
    const rt::Stage* stage = this->stage();
    if (!stage)
        return;
    DebugLog::write(QStringLiteral("create"));
    doc_scale_ = std::max(stage->stageWidth() / kMaxDocumentWidth, 1.0);
    setDocumentSize(
        controller::ScreenFit::documentArea(stage->stageWidth(), stage->stageHeight(), scaleY(), doc_scale_));
    documentContainer_ = addChild(DocumentContainer::create(*this));
    documentContainer_->setPreviewFactory(
        [this] { return interfaceelements::ColorExample::create([this] { return color_; }); });
    routeInput();
    bitmapLayer_ = BitmapLayer::create(*this);
    painting_->setBitmapLayer(bitmapLayer_);
    documentContainer_->layerContainer()->addChild(bitmapLayer_);
    vectorLayer_ = layers::vectorlayer::VectorLayer::create(*this, vectorContext());
    painting_->setVectorLayer(vectorLayer_);
    pictureJournal_ = std::make_unique<history::PictureJournal>(*vectorLayer_);
    documentContainer_->layerContainer()->addChild(vectorLayer_);
    readLists();
    drawMaterialThumbnails();
    registerHandlers();
    selectToolById(QStringLiteral("pencil"));
    buildSaveAndShare();
    ui_ = addChild(userinterface::UI::create());
    buildMenus();
    fitToScreen();
    // The workspace covers the screen from here on, whatever size it takes later.
    removeChild(startPicture_);
    startPicture_.reset();
    // Once the canvas is laid out: replayed pencil strokes reach the raster through its placement.
    restorePainting();
    pictureJournal_->restore();
    restoreChoices();
    // The status animation joins here as the topmost child.
    phase_ = Phase::Workspace;
}

// The user hears when the painting cannot be kept and when it is kept again, and how many strokes a
// damaged journal brought back.
void Velmora::restorePainting() {
    history::Journal& journal = painting_->journal();
    journal.setKeepingListener([this](bool keeping) {
        showNotice(keeping ? QStringLiteral("dialogs.keeping.again") : QStringLiteral("dialogs.keeping.lost"));
    });
    if (const auto restored = journal.restore(surface_); restored.damaged)
        showNotice(QStringLiteral("dialogs.keeping.damaged"), QString::number(restored.strokes));
}

void Velmora::showNotice(const QString& key, const QString& argument) {
    QString text = utils::Translator::instance().getElement(key + QStringLiteral(".caption"));
    if (!argument.isEmpty())
        text = text.arg(argument);
    // The painting goes on while the notice shows: strokes wait in memory until they are kept.
    ui_->showDialog(userinterface::UI::DIALOG_INFO, text, {{QStringLiteral("modal"), false}});
}

// The backdrop goes beneath the controller on the stage, in screen pixels; the menu and its pages
// above the dialogs. The title page greets a first start.
void Velmora::buildMenus() {
    subscriptions_.on(*this, events::EventNames::EXPORT_VIDEO, [this](rt::Event&) { documentContainer_->exportVideo(); });
    stage()->addChildAt(userinterface::AppBackground::create(), 0);
    menus_ = std::make_unique<AppMenus>(
        *this, [this] { return rt::Point{stage_size_.width, stage_size_.height}; },
        [this] { return documentContainer_->bottomToolset()->menuButton(); });
    menus_->showTitlePageOnce();
    library_ = std::make_unique<LibraryFlow>(*this, [this](const rt::DisplayObjectPtr& screen) {
        addChildAt(screen, ui_ && ui_->parent() == this ? getChildIndex(ui_) : numChildren());
    });
    subscriptions_.on(*this, events::EventNames::SHOW_LIBRARY, [this](rt::Event&) { library_->show(); });
}

void Velmora::readLists() {
    const StoragePtr root = config();
    // A missing tree, branch or list all come out as an empty list, so users of the three lists
    // need no null test.
    const auto list = [&root](const QString& path, const QString& name) {
        const StoragePtr branch = root ? root->getStorageByPath(path) : nullptr;
        return branch ? branch->getStorageAsArray(name).value_or(StorageList{}) : StorageList{};
    };
    brushes_ = list(QStringLiteral("config.brushes"), QStringLiteral("brush"));
    tools_ = list(QStringLiteral("config.tools"), QStringLiteral("tool"));
    materials_ = list(QStringLiteral("config.materials"), QStringLiteral("material"));
}

// The material rows show art under the names the configuration gives their thumbnails.
void Velmora::drawMaterialThumbnails() {
    for (const StoragePtr& material : materials_) {
        const StoragePtr url = material->getStorageByPath(QStringLiteral("thumbnail.url"));
        // A material needs both art and a URL to file it under; one that lacks either is passed
        // over.
        if (auto picture =
                art::PickerArt::materialThumbnail(material->getStorageAsString(QStringLiteral("id")));
            url && picture)
            utils::PictureResources::add(url->toString(), std::move(picture));
    }
}

// Drawing starts on the layer container. A finger's later moves are followed wherever they go, so
// that a line leaving the canvas reaches its edge; they are read in the capture phase, before the
// tools on the stage read the position. Releases drop the finished tools after their own handlers.
void Velmora::routeInput() {
    rt::Stage& stage = *this->stage();
    const auto& layers = documentContainer_->layerContainer();
    documentContainer_->setPanPermission([this] { return selectionActive() || navigateHeld(); });
    // The mouse the runtime derives from the primary finger is not heard on a touch screen, so it
    // never drives a finger's stroke.
    if (!rt::Device::facts().touch) {
        subscriptions_.on(*layers, rt::MouseEvent::MOUSE_DOWN, [this](rt::Event& e) { onPointerPress(e); });
        subscriptions_.on(stage, rt::MouseEvent::MOUSE_MOVE, [this](rt::Event& e) { onPointerMove(e); });
        subscriptions_.on(stage, rt::MouseEvent::MOUSE_UP, [this](rt::Event& e) { onPointerRelease(e); },
                          {.priority = -1});
        return;
    }
    subscriptions_.on(*layers, rt::TouchEvent::TOUCH_BEGIN, [this](rt::Event& e) { onTouchBegin(e); });
    subscriptions_.on(stage, rt::TouchEvent::TOUCH_MOVE, [this](rt::Event& e) { onTouchMove(e); },
                      {.capture = true});
    subscriptions_.on(stage, rt::TouchEvent::TOUCH_END, [this](rt::Event& e) { onTouchEnd(e); },
                      {.priority = -1});
}

// The requests that only close dialogs ("export_velmora_album", "export_story") join this table
// with the dialogs that raise them.
void Velmora::registerHandlers() {
    const std::pair<QString, Handler> table[] = {
        {DOCUMENT_RESIZE_REQUEST, &Velmora::onDocumentResizeRequest},
        {EXPORT_VELMORA, &Velmora::onExportVelmora},
        {SHOW_MAIN_MODE, &Velmora::onShowMainMode},
        {TOGGLE_SHARE, &Velmora::onToggleShare},
        {SET_LANGUAGE, &Velmora::onSetLanguage},
        {CLEAR_DOCUMENT, &Velmora::onClearDocument},
        {ASK_USER, &Velmora::onAskUser},
        {events::EventNames::SELECT_TOOL, &Velmora::onSelectTool},
        {utils::LanguageFlag::SHOW_LANGUAGE_DIALOG, &Velmora::onShowLanguageDialog},
        {SAVE_VELMORA, &Velmora::onSaveVelmora},
        {SHARE_MASTERPIECE, &Velmora::onShareMasterpiece},
        {events::EventNames::SHARE_VIDEO, &Velmora::onShareVideo},
        {CANCEL_DOCUMENT_SAVE, &Velmora::onCloseDocumentSave},
        {OK_DOCUMENT_SAVE, &Velmora::onCloseDocumentSave},
        {RETRY_DOCUMENT_SAVE, &Velmora::onRetryDocumentSave},
    };
    for (const auto& [type, handler] : table)
        subscriptions_.on(*this, type, this, handler);
}

// ---- tool selection

Velmora::StoragePtr Velmora::toolEntry(const QString& toolId) const {
    // For "pencil" the path is config.tools.tool[id=pencil]. The result is null when the
    // configuration has not loaded or has no such entry.
    const StoragePtr root = config();
    return root ? root->getStorageByPath(QStringLiteral("config.tools.tool[id=%1]").arg(toolId)) : nullptr;
}

void Velmora::selectToolById(const QString& toolId) {
    if (const StoragePtr entry = toolEntry(toolId))
        selectTool(*entry);
}

void Velmora::selectTool(const utils::configreader::datalayer::IStorage& entry) {
    const QString id = entry.getStorageAsString(QStringLiteral("id"));
    pickers_.select(id, active_tool_class_ ? active_tool_class_->kind() : QString());
    active_tool_class_ = tools::ToolRegistry::typeOf(id);
    followPickers();
    // Pinching is on with the selection tool only; the text tool leaves it as it was.
    if (documentContainer_ && id != QLatin1String("text"))
        documentContainer_->setEnableZoom(id == QLatin1String("selection"));
    storeColor();
    dispatchEvent(events::AdvancedEvent(TOOL_UPDATE));
    saveChoices();
}

void Velmora::saveChoices() const {
    if (phase_ != Phase::Workspace || !active_tool_class_)
        return;
    const auto brush = std::find(brushes_.begin(), brushes_.end(), active_brush_tool_);
    controller::LastingChoices::Choices choices{
        active_tool_class_->kind(), color_, brush == brushes_.end() ? -1 : int(brush - brushes_.begin()),
        active_material_tool_ ? active_material_tool_->getStorageAsString(QStringLiteral("id")) : QString(), {}};
    for (const StoragePtr& entry : tools_) {
        const QString id = entry->getStorageAsString(QStringLiteral("id"));
        if (const tools::ToolClass* type = tools::ToolRegistry::typeOf(id))
            choices.options[id] = {type->optionsHolder().get(QStringLiteral("size")).toNumber(),
                                   type->optionsHolder().get(QStringLiteral("intensity")).toNumber()};
    }
    controller::LastingChoices::save(choices);
}

// The pickers a restored tool would open by itself stay closed: the painter chose before.
void Velmora::restoreChoices() {
    const auto choices = controller::LastingChoices::load();
    if (!choices)
        return;
    for (const auto& [id, options] : choices->options)
        if (tools::ToolClass* type = tools::ToolRegistry::typeOf(id)) {
            if (options.size > 0)
                type->optionsHolder().set(QStringLiteral("size"), options.size);
            if (options.intensity > 0)
                type->optionsHolder().set(QStringLiteral("intensity"), options.intensity);
        }
    color_ = choices->color;
    if (choices->brush >= 0 && choices->brush < int(brushes_.size()))
        active_brush_tool_ = brushes_[std::size_t(choices->brush)];
    for (const StoragePtr& material : materials_)
        if (material->getStorageAsString(QStringLiteral("id")) == choices->material)
            active_material_tool_ = material;
    if (!choices->tool.isEmpty())
        selectToolById(choices->tool);
    pickers_.closeAll();
    followPickers();
}

void Velmora::storeColor() {
    if (active_tool_class_)
        active_tool_class_->optionsHolder().set(QStringLiteral("color"), color_);
}

std::shared_ptr<tools::ITool> Velmora::getToolById(const QString& toolId, const rt::Record& data) {
    const StoragePtr entry = toolEntry(toolId);
    const QString id = entry ? entry->getStorageAsString(QStringLiteral("id")) : QString();
    if (!tools::ToolRegistry::builds(id))
        return nullptr;
    return tools::ToolRegistry::typeOf(id)->create(nullptr, data);
}

void Velmora::chooseBrush(StoragePtr brush) {
    // Noted before the selection changes the active type. With the eraser in use, picking a brush
    // changes the brush and keeps erasing; with the pencil in use it moves on to the brush tool.
    const bool erasing = active_tool_class_ && active_tool_class_->kind() == controller::PickerSwitch::ERASER;
    setActiveBrush(std::move(brush));
    selectToolById(erasing ? controller::PickerSwitch::ERASER : controller::PickerSwitch::BRUSH);
    // Comes after the selection, which also updates the pickers and could leave one open.
    // followPickers() then brings the lists on screen into line.
    pickers_.closeAll();
    followPickers();
}

void Velmora::chooseMaterial(StoragePtr material) {
    setActiveMaterial(std::move(material));
    selectToolById(controller::PickerSwitch::MATERIAL);
    pickers_.closeAll();
    followPickers();
}

namespace {

// What a picker asks the controller, through a weak link: a picker kept past the controller asks
// nothing of it.
userinterface::pickers::PickerContext pickerContext(const std::weak_ptr<Velmora>& self,
                                                    Velmora::StoragePtr (Velmora::*choice)() const) {
    return {[self, choice] {
                const auto controller = self.lock();
                return controller ? (controller.get()->*choice)() : nullptr;
            },
            [self] {
                const auto controller = self.lock();
                return controller ? controller->scaleY() : 1.0;
            }};
}

} // namespace

void Velmora::followPickers() {
    const auto choose = [this](bool brush, StoragePtr node) {
        if (!node) {
            pickers_.closeAll();
            followPickers();
        } else if (brush)
            chooseBrush(std::move(node));
        else
            chooseMaterial(std::move(node));
    };
    const std::weak_ptr<Velmora> self = std::static_pointer_cast<Velmora>(sharedPtr());
    const rt::DisplayObject* canvas =
        documentContainer_ ? documentContainer_->layerContainer().get() : nullptr;
    const controller::PickerLists::Place place{documentContainer_.get(),
                                               canvas,
                                               brushes_,
                                               materials_,
                                               stage_size_,
                                               pickerContext(self, &Velmora::activeBrush),
                                               pickerContext(self, &Velmora::activeMaterial)};
    pickerLists_.follow(pickers_, place, choose);
    const rt::Stage* stage = this->stage();
    updatePanelsAside(stage ? stage->focus() : nullptr);
}

// The floating palette and sliders make room for an open picker's rows and for typed text.
void Velmora::updatePanelsAside(const std::shared_ptr<rt::InteractiveObject>& focus) {
    if (!documentContainer_)
        return;
    const bool typing = isTextField(focus);
    const bool picking = pickerLists_.brushList() || pickerLists_.materialList();
    documentContainer_->bottomToolset()->setPanelsAside(typing || picking);
}

// ---- drawing input

std::shared_ptr<tools::ITool> Velmora::startTool(const QString& touchName) {
    if (!active_tool_class_ || refusesStart())
        return nullptr;
    // The sliders change the options without telling the controller; a stroke shows they were chosen.
    saveChoices();
    const bool material = active_tool_class_->kind() == controller::PickerSwitch::MATERIAL;
    auto tool = active_tool_class_->create(material ? activeMaterial() : activeBrush(), {});
    tool->setColor(color_);
    const int touch = touchName == POINTER ? -1 : touchName.toInt();
    liveTools_[touch] = tool;
    tool->begin(surface_, {positionOf(touch), touch});
    return tool;
}

bool Velmora::refusesStart() const {
    if (!painting_->timeMachine().isDrawingAllowed() || navigateHeld())
        return true;
    const auto refuses = [](const std::function<bool()>& refusal) { return refusal(); };
    return std::any_of(startRefusals_.begin(), startRefusals_.end(), refuses) || editingText() ||
           !askForChanges();
}

bool Velmora::selectionActive() const {
    return active_tool_class_ && active_tool_class_->kind() == QLatin1String("selection");
}

// While a finger holds the navigate button, the other fingers move the canvas instead of drawing.
bool Velmora::navigateHeld() {
    return userinterface::NavigateController::instance()->held();
}

// A tap while a text is typed only ends the typing.
bool Velmora::editingText() const {
    return active_tool_class_ == &tools::texttool::TextTool::type() &&
           tools::texttool::TextToolField::holdsTaps();
}

rt::Point Velmora::positionOf(int touch) const {
    if (touch >= 0)
        if (const auto stored = touchPointsHash_.find(touch); stored != touchPointsHash_.end())
            return stored->second;
    const rt::Stage* stage = this->stage();
    return toDocument(stage ? stage->mousePosition() : rt::Point{});
}

// The conversion undoes the canvas's pan and zoom: with its origin at stage x 100 and a net scale
// of 2, stage x 300 is document x 100. Before the canvas exists the position comes back unchanged.
rt::Point Velmora::toDocument(rt::Point stagePosition) const {
    return documentContainer_ ? documentContainer_->layerContainer()->globalToLocal(stagePosition)
                              : stagePosition;
}

// The right and bottom edges are outside: at width 800, x = 799.5 is in and x = 800 is out.
bool Velmora::insideDocument(rt::Point p) const {
    return p.x >= 0 && p.x < document_size_.width && p.y >= 0 && p.y < document_size_.height;
}

void Velmora::onTouchBegin(rt::Event& event) {
    const auto& touch = *event.as<rt::TouchEvent>();
    const rt::Point position = toDocument({touch.stageX, touch.stageY});
    // Stored before the tool starts, since the tool can ask mousePointer() for this touch. A touch
    // outside the document is stored too, though it starts no tool.
    touchPointsHash_[touch.touchPointID] = position;
    if (insideDocument(position))
        startTool(QString::number(touch.touchPointID));
}

// Heard in the capture phase, so the position is taken before a pan further down moves the canvas.
void Velmora::onTouchMove(rt::Event& event) {
    const auto& touch = *event.as<rt::TouchEvent>();
    const auto stored = touchPointsHash_.find(touch.touchPointID);
    if (stored == touchPointsHash_.end())
        return;
    stored->second = toDocument({touch.stageX, touch.stageY});
    if (const auto live = liveTools_.find(touch.touchPointID); live != liveTools_.end())
        live->second->add({stored->second, touch.touchPointID});
}

void Velmora::onTouchEnd(rt::Event& event) {
    const int id = event.as<rt::TouchEvent>()->touchPointID;
    touchPointsHash_.erase(id);
    endTool(id);
}

void Velmora::onPointerPress(rt::Event&) {
    if (insideDocument(positionOf(-1)))
        startTool();
}

void Velmora::onPointerMove(rt::Event&) {
    if (const auto live = liveTools_.find(-1); live != liveTools_.end())
        live->second->add({positionOf(-1), -1});
}

void Velmora::onPointerRelease(rt::Event&) {
    endTool(-1);
}

// The tool ends before the controller lets go of it; a text tool lives on through its field.
void Velmora::endTool(int touch) {
    const auto live = liveTools_.find(touch);
    if (live == liveTools_.end())
        return;
    const auto tool = live->second;
    tool->end();
    liveTools_.erase(touch);
}

// The desktop's keys, unless a text field takes them: with Control, Z undoes, Shift+Z and Y redo,
// S and N press save and new on the options panel; alone, a letter selects its tool, the brackets
// change the size, Escape closes what is open and Space plays and pauses.
void Velmora::onKeyDown(rt::Event& event) {
    const auto& key = *event.as<rt::KeyboardEvent>();
    const rt::Stage* stage = this->stage();
    if (stage && isTextField(stage->focus()))
        return;
    if (key.ctrlKey)
        onControlKey(key.keyCode, key.shiftKey);
    else
        onPlainKey(key.keyCode);
}

void Velmora::onControlKey(unsigned keyCode, bool shift) {
    if (keyCode == 'Z' && !shift)
        painting_->timeMachine().undo();
    else if (keyCode == 'Z' || keyCode == 'Y')
        painting_->timeMachine().redo();
    else if (keyCode == 'S')
        pressButton(QStringLiteral("btn_save"));
    else if (keyCode == 'N')
        pressButton(QStringLiteral("btn_new"));
}

void Velmora::onPlainKey(unsigned keyCode) {
    static const std::pair<unsigned, const char*> tools[] = {
        {'B', "brush"}, {'P', "pencil"}, {'E', "eraser"}, {'T', "text"}, {'I', "picker"}};
    for (const auto& [code, tool] : tools)
        if (keyCode == code)
            selectToolById(QString::fromLatin1(tool));
    if (keyCode == rt::KeyboardEvent::SPACE)
        togglePlayback();
    else if (keyCode == rt::KeyboardEvent::ESCAPE)
        closeOpenPart();
    else if (keyCode == rt::KeyboardEvent::LEFTBRACKET || keyCode == rt::KeyboardEvent::RIGHTBRACKET)
        stepSize(keyCode == rt::KeyboardEvent::RIGHTBRACKET ? kSizeStep : -kSizeStep);
}

// A key press acts as a click on the named button would, with whatever the button asks first.
void Velmora::pressButton(const QString& name) {
    if (const auto button = documentContainer_ ? rt::NodePath::findDescendant(*documentContainer_, name) : nullptr)
        button->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK));
}

// The topmost of what is open goes: a picker, then a dialog, then the options panel.
void Velmora::closeOpenPart() {
    if (!pickers_.brushlistMode().isEmpty() || pickers_.materialListOpen()) {
        pickers_.closeAll();
        followPickers();
    } else if (const auto dialog = ui_ ? ui_->activeDialog() : nullptr) {
        dialog->close();
    } else if (documentContainer_ && documentContainer_->optionsOn()) {
        documentContainer_->dispatchEvent(events::AdvancedEvent(events::EventNames::TOGGLE_OPTIONS, {}, true));
    }
}

// The size of the active tool, as its slider sets it; the controls follow "tool_update".
void Velmora::stepSize(double step) {
    if (!active_tool_class_)
        return;
    rt::Record& options = active_tool_class_->optionsHolder();
    const double size = options.get(QStringLiteral("size")).toNumber();
    options.set(QStringLiteral("size"), std::clamp(size + step, kSizeStep, 1.0));
    dispatchEvent(events::AdvancedEvent(TOOL_UPDATE));
    saveChoices();
}

// As the play button does: from the end, playback pauses again at once.
void Velmora::togglePlayback() {
    const auto& panel = TimeMachineBox::instance();
    if (panel->isPlaying())
        panel->pause();
    else
        panel->start();
}

// ---- screen fit and keyboard

void Velmora::fitToScreen() {
    rt::Stage* stage = this->stage();
    if (!stage)
        return;
    fit_ = controller::ScreenFit::compute(stage->stageWidth(), stage->stageHeight(), rt::Device::facts().dpi,
                                          doc_scale_);
    setScaleX(fit_.scale);
    setScaleY(fit_.scale);
    if (documentContainer_) {
        documentContainer_->setScale(fit_.documentScaleFor(document_size_));
        stage->setQuality(fit_.large ? rt::StageQuality::Medium : rt::StageQuality::Low);
    }
    stage_size_ = {fit_.unitsWide(), fit_.unitsHigh(), fit_.width, fit_.height};
    pickerLists_.fit(stage_size_);
    if (menus_)
        menus_->fit();
    if (library_)
        library_->layout();
    updateKeyboardShift();
    layoutStartPicture();
    if (statusAnimation_)
        statusAnimation_->centre({stage->stageWidth() / 2.0, stage->stageHeight() / 2.0}, fit_.scale);
    dispatchEvent(events::AdvancedEvent(STAGE_RESIZE));
}

void Velmora::updateKeyboardShift() {
    // Computed without regard to the current shift, so repeated calls settle on the same value and
    // a setY() that changes nothing is left out.
    const double shift = keyboardShift();
    if (shift != y())
        setY(shift);
}

// Keeps the field being edited in the middle of what the soft keyboard leaves visible.
double Velmora::keyboardShift() const {
    const rt::Stage* stage = this->stage();
    if (!stage)
        return 0;
    const auto field = std::dynamic_pointer_cast<rt::TextField>(stage->focus());
    const rt::Rect& keyboard = stage->softKeyboardRect();
    // A keyboard narrower than the stage, such as a floating one, moves nothing, and neither does
    // one that is open without a text field in focus.
    if (!field || keyboard.height <= 0 || !nearlyEqual(keyboard.width, stage->stageWidth()))
        return 0;
    // The middle of the field as it would stand unshifted. Without taking y() off, a shift already
    // made would feed into the next one.
    const double field_y = field->localToGlobal({0, field->boxHeight() / 2}).y - y();
    const double visible = stage->stageHeight() - keyboard.height;
    // Keyboard at the foot. On a stage 1000 high with a keyboard of 400, the visible middle is
    // 300: a field at 600 moves by -300, one at 900 stops at -400 and stands at 500, one at 200
    // stays.
    if (nearlyEqual(keyboard.y, visible))
        return std::clamp(visible / 2 - field_y, -keyboard.height, 0.0);
    // Keyboard at the top: with the same sizes the visible middle is 700, so a field at 500 moves
    // down by 200 and one at 100 by the full 400.
    if (nearlyEqual(keyboard.y, 0))
        return std::clamp(keyboard.height + visible / 2 - field_y, 0.0, keyboard.height);
    return 0;
}

void Velmora::onFocusNotification(rt::Event& event) {
    const rt::Stage* stage = this->stage();
    const auto focus = stage ? stage->focus() : nullptr;
    const auto* change = event.as<rt::FocusEvent>();
    const auto related = change ? change->relatedObject.lock() : nullptr;
    // The focus moves on to the related object once its old holder has heard it go.
    updatePanelsAside(event.type() == rt::FocusEvent::FOCUS_OUT ? related : focus);
    if (!focus || isTextField(focus) || isTextField(related))
        updateKeyboardShift();
}

// ---- requests from the interface

void Velmora::onUpdateColor(rt::Event& event) {
    const rt::Value* data = eventData(event);
    color_ = data ? toColor(data->toNumber()) : 0;
    storeColor();
    saveChoices();
}

void Velmora::onDocumentResizeRequest(rt::Event& event) {
    const rt::Value* data = eventData(event);
    const auto requested = data ? data->as<rt::Rect>() : nullptr;
    if (!requested)
        return;
    // Sides under 100 are raised and the rest is kept: 40 by 300 becomes 100 by 300.
    requested->width = std::max(requested->width, 100.0);
    requested->height = std::max(requested->height, 100.0);
    setDocumentSize(*requested);
}

void Velmora::onExportVelmora(rt::Event&) {
    // -1 is the position for export and 0 the normal one, to which showWorkspace() returns.
    tweenPosition(QStringLiteral("workspacePosition"), -1, 0.5);
}

void Velmora::onShowMainMode(rt::Event&) {
    showWorkspace();
}

void Velmora::onToggleShare(rt::Event&) {
    setShareMode(!share_mode_);
}

void Velmora::onSetLanguage(rt::Event& event) {
    const rt::Value* data = eventData(event);
    if (data)
        utils::Translator::instance().setLanguage(data->toText());
}

// The flag opens the language dialog, and closes it when it is open.
void Velmora::onShowLanguageDialog(rt::Event&) {
    // The weak pointer lets a dialog that has gone by another way count as closed, so the next
    // request opens a new one.
    if (const auto open = languageDialog_.lock()) {
        // Forgotten before it closes, so a request raised while it is closing does not find it
        // again.
        languageDialog_.reset();
        open->close();
        return;
    }
    if (ui_)
        languageDialog_ = ui_->showDialog(QStringLiteral("userinterface.dialogs.UISetLanguageDialog"),
                                          QStringLiteral("@dialogs.language.caption@"));
}

void Velmora::onClearDocument(rt::Event&) {
    startFreshPainting();
}

// ---- the library

void Velmora::startFreshPainting() {
    if (putAwayWorkingPainting())
        eraseWorkingPainting();
}

bool Velmora::openPainting(const QString& id) {
    const QString snapshotRoot = utils::USerStorage::tempStorageDirectory();
    if (!putAwayWorkingPainting())
        return false;
    painting_->journal().close();
    const bool opened = history::PaintingLibrary::bringBack(id, snapshotRoot);
    if (!opened)
        history::PaintingLibrary::startWorking();
    reloadWorkingPainting();
    return opened;
}

std::optional<QString> Velmora::copyWorkingPainting() {
    if (!painting_->timeMachine().globalBounds())
        return std::nullopt;
    return keepWorkingPainting(true);
}

void Velmora::eraseWorkingPainting() {
    painting_->journal().end();
    history::PaintingLibrary::startWorking();
    reloadWorkingPainting();
}

// A painting that cannot be put away stays on the canvas rather than being lost.
bool Velmora::putAwayWorkingPainting() {
    if (!painting_->timeMachine().globalBounds() || keepWorkingPainting(false))
        return true;
    reloadWorkingPainting();
    return false;
}

// The journal lets go of its file before its folder moves; the snapshot files are whole first.
std::optional<QString> Velmora::keepWorkingPainting(bool copy) {
    const auto picture = documentContainer_ ? documentContainer_->getBitmap() : nullptr;
    if (!picture)
        return std::nullopt;
    painting_->snapshotFiles().finishWrites();
    pictureJournal_->flush();
    const QSet<QString> snapshots = painting_->journal().snapshotNames();
    if (!copy)
        painting_->journal().close();
    return history::PaintingLibrary::keepWorking(snapshots, utils::USerStorage::tempStorageDirectory(), *picture, copy);
}

// As at start-up: the journal is read before the reset's sweep, which leaves the snapshots it names.
void Velmora::reloadWorkingPainting() {
    painting_->dropActiveLayer();
    if (bitmapLayer_)
        bitmapLayer_->clear();
    if (vectorLayer_)
        vectorLayer_->clear();
    painting_->journal().open();
    painting_->timeMachine().reset();
    TimeMachineBox::instance()->idleAtEnd();
    utils::AppTimer::restart();
    restorePainting();
    // A cleared painting has no layer in service until a tool asks again.
    if (!painting_->timeMachine().globalBounds())
        painting_->dropActiveLayer();
    pictureJournal_->restore();
    pictureJournal_->save();
}

void Velmora::onSelectTool(rt::Event& event) {
    if (const rt::Value* tool = eventData(event))
        selectToolById(tool->toText());
}

// ---- saving to a file and publishing

// The share panel over the workspace, under the dialogs; the save dialog goes on top of everything.
void Velmora::buildSaveAndShare() {
    sharePanel_ = addChild(userinterface::SharePanel::create(*this));
    sharePanel_->setOpenness(share_pos_);
    savePublish_ = std::make_unique<controller::SavePublishFlow>(controller::SavePublishFlow::Context{
        *this, *this, [this] { return documentContainer_->getBitmap(); }, [this] { showWorkspace(); }});
}

// Until the user asked not to see it again, the save-information dialog comes first and its OK
// saves; a second request while it is open closes it.
void Velmora::onSaveVelmora(rt::Event&) {
    setShareMode(false);
    if (utils::ConfigStorage::instance().read(userinterface::dialogs::UISaveInfoDialog::HIDE_SAVE_INFO).toBool()) {
        savePublish_->saveFile();
        return;
    }
    if (const auto open = saveInfoDialog_.lock()) {
        saveInfoOk_.reset();
        saveInfoDialog_.reset();
        open->close();
        return;
    }
    if (!ui_)
        return;
    const auto dialog = ui_->showDialog(QStringLiteral("userinterface.dialogs.UISaveInfoDialog"), {});
    if (!dialog)
        return;
    saveInfoDialog_ = dialog;
    saveInfoOk_ = dialog->listen(userinterface::dialogs::DialogEvent::OK_DIALOG, [this](rt::Event&) {
        saveInfoDialog_.reset();
        savePublish_->saveFile();
    });
}

void Velmora::onShareVideo(rt::Event& event) {
    if (const rt::Value* path = eventData(event))
        savePublish_->saveVideo(path->toText());
}

void Velmora::onShareMasterpiece(rt::Event& event) {
    const rt::Value* data = eventData(event);
    const auto target = data ? data->record() : nullptr;
    if (!target)
        return;
    setShareMode(false);
    savePublish_->share(target);
}

void Velmora::onCloseDocumentSave(rt::Event&) {
    savePublish_->close();
}

void Velmora::onRetryDocumentSave(rt::Event&) {
    savePublish_->retry();
}

void Velmora::onAskUser(rt::Event&) {
    askUser(false);
}

// ---- exit and rate prompt

void Velmora::onExiting(rt::Event& event) {
    DebugLog::write(QStringLiteral("exiting"));
    rate::AppRate::instance().autoRunTime();
    if (askUser(true))
        event.preventDefault();
    painting_->timeMachine().reset();
}

bool Velmora::askUser(bool atExit) {
    if (user_asked_ || !rate::AppRate::instance().canAskUser())
        return false;
    user_asked_ = true;
    // The prompt waits for the save's notice to go, so that nothing is drawn over its buttons.
    if (statusAnimation_ && statusAnimation_->activeAnimation() != -1)
        statusHidden_ = statusAnimation_->listen(utils::StatusAnimation::HIDDEN, [this, atExit](rt::Event&) {
            // Copied first: dropping the listener drops this handler with its captures.
            Velmora* self = this;
            const bool exiting = atExit;
            statusHidden_.reset();
            self->showRatePrompt(exiting);
        });
    else
        showRatePrompt(atExit);
    return true;
}

void Velmora::showRatePrompt(bool atExit) {
    addChild(rate::LikeWindow::create(*this, [atExit](rate::LikeWindow::Answer) {
        if (atExit)
            rt::Application::instance().exit();
    }));
}

} // namespace velmora
