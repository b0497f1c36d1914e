/*
 * Checks that an AdvancedEvent carries its type, data and flags unchanged through a copy, that
 * LoaderEvent does the same for its text, and that a listener can get back from the base event to
 * the subclass and its data.
 */
#include "app/events/AdvancedEvent.h"

#include "app/utils/configreader/loaders/events/LoaderEvent.h"
#include "runtime/core/Record.h"
#include "runtime/events/EventDispatcher.h"

#include <gtest/gtest.h>

using velmora::events::AdvancedEvent;
using velmora::utils::configreader::loaders::events::LoaderEvent;

TEST(AdvancedEvent, DefaultsAndCopiesKeepTheData) {
    const AdvancedEvent plain("tool_update");
    EXPECT_TRUE(plain.data().isNone());
    EXPECT_FALSE(plain.bubbles());
    EXPECT_FALSE(plain.cancelable());

    const AdvancedEvent request("save_document", rt::Record{{"x", 1}}, true, true);
    const AdvancedEvent copy = request;
    EXPECT_EQ(copy.type(), "save_document");
    EXPECT_EQ(copy.data(), rt::Value(rt::Record{{"x", 1}}));
    EXPECT_TRUE(copy.bubbles() && copy.cancelable());

    // The message passed as plain text is read back through the same data() as other payloads.
    const LoaderEvent error(LoaderEvent::ERROR, "cannot load");
    const LoaderEvent errorCopy = error;
    EXPECT_EQ(errorCopy.type(), "error");
    EXPECT_EQ(errorCopy.data().toText(), "cannot load");
    EXPECT_EQ(LoaderEvent::READY, "ready");
}

TEST(AdvancedEvent, ListenersReceiveTheSubclass) {
    rt::EventDispatcher source;
    rt::Value received;
    // The event sent below is a temporary, so the listener stores the data in a variable that
    // outlives it.
    source.addEventListener("document_resize",
                            [&](rt::Event& e) { received = e.as<AdvancedEvent>()->data(); });
    source.dispatchEvent(AdvancedEvent("document_resize", rt::List{465, 700}));
    EXPECT_EQ(received, rt::Value(rt::List{465, 700}));
}
