// Fuzz target for the text and delimited forms of NameValue: any text parses,
// and the text that the store writes parses to a store that writes the same
// text again, unless a key or value holds a character that the form cannot
// carry.
#include "client/core/namevalue/namevalue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "client/core/namevalue/namevalue_fuzz_seeds.h"
#include "client/core/util/fuzz_seed.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    NameValue sample = NameValueFuzzSampleStore();
    std::u16string lines = sample.ToText();
    std::u16string windowsLines;
    for (char16_t c : lines) {
        if (c == u'\n') windowsLines += u'\r';
        windowsLines += c;
    }
    WriteFuzzSeeds(*argc, *argv,
                   {FuzzSeedOfWideText(lines), FuzzSeedOfWideText(windowsLines),
                    FuzzSeedOfWideText(u"a=1:5,b=0:x,=1:3,t=14:100,junk,c=10:1"),
                    FuzzSeedOfWideText(u"a\u001D1:5\u001Eb\u001D0:x,y\nz\u001E")});
    return 0;
}

namespace {

bool TextFormCarries(const NameValue& store) {
    for (const auto& [key, entry] : store.Entries()) {
        if (key.find_first_of(u"=,\n") != std::u16string::npos) return false;
        if (entry.ToText().find_first_of(u",\n") != std::u16string::npos) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text(size / 2, u'\0');
    if (!text.empty()) std::memcpy(text.data(), data, text.size() * sizeof(char16_t));

    NameValue delimited;
    delimited.ParseDelimited(text);

    NameValue store;
    store.ParseText(text);
    const std::u16string written = store.ToText();
    if (!TextFormCarries(store)) return 0;
    NameValue back;
    back.ParseText(written);
    if (back.Count() != store.Count() || back.ToText() != written) std::abort();
    return 0;
}
