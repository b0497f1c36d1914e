// A language file loaded by the translator and read through its keys.
#include "FuzzSupport.h"

#include "app/utils/Translator.h"
#include "runtime/services/Files.h"

using velmora::utils::Translator;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    if (!rt::Files::writeScratch(fuzz::applicationPath("language/fuzz.xml"), fuzz::bytesOf(data, size)))
        return 0;
    // libFuzzer runs many inputs in one process, so the instance left by the input before is
    // dropped first. The listener below belongs to the fresh translator and has to be in place
    // before load() starts.
    Translator::resetInstance();
    Translator& translator = Translator::instance();
    bool answered = false;
    auto ready = translator.listen(Translator::TRANSLATOR_READY, [&](rt::Event&) { answered = true; });
    translator.load(QStringLiteral("language/fuzz.xml"));
    fuzz::settle([&] { return answered; });
    translator.getElement(QStringLiteral("dialogs.eraseall.caption"));
    translator.getElement(QStringLiteral("general"));
    // Two complete marks and a lone @ at the end, so an opening sign without a partner is tried as
    // well.
    translator.translate(QStringLiteral("@general.brush@ 2 @dialogs.eraseall.caption@ @"));
    return 0;
}
