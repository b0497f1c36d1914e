/*
 * Runs a one-line script against a headless host and checks that its type step enters the text,
 * inner spaces included, into the focused input field.
 */
#include "runtime/QStringPrinter.h"
#include "runtime/host/HostSteps.h"
#include "runtime/text/TextField.h"

#include <gtest/gtest.h>

using namespace rt;

TEST(TypeStep, TypesWordsWithTheirSpacesIntoTheFocusedField) {
    HeadlessHost host;
    auto field = TextField::create();
    field->setType(TextFieldType::Input);
    host.stage().addChild(field);
    host.stage().setFocus(field);
    QString out;
    QTextStream stream(&out);
    HostSteps steps(host, stream);
    ScriptRunner runner;
    steps.installInto(runner);
    int changes = 0;
    auto counting = field->listen(Event::CHANGE, [&](Event&) { ++changes; });

    EXPECT_EQ(runner.run("type Hi there 7\n"), std::nullopt);
    EXPECT_EQ(field->text(), "Hi there 7");
    // One change for each character, spaces included: 2 + 1 + 5 + 1 + 1 = 10.
    EXPECT_EQ(changes, 10);
    const auto error = runner.run("type\n");
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->startsWith("line 1:")) << error->toStdString();
}
