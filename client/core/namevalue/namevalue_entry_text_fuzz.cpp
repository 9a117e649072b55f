// Fuzz target for entry texts ("code:value"): any text gives an entry, and the
// value text written for it reads back to an equal entry (floating kinds keep
// only 6 digits in text and are only read).
#include "client/core/namevalue/namevalue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text(size / 2, u'\0');
    if (!text.empty()) std::memcpy(text.data(), data, text.size() * sizeof(char16_t));

    NameValue store;
    store.SetFromText(u"k", text.c_str());
    if (!store.Has(u"k") || store.Count() != 1) std::abort();

    const NameValueEntry& entry = store.GetEntry(u"k");
    (void)store.GetValueText(u"k", true);
    if (entry.Kind() == NameValueEntry::kFloat || entry.Kind() == NameValueEntry::kDouble) return 0;

    NameValueEntry reread;
    reread.SetFromText(entry.Kind(), entry.ToText());
    if (reread.Kind() != entry.Kind() || !(reread == entry)) std::abort();
    return 0;
}
