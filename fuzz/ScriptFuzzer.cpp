// Scripts for the headless mode: every line parsed, and the input steps run on a headless stage.
// Steps that write files or let time pass are left out, so that an input cannot fill the disk or
// stall the fuzzer.
#include "FuzzSupport.h"

#include "runtime/host/HeadlessHost.h"
#include "runtime/host/HostSteps.h"
#include "runtime/host/ScriptRunner.h"

#include <QTextStream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const QString script = QString::fromUtf8(fuzz::bytesOf(data, size));
    int line = 0;
    for (const QString& text : script.split('\n'))
        rt::ScriptRunner::parseLine(text, ++line);
    rt::HeadlessHost host;
    QString sink;
    QTextStream out(&sink);
    rt::HostSteps steps(host, out);
    rt::ScriptRunner runner;
    steps.installInto(runner);
    for (const char* name : {"shot", "wait", "frames"})
        runner.registerStep(name, name, [](const rt::ScriptStep&) { return rt::StepResult::done(); });
    runner.run(script);
    return 0;
}
