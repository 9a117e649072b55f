// Fuzz target for the locale file: any bytes are imported or refused without
// reading outside them, and the phrase references of whatever was imported
// expand in bounded time and memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "client/core/locale/locale_manager.h"
#include "client/core/locale/locale_ml.h"
#include "client/core/locale/locale_ml_importer.h"
#include "client/core/log/logger.h"
#include "client/core/util/fuzz_seed.h"

namespace {

FuzzSeed SeedOfText(const std::string& text) { return FuzzSeed(text.begin(), text.end()); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Import errors are logged: keep them off the fuzzer's output.
    Logger::Get()->Disable();
    WriteFuzzSeeds(
        *argc, *argv,
        {SeedOfText("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<localization version=\"1.2\">"
                    "<locales count=\"2\"><locale>en_US</locale><locale>de_DE</locale></locales>"
                    "<phrases><phrase id=\"A\"><translation locale=\"en_US\">x %[B,n='1, 2'] y"
                    "</translation></phrase><phrase id=\"B\"><translation locale=\"en_US\">%(n) %[A]"
                    "</translation></phrase></phrases><fonts><phrase id=\"FONTMAP_FONTLIB\">"
                    "<translation locale=\"de_DE\">fonts_de.swf</translation></phrase></fonts>"
                    "</localization>"),
         SeedOfText("<localization version=\"1.0\"><locales><x>en_US</x></locales></localization>")});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LocaleMLImporter importer;
    if (!ParseLocaleMLText(reinterpret_cast<const char*>(data), size, importer)) return 0;
    std::vector<LocaleData> locales = importer.TakeLocales();
    std::vector<std::u16string> keys;
    for (const LocaleData& locale : locales) {
        for (const auto& [key, text] : locale.phrases) keys.push_back(key);
    }
    LocaleManager store;
    store.SetLocales(std::move(locales), 0);
    for (const std::u16string& key : keys) {
        std::u16string text = u"%[" + key + u"]";
        store.ExpandReferences(text, nullptr);
    }
    return 0;
}
