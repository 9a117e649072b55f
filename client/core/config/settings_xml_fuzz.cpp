// Fuzz target for the settings XML reader: any bytes are refused or read
// without crashing, and once a store has been written and read back, writing
// and reading it again changes nothing.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "client/core/config/settings_xml.h"
#include "client/core/log/logger.h"
#include "client/core/namevalue/namevalue.h"
#include "client/core/namevalue/namevalue_fuzz_seeds.h"
#include "client/core/util/fuzz_seed.h"
#include "client/core/util/xml_text.h"

namespace {

FuzzSeed SettingsXmlSeed(const std::string& text) { return FuzzSeed(text.begin(), text.end()); }

std::string PrintSettingsXml(const TiXmlDocument& document) {
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.Str();
}

// Writes the store into the document and reads the printed document back.
NameValue SettingsXmlRoundTrip(TiXmlDocument& document, const NameValue& store) {
    PutSettingsOptions(document, store);
    TiXmlDocument reread;
    NameValue back;
    if (ParseSettingsXml(PrintSettingsXml(document), reread) != SettingsXmlLoad::kLoaded) std::abort();
    if (!ReadSettingsOptions(reread, back)) std::abort();
    return back;
}

bool SettingsXmlKeysArePlain(const NameValue& store) {
    for (const auto& [key, entry] : store.Entries()) {
        for (char16_t c : key) {
            if (c < 0x20 || c > 0x7E) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Logger::Get()->Disable();  // malformed inputs are logged; keep the run quiet
    NameValue sample = NameValueFuzzSampleStore();
    sample.SetWString(u"SETS", u"a+b|c");
    TiXmlDocument existing;
    ParseXmlText(
        "<?xml version=\"1.0\" "
        "?><Other/><CharacterSettings><Extra/><ConfigurableOptions/></CharacterSettings>",
        existing);
    PutSettingsOptions(existing, sample);
    WriteFuzzSeeds(*argc, *argv,
                   {SettingsXmlSeed(NewSettingsXmlText(sample)), SettingsXmlSeed(PrintSettingsXml(existing)),
                    SettingsXmlSeed("<VirtualKeys><Key/></VirtualKeys>")});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TiXmlDocument document;
    if (ParseSettingsXml(std::string(reinterpret_cast<const char*>(data), size), document) !=
        SettingsXmlLoad::kLoaded) {
        return 0;
    }
    NameValue first;
    if (!ReadSettingsOptions(document, first)) return 0;
    if (!SettingsXmlKeysArePlain(first)) return 0;

    NameValue second = SettingsXmlRoundTrip(document, first);
    NameValue third = SettingsXmlRoundTrip(document, second);
    NameValue fourth = SettingsXmlRoundTrip(document, third);
    if (fourth.ToText() != third.ToText()) std::abort();
    return 0;
}
