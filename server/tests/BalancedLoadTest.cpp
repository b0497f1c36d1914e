/*
 * Loads a two-instance gallery through its balancer with 200 uploads and reads everything back
 * byte for byte. SetUp() prepares the pictures in sent_, and the tests pass around indices into
 * it, so that a subset such as the unanswered uploads can be checked or sent again. One test also
 * follows a short link for each picture; the other kills an instance in the middle of the load.
 */
#include "testing/BalancedGallery.h"
#include "testing/HttpClient.h"
#include "testing/SamplePictures.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <numeric>

using namespace publish::testing;

namespace {

constexpr int uploads = 200;

struct Sent {
    QString sid;
    QByteArray jpeg;
};

// Two instances on one PostgreSQL database behind HAProxy, and 200 different pictures to upload
// through it at once.
class BalancedLoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gallery_.start(2)) << gallery_.error().toStdString();
        const QByteArray jpeg = SamplePictures::jpeg(400, 300);
        // Each picture carries its own id in its bytes, so an answer holding another upload's
        // picture fails the comparison in missingAt().
        for (int i = 0; i < uploads; ++i) {
            const QString sid = SamplePictures::freshId();
            sent_.push_back({sid, SamplePictures::tagged(jpeg, sid)});
        }
    }
    std::vector<HttpRequest> uploadsOf(const std::vector<size_t>& which) const {
        std::vector<HttpRequest> requests;
        for (size_t i : which)
            requests.push_back(HttpClient::upload("/export.php", "anonymous", sent_[i].sid, sent_[i].jpeg));
        return requests;
    }
    static std::vector<size_t> all() {
        std::vector<size_t> indices(uploads);
        std::iota(indices.begin(), indices.end(), 0);
        return indices;
    }
    // The indices of the sent pictures that port does not serve byte for byte.
    std::vector<size_t> missingAt(quint16 port, const std::vector<size_t>& which) const {
        std::vector<HttpRequest> requests;
        for (size_t i : which)
            requests.push_back({"GET", "/picture.php?id=" + sent_[i].sid.toLatin1(), {}, {}, {}});
        // The loop below pairs answers[k] with which[k], so it relies on the answers coming in the
        // order of the requests.
        const auto answers = HttpClient(port).send(requests, 50);
        std::vector<size_t> missing;
        for (size_t k = 0; k < which.size(); ++k)
            if (answers[k].status != 200 || answers[k].body != sent_[which[k]].jpeg)
                missing.push_back(which[k]);
        return missing;
    }

    BalancedGallery gallery_;
    std::vector<Sent> sent_;
};

std::vector<int> statuses(const std::vector<HttpAnswer>& answers) {
    std::vector<int> codes;
    for (const HttpAnswer& answer : answers)
        codes.push_back(answer.status);
    return codes;
}

} // namespace

TEST_F(BalancedLoad, TwoHundredConcurrentUploadsAreAllStoredAndEveryShortLinkAnswers) {
    const auto answers = HttpClient(gallery_.port()).send(uploadsOf(all()), uploads);
    // Comparing whole vectors makes a failure show which uploads got another status, not just that
    // one did.
    EXPECT_EQ(statuses(answers), std::vector<int>(uploads, 200));
    EXPECT_EQ(missingAt(gallery_.port(), all()), std::vector<size_t>());
    // Each instance serves every picture: the gallery is one, whichever instance stored it.
    EXPECT_EQ(missingAt(gallery_.instance(0).port(), all()), std::vector<size_t>());
    EXPECT_EQ(missingAt(gallery_.instance(1).port(), all()), std::vector<size_t>());

    HttpClient client(gallery_.port());
    std::vector<HttpRequest> shortenings;
    for (const Sent& s : sent_) {
        const QString page =
            QStringLiteral("http://127.0.0.1:%1/gallery.php?id=%2").arg(gallery_.port()).arg(s.sid);
        // The page URL has its own "?" and "=", so it is percent-encoded to arrive as one
        // parameter value.
        shortenings.push_back({"GET", "/shortener.php?url=" + QUrl::toPercentEncoding(page), {}, {}, {}});
    }
    std::vector<HttpRequest> follows;
    // The short link is a full URL; only its path is kept, since the client already knows the host
    // and port. Index i stays the same picture in sent_, shortenings, follows and redirects.
    for (const HttpAnswer& answer : client.send(shortenings, 50)) {
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        follows.push_back(
            {"GET",
             QUrl(QJsonDocument::fromJson(answer.body)["short_url"].toString()).path().toLatin1(),
             {},
             {},
             {}});
    }
    const auto redirects = client.send(follows, 50);
    for (size_t i = 0; i < redirects.size(); ++i) {
        EXPECT_EQ(redirects[i].status, 302) << follows[i].target.toStdString();
        EXPECT_EQ(redirects[i].location, "/gallery.php?id=" + sent_[i].sid.toLatin1());
    }
}

TEST_F(BalancedLoad, AnInstanceKilledDuringTheLoadLosesNoAnsweredUpload) {
    // The callback kills instance 0 when the count of answers reaches 200 / 5 = 40, while up to
    // 160 uploads are still waiting for theirs.
    const auto answers = HttpClient(gallery_.port()).send(uploadsOf(all()), uploads, [&](size_t answered) {
        if (answered == uploads / 5)
            gallery_.instance(0).kill();
    });
    std::vector<size_t> answered200;
    std::vector<size_t> unanswered;
    // Anything but 200 counts as unanswered, both a dropped connection (status 0) and an error
    // status.
    for (size_t i = 0; i < answers.size(); ++i)
        (answers[i].status == 200 ? answered200 : unanswered).push_back(i);
    // Without a fair number of stored pictures the check for lost ones below would prove little.
    ASSERT_GE(answered200.size(), size_t(uploads / 5));
    // Asked directly, not through the balancer, which would let the surviving instance answer.
    ASSERT_EQ(HttpClient(gallery_.instance(0).port()).get("/gallery.php").status, 0)
        << "the instance was killed";
    // Recorded but not asserted, because how many uploads the kill cuts off depends on timing.
    RecordProperty("not_answered_200", int(unanswered.size()));
    EXPECT_EQ(missingAt(gallery_.port(), answered200), std::vector<size_t>());
    // What the killed instance never answered is sent again, as the application's retry does, and
    // the surviving instance takes it.
    const auto retried = HttpClient(gallery_.port()).send(uploadsOf(unanswered), uploads);
    // An upload may have been stored just before its answer was lost, so sending the same id, uid
    // and bytes again must also give 200.
    EXPECT_EQ(statuses(retried), std::vector<int>(unanswered.size(), 200));
    EXPECT_EQ(missingAt(gallery_.port(), all()), std::vector<size_t>());
}
