/*
 * Checks how the lists place their content, react to drags, flicks, the wheel and scroll targets,
 * and keep items only for rows in view. Most tests use forty rows, 2760 units of content in a
 * window of 500, so progress 0 to 1 moves the container through 2260 units, from y 25 down to
 * -2235. Input sets a speed or a target, and the list acts on it in the following frames, so tests
 * run frames between giving input and reading positions. Once the movement ends, the list must
 * stop listening for frames.
 */
#include "app/userinterface/columnlist/CustomColumnList.h"
#include "app/events/AdvancedEvent.h"
#include "app/utils/configreader/factory/DataStorageFactory.h"
#include "runtime/display/Shape.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/time/Clock.h"
#include "runtime/time/Tweener.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <vector>

namespace velmora::userinterface::columnlist {

namespace {

using StoragePtr = utils::configreader::datalayer::StoragePtr;

// A plain list whose content is a block of the given height.
struct BlockList : CustomUIList {
    static std::shared_ptr<BlockList> create(double height) {
        std::shared_ptr<BlockList> list(new BlockList());
        auto block = rt::Shape::create();
        block->graphics().beginFill(0x2F3B5C);
        block->graphics().drawRect(0, 0, 10, height);
        block->graphics().endFill();
        list->container()->addChild(block);
        return list;
    }
};

// The filled rectangle covers the whole cell, so a tap anywhere in the cell hits the row.
struct Row : ColumnListItem {
    Row() {
        graphics().beginFill(0xFFFFFF);
        graphics().drawRect(0, 0, 500, 69);
        graphics().endFill();
    }
};

// One column of 500 x 69 rows without offset.
struct RowList : CustomColumnList {
    RowList() : CustomColumnList(1, 500, 69) {}
    // Makes a new row on every call, which lets a test tell a kept item from one made again by
    // comparing pointers.
    ColumnListItemPtr constructItem(const StoragePtr&) override { return std::make_shared<Row>(); }
};

// Forty rows on a 480 x 800 screen at (240, 0), in an area of 550 (a window of 500), settled past
// their fade-in; the owner's "item_click" choices are recorded as row names.
struct Lists : ::testing::Test {
    Lists() {
        rt::Clock::reset();
        QString xml = QStringLiteral("<list>");
        for (int i = 0; i < 40; ++i)
            xml += QStringLiteral("<e><name>row %1</name></e>").arg(i);
        EXPECT_TRUE(document.load_string((xml + QStringLiteral("</list>")).toUtf8().constData()));
        entries = *utils::configreader::factory::DataStorageFactory::getStorage(document)
                       ->getStorageByPath(QStringLiteral("list"))
                       ->getStorageAsArray(QStringLiteral("e"));
        list = std::make_shared<RowList>();
        list->setX(240);
        host.stage().addChild(list);
        list->updateList(entries);
        list->updateSize({0, 0, 480, 550});
        chosen = list->listen(CustomUIList::ITEM_CLICK, [this](rt::Event& e) {
            const auto node =
                e.as<events::AdvancedEvent>()->data().as<utils::configreader::datalayer::IStorage>();
            // A click without a usable entry is still recorded, as "?", so tests that count clicks
            // do not miss it.
            heard.push_back(node ? node->getStorageAsString(QStringLiteral("name")) : QStringLiteral("?"));
        });
        host.advance(1000);
    }
    // Tweens are shared by the whole process. They are dropped while the list still exists, before
    // the members are destroyed.
    ~Lists() override { rt::Tweener::removeAllTweens(); }

    double top() const { return list->container()->y(); }
    // The frame is needed because changing the progress does not lay out the rows until the next
    // frame.
    void at(double progress) {
        list->setScrollProgress(progress);
        host.frames(1);
    }
    // The mouse pressed at stage y, moved by each step in turn, then released.
    void drag(double y, std::initializer_list<double> steps) {
        // Steps are relative: from 200, {10, 20} moves to 210 and then 230. No frame runs in
        // between, so the last step decides the speed at release.
        host.mouseDown({240, y});
        for (double step : steps)
            host.mouseMove({240, y += step});
        host.mouseUp({240, y});
    }

    // Declared before the entries and the list, so the parsed tree outlives both.
    pugi::xml_document document;
    utils::configreader::datalayer::StorageList entries;
    rt::HeadlessHost host;
    std::shared_ptr<RowList> list;
    std::vector<QString> heard;
    rt::Listener chosen;
};

} // namespace

TEST(CustomUIList, PlacesTallContentByProgressAndCentresShortContent) {
    struct Case {
        double content, progress, y;
    };
    // The window is 550 less 25 at each end. Tall content sits at 25 - progress * (content - 500),
    // so 1000 at 0.5 gives 25 - 250 = -225. Short content ignores the progress: 25 + (500 - 300) /
    // 2 = 125.
    for (const Case c : {Case{1000, 0.5, -225}, Case{1000, 0, 25}, Case{1000, 1, -475}, Case{300, 0.5, 125},
                         Case{300, 0, 125}}) {
        const auto list = BlockList::create(c.content);
        list->updateSize({0, 0, 480, 550});
        list->setScrollProgress(c.progress);
        EXPECT_EQ(list->container()->y(), c.y) << c.content << " at " << c.progress;
    }
}

TEST_F(Lists, ContentIsTheRowTotal) {
    // All forty rows count towards the height, including those that have no item at the moment.
    EXPECT_EQ(list->containerHeight(), 40 * 69);
}

TEST_F(Lists, AShortMoveTapsAndALongerOneScrolls) {
    at(0.5);
    // A move of 4 units still counts as a tap and leaves no speed, while the 6 units below start a
    // scroll.
    drag(300, {4});
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(list->speed(), 0);

    const double before = top();
    host.mouseDown({240, 300});
    host.mouseMove({240, 306});
    EXPECT_EQ(list->speed(), 6);
    host.frames(1);
    EXPECT_DOUBLE_EQ(top(), before + 6);
    host.mouseUp({240, 306});
    // The count stays at the 1 from the first tap, because a release that ends a scroll must not
    // choose a row.
    EXPECT_EQ(heard.size(), 1u) << "the tap that ended a scroll chose a row";
}

TEST_F(Lists, ATapChoosesTheRowUnderIt) {
    at(0);
    // Row 3 spans 207..276 below the top of 25.
    drag(25 + 3 * 69 + 30, {});
    EXPECT_EQ(heard, std::vector<QString>{"row 3"});
}

TEST_F(Lists, TheTapAfterAScrollChoosesAgain) {
    at(0.5);
    drag(300, {10, 10});
    EXPECT_TRUE(heard.empty());
    // The glide has to die out first, so that the next press meets a list at rest and is taken as
    // a tap.
    host.frames(200);
    drag(300, {});
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(Lists, AFlickGlidesOnLosingATenthAFrame) {
    at(0.5);
    // The last step of 20 becomes the speed. Each frame moves by the current speed and then keeps
    // nine tenths of it: 20, 18, 16.2, 14.58.
    drag(200, {10, 20});
    double previous = top();
    for (const double expected : {20.0, 18.0, 16.2, 14.58}) {
        host.frames(1);
        EXPECT_NEAR(top() - previous, expected, 1e-9);
        previous = top();
    }
    host.frames(400);
    // Shrinking by a tenth alone would leave a tiny remainder even after 400 frames, so the exact
    // zero shows that the list cuts a small speed off.
    EXPECT_EQ(list->speed(), 0);
}

TEST_F(Lists, AFlickPastTheTopBouncesBackToExactlyZero) {
    at(0);
    drag(200, {10, 30});
    host.frames(1);
    // The content may be pulled past its end for a while: progress falls below 0 and the top goes
    // below its resting 25. The return must land on both values exactly.
    EXPECT_LT(list->scrollProgress(), 0);
    EXPECT_GT(top(), 25);
    host.frames(300);
    EXPECT_EQ(list->scrollProgress(), 0);
    EXPECT_EQ(top(), 25);
}

TEST_F(Lists, TheWheelSetsTheSpeed) {
    at(0.5);
    host.wheel({240, 300}, -3);
    // Each wheel unit adds 7 units of speed, with the sign kept: -3 gives -21.
    EXPECT_EQ(list->speed(), -21);
}

TEST_F(Lists, ATargetIsReachedByHalvingTheDistance) {
    list->setTargetScroll(1);
    host.frames(1);
    // The list starts at 0, so the first frame covers half the way. Halving alone would still be
    // 2^-41 short after 41 frames, so reaching exactly 1 means the last bit is closed in one step.
    EXPECT_DOUBLE_EQ(list->scrollProgress(), 0.5);
    host.frames(40);
    EXPECT_EQ(list->scrollProgress(), 1);
}

TEST_F(Lists, ListensForFramesOnlyWhileItMoves) {
    const struct {
        const char* name;
        std::function<void()> move;
    } moves[] = {
        {"a flick",
         [&] {
             drag(200, {10, 20});
         }},
        {"a flick past the top",
         [&] {
             at(0);
             drag(200, {10, 30});
         }},
        {"the wheel",
         [&] {
             host.wheel({240, 300}, -3);
         }},
        {"a target", [&] { list->setTargetScroll(1); }},
    };
    for (const auto& m : moves) {
        // Each case starts from a settled list in the middle, with its frame listener gone, so
        // that what follows comes from this move alone.
        at(0.5);
        host.frames(400);
        EXPECT_FALSE(list->hasEventListener(rt::Event::ENTER_FRAME)) << m.name;
        m.move();
        // The listener must be there at once, before a frame has run, or the movement would never
        // start.
        EXPECT_TRUE(list->hasEventListener(rt::Event::ENTER_FRAME)) << m.name;
        host.frames(400);
        EXPECT_FALSE(list->hasEventListener(rt::Event::ENTER_FRAME)) << m.name;
        EXPECT_EQ(list->speed(), 0) << m.name;
        EXPECT_GE(list->scrollProgress(), 0) << m.name;
        EXPECT_LE(list->scrollProgress(), 1) << m.name;
    }
}

TEST_F(Lists, OnlyRowsInViewHaveItemsAndScrollingByOneRowRecyclesOne) {
    at(0);
    // Rows start from 0 until their top reaches 550 below the container at 25: rows 0..7.
    ASSERT_EQ(list->items().size(), 8u);
    // Keeps the address of each item, to show below that rows staying in view keep the same
    // object.
    std::map<QString, ColumnListItem*> before;
    for (const auto& [id, item] : list->items())
        before[id] = item.get();
    const QString first = entries[0]->getUID();

    // The container 100 units higher: row 0 ends above the list, rows 8 and 9 come into view.
    at(100.0 / (40 * 69 - 500));
    // Eight rows less row 0 plus two new ones. With the container at -75, the tops of rows 8 and 9
    // are at 477 and 546, and row 10 at 615 is beyond the limit of 550.
    EXPECT_EQ(list->items().size(), 9u);
    EXPECT_EQ(list->items().count(first), 0u) << "the row that left stays";
    for (const auto& [id, item] : before)
        if (id != first) {
            ASSERT_EQ(list->items().count(id), 1u);
            EXPECT_EQ(list->items().at(id).get(), item) << "a row in view was made again";
        }
}

TEST_F(Lists, RowsAreLaidOutOncePerFrame) {
    at(0.25);
    // A row from the middle of the view, which the small scrolls below keep in view (the map's
    // first entry is keyed by a random id and may be the row that scrolls out).
    std::vector<ColumnListItemPtr> inView;
    for (const auto& [id, candidate] : list->items())
        inView.push_back(candidate);
    std::sort(inView.begin(), inView.end(),
              [](const auto& a, const auto& b) { return a->index() < b->index(); });
    const auto item = inView[inView.size() / 2];
    const double stamp = item->updateStamp;
    // Two changes in a row must not lay out anything yet, and the next frame does it once for
    // both. Going from 0.25 to 0.27 moves 45.2 units, less than one row, so the middle row stays
    // in view.
    list->setScrollProgress(0.26);
    list->setScrollProgress(0.27);
    EXPECT_EQ(item->updateStamp, stamp);
    host.frames(1);
    EXPECT_EQ(item->updateStamp, stamp + 1);
}

TEST_F(Lists, RowsOfAFreshListFadeInOneAfterAnother) {
    auto fresh = std::make_shared<RowList>();
    host.stage().addChild(fresh);
    fresh->updateList(entries);
    fresh->updateSize({0, 0, 480, 550});
    // The map's order says nothing about the position in the list, so this can be any row. It
    // starts hidden because no time has passed, and 800 ms must be enough for it to appear fully
    // wherever it stands.
    const auto item = fresh->items().begin()->second;
    EXPECT_FALSE(item->visible());
    host.advance(800);
    EXPECT_EQ(item->visibility(), 1);
    // Destroying the list drops its items and takes it off the stage. The pointers held here keep
    // the objects alive for the checks.
    fresh->destroy();
    EXPECT_TRUE(fresh->items().empty());
    EXPECT_EQ(fresh->parent(), nullptr);
}

} // namespace velmora::userinterface::columnlist
