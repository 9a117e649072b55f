// Setting one entry from its entry text: a type code, ":" and a value text.
#include "client/core/namevalue/namevalue.h"
#include "client/core/namevalue/namevalue_number_text.h"

void NameValue::SetFromText(const char16_t* key, const char16_t* entryText) {
    // The entry exists from here on, whatever the text holds.
    NameValueEntry& entry = FindOrAdd(KeyView(key));
    SetEntryFromText(entry, KeyView(entryText));
}

void NameValue::SetEntryFromText(NameValueEntry& entry, std::u16string_view entryText) {
    std::int32_t code = -1;
    std::u16string_view valueText;
    std::size_t colon = entryText.find(u':');
    if (colon != std::u16string_view::npos) {
        code = namevalue_number_text::ReadLeadingLong(entryText.substr(0, colon));
        valueText = entryText.substr(colon + 1);
    }
    entry.SetFromText(TextCodeToType(code), valueText);
}
