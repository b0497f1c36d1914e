/*
 * Drives saving and publishing from the outside: a test raises an event on the controller or taps
 * a button by its path, lets the requests finish, then reads the dialog's face, the last saved
 * data and the number of pictures the local service holds. Each test calls start first, which
 * brings up the service, launches the application against it and draws a stroke. Requests run
 * asynchronously, so rt::InFlight::settle stands between an action and the checks on its outcome,
 * except where a test looks at the state in the middle of an upload. The uploader's user id and
 * address are static and shared by all uploads.
 */
#include "app/HeadlessVelmora.h"
#include "app/PublishingServer.h"
#include "app/userinterface/UI.h"
#include "app/userinterface/dialogs/UISaveInfoDialog.h"
#include "app/utils/ImageUploader.h"
#include "runtime/core/Provider.h"
#include "runtime/events/DataEvent.h"
#include "runtime/platform/FileSaver.h"
#include "runtime/render/Raster.h"
#include "runtime/services/Application.h"
#include "runtime/services/Clipboard.h"
#include "runtime/services/InFlight.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <gtest/gtest.h>

namespace {

using velmora::Velmora;
using velmora::events::AdvancedEvent;
using velmora::utils::ImageUploader;

// A save chooser that keeps what it was given; the test answers for the user.
class KeptSave : public rt::FileSaver {
public:
    bool isAvailable() const override { return true; }
    // Accepting the bytes does not end the save: COMPLETE is raised separately by written, so a
    // test can look at the state in between.
    bool save(const QByteArray& bytes, const QString& proposedName) override {
        this->bytes = bytes;
        name = proposedName;
        return true;
    }
    void written(const QString& path) { dispatchEvent(rt::DataEvent(rt::Event::COMPLETE, path)); }

    QByteArray bytes;
    QString name;
};

// The application publishing to a real service on 127.0.0.1, with extra launch parameters.
class Publishing : public ::testing::Test {
protected:
    void start(std::map<QString, QString> parameters = {}) {
        // The service must be up before its root goes into the parameters, and the parameters must
        // be in the device facts before the launch.
        ASSERT_NO_FATAL_FAILURE(server.start());
        // emplace leaves an entry the caller has already passed under this key as it is.
        parameters.emplace("publish_root", server.root());
        parameters.emplace("protocol", "http://");
        rt::Device::Facts facts = rt::Device::facts();
        facts.touch = false;
        facts.parameters = parameters;
        rt::Device::setFacts(facts);
        app.launch({480, 800});
        app.run(2000);
        ASSERT_EQ(app.controller->phase(), Velmora::Phase::Workspace);
        // Gives the document some content, so that what is published is not a blank picture.
        app.stroke({{40, 40}, {200, 120}});
    }
    // The file save test installs a factory that refers to one of its local variables; left in
    // place, it would dangle once that test returns.
    void TearDown() override { rt::Provider<rt::FileSaver>::install(nullptr); }

    const velmora::controller::SavePublishFlow& flow() const { return *app.controller->savePublish(); }
    QString shown() const { return flow().saveDialog() ? flow().saveDialog()->shown() : QString("none"); }
    // Raises "share_masterpiece" with a new record and waits for the answers; gives the record.
    std::shared_ptr<rt::Record> publish(bool wait = true) {
        // The caller keeps the same record that travels with the event, so it can read the fields
        // filled in on the way, such as "SID" and "cpn". With wait false the upload is still under
        // way on return.
        auto record = std::make_shared<rt::Record>();
        app.controller->dispatchEvent(AdvancedEvent(Velmora::SHARE_MASTERPIECE, record, true));
        if (wait)
            rt::InFlight::settle();
        return record;
    }
    void press(const QString& button) {
        ASSERT_TRUE(app.tap(button)) << button.toStdString();
        rt::InFlight::settle();
    }
    // Sends a picture under sid as uid straight to the service; gives what the uploader raised.
    QString uploadAs(const QString& uid, const QString& sid) {
        // This overwrites the application's own user id as well, and the change lasts after the
        // call.
        ImageUploader::UID = uid;
        ImageUploader uploader(nullptr, sid);
        QString raised;
        // The listeners write to a local variable, so the upload has to be settled before this
        // function returns.
        uploader.addEventListener(ImageUploader::UPLOAD_SUCCESS, [&](rt::Event& e) { raised = e.type(); });
        uploader.addEventListener(ImageUploader::UPLOAD_FAIL, [&](rt::Event& e) {
            // The cast relies on the failure being raised as an AdvancedEvent; its data carries
            // the service's reason, which is joined to the event type after a space.
            raised = e.type() + ' ' + static_cast<const AdvancedEvent&>(e).data().toText();
        });
        uploader.upload(app.controller->documentContainer()->getJPEG(92).value(), nullptr);
        rt::InFlight::settle();
        return raised;
    }

    velmora::testing::PublishingServer server;
    velmora::testing::HeadlessVelmora app;
};

TEST_F(Publishing, EndsOnTheSavedFaceWithAShortLinkToTheGalleryPage) {
    ASSERT_NO_FATAL_FAILURE(start());
    const auto record = publish();
    EXPECT_TRUE(shown().startsWith(server.url("s/"))) << shown().toStdString();
    EXPECT_EQ(record->get("cpn").toText(), shown());
    EXPECT_EQ(record->get("SID").toText(), flow().lastSavedData().id);
    const auto view = rt::NodePath::find(app.host().stage(), "velmora.save_dialog.saved_cl.btn_view_masterpiece");
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->visible());
    QString opened;
    rt::Application::Hooks recording;
    // Returning true reports the address as opened while no browser is involved.
    recording.openUrl = [&opened](const QUrl& url) {
        opened = url.toString();
        return true;
    };
    rt::Application::instance().setHooks(recording);
    press("velmora.save_dialog.saved_cl.btn_view_masterpiece");
    // The hook refers to the local string, so it is taken out again before that string goes out of
    // scope.
    rt::Application::instance().setHooks({});
    EXPECT_EQ(opened, shown());
    press("velmora.save_dialog.saved_cl.btn_copy_link");
    EXPECT_EQ(rt::Clipboard::text(), shown());
    press("velmora.save_dialog.saved_cl.btn_saved_ok");
    EXPECT_EQ(shown(), "none");
}

TEST_F(Publishing, AnUnchangedPictureIsNotUploadedTwiceAndTheShortenerGetsTheSameId) {
    ASSERT_NO_FATAL_FAILURE(start());
    const auto first = publish();
    const QString link = shown();
    press("velmora.save_dialog.saved_cl.btn_saved_ok");
    const auto second = publish();
    // The same id for an unchanged picture leads to the same short link, and the service still
    // counts one picture.
    EXPECT_EQ(second->get("SID").toText(), first->get("SID").toText());
    EXPECT_EQ(shown(), link);
    EXPECT_EQ(server.pictures(), 1);
}

TEST_F(Publishing, AChangedPictureGoesUpUnderANewIdAndLastSavedDataFollowsOnlyOnSuccess) {
    ASSERT_NO_FATAL_FAILURE(start());
    publish();
    const QString firstId = flow().lastSavedData().id;
    press("velmora.save_dialog.saved_cl.btn_saved_ok");
    app.stroke({{60, 200}, {220, 260}});
    // Not waiting leaves a moment in which the new upload has begun but the saved data must still
    // describe the first picture.
    const auto record = publish(false);
    EXPECT_EQ(flow().lastSavedData().id, firstId) << "nothing is stored yet";
    EXPECT_EQ(shown(), "saving");
    rt::InFlight::settle();
    EXPECT_NE(flow().lastSavedData().id, firstId);
    EXPECT_EQ(record->get("SID").toText(), flow().lastSavedData().id);
    // The stored copy must match the canvas with its second stroke, not just carry a new id.
    EXPECT_TRUE(flow().lastSavedData().data->equals(*app.controller->documentContainer()->getBitmap()));
    EXPECT_EQ(server.pictures(), 2);
}

// The service lets only the uid that stored a picture replace it, so a second upload under the
// same id shows which uid the first one carried, whole.
class PublishingAs : public Publishing,
                     public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(PublishingAs, TheUserIdArrivesWholeAndIsAnonymousWithoutTheParameter) {
    const auto [parameter, uid] = GetParam();
    std::map<QString, QString> parameters;
    // An empty string means the parameter is left out altogether, not passed with an empty value.
    if (*parameter)
        parameters.emplace("uid", parameter);
    ASSERT_NO_FATAL_FAILURE(start(parameters));
    EXPECT_EQ(ImageUploader::UID, uid);
    EXPECT_EQ(ImageUploader::URL, server.url("export.php"));
    publish();
    const QString sid = flow().lastSavedData().id;
    ASSERT_FALSE(sid.isEmpty()) << shown().toStdString();
    // Had the ampersand cut the id short, the picture would belong to "ann" and this upload would
    // succeed; the refusal shows that "ann&uid=eve" was stored whole.
    EXPECT_EQ(uploadAs("ann", sid), "upload_fail sid belongs to another uid");
    EXPECT_EQ(uploadAs(uid, sid), "upload_success");
}

INSTANTIATE_TEST_SUITE_P(Uid, PublishingAs,
                         ::testing::Values(std::pair{"", "anonymous"}, std::pair{"ann&uid=eve", "ann&uid=eve"}),
                         [](const auto& info) { return *info.param.first ? "WithAnAmpersand" : "Absent"; });

TEST_F(Publishing, ARefusedUploadSaysWhyAndItsRetryPublishes) {
    ASSERT_NO_FATAL_FAILURE(start());
    // Set after start, because the launch assigns the user id itself. The escape ends at the 'u',
    // which is no hexadecimal digit, so the string holds the single control character 1.
    ImageUploader::UID = QStringLiteral("bad\x01uid");
    publish();
    EXPECT_EQ(shown(), "failed: uid holds a control character");
    EXPECT_TRUE(flow().lastSavedData().id.isEmpty());
    const auto retry = rt::NodePath::find(app.host().stage(), "velmora.save_dialog.is_saving_cl.btn_retry");
    ASSERT_TRUE(retry);
    EXPECT_TRUE(retry->visible());
    // The retry must pick up the user id as it is now, not the one the refused upload carried.
    ImageUploader::UID = QStringLiteral("fixed");
    press("velmora.save_dialog.is_saving_cl.btn_retry");
    EXPECT_TRUE(shown().startsWith(server.url("s/"))) << shown().toStdString();
    EXPECT_EQ(server.pictures(), 1);
}

TEST_F(Publishing, AThumbnailGoesUpUnderThePicturesId) {
    ASSERT_NO_FATAL_FAILURE(start());
    publish();
    const QString sid = flow().lastSavedData().id;
    // The size differs from the document's, so the picture fetched below can be told from the main
    // one by its 120 by 90 pixels.
    auto thumbnail = std::make_shared<rt::Raster>(120, 90, false, 0xFF35C2B1);
    app.controller->savePublish()->uploadThumbnail(thumbnail, std::make_shared<rt::Record>(), sid);
    rt::InFlight::settle();
    EXPECT_EQ(flow().uploader()->SID(), sid);
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(server.url("thumbnail.php?id=" + sid))));
    // The reply makes progress only while this thread processes events, so the loop keeps turning
    // them over until it has finished.
    while (!reply->isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_EQ(QImage::fromData(reply->readAll(), "JPEG").size(), QSize(120, 90));
    reply->deleteLater();
}

TEST_F(Publishing, CancellingDuringTheUploadLeavesNothingBehind) {
    ASSERT_NO_FATAL_FAILURE(start());
    publish(false);
    EXPECT_EQ(shown(), "saving");
    press("velmora.save_dialog.is_saving_cl.btn1");
    EXPECT_EQ(shown(), "none");
    EXPECT_FALSE(flow().uploader());
    EXPECT_TRUE(flow().lastSavedData().id.isEmpty());
    // No request may outlive the cancel, or a late answer could still reach a flow that has
    // dropped its uploader.
    EXPECT_EQ(rt::InFlight::count(), 0);
}

TEST_F(Publishing, TheSaveInformationComesBeforeTheFirstFileSaveAndItsOkSaves) {
    ASSERT_NO_FATAL_FAILURE(start());
    std::shared_ptr<KeptSave> saver;
    // The variable is filled when the flow asks for a chooser, so a null pointer later proves that
    // none was requested.
    rt::Provider<rt::FileSaver>::install([&saver] { return saver = std::make_shared<KeptSave>(); });
    app.controller->dispatchEvent(AdvancedEvent(Velmora::SAVE_VELMORA, {}, true));
    rt::InFlight::settle();
    const auto manager = velmora::userinterface::UI::instance();
    ASSERT_TRUE(manager && manager->activeDialog());
    EXPECT_TRUE(std::dynamic_pointer_cast<velmora::userinterface::dialogs::UISaveInfoDialog>(manager->activeDialog()));
    EXPECT_FALSE(saver) << "nothing is saved before the OK";
    app.run(600);
    const auto ok = rt::NodePath::findDescendant(*manager->activeDialog(), "ok_cl");
    ASSERT_TRUE(ok);
    const rt::Rect bounds = ok->getBounds(nullptr);
    // The click goes to the middle of the button's bounds, taken with no reference object and used
    // directly as host coordinates.
    app.host().mouseDown({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
    app.host().mouseUp({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
    rt::InFlight::settle();
    ASSERT_TRUE(saver);
    EXPECT_EQ(saver->name, "masterpiece.jpg");
    const QImage saved = QImage::fromData(saver->bytes, "JPEG");
    EXPECT_EQ(saved.size(), app.controller->documentContainer()->getBitmap()->image().size());
    // The dialog turns to its saved face once the chooser reports completion, not when it accepts
    // the bytes.
    saver->written("/somewhere/masterpiece.jpg");
    EXPECT_EQ(shown(), "saved");
}

} // namespace
