#include "client/core/locale/localizer.h"

Localizer* Localizer::Get() {
    static Localizer localizer;
    return &localizer;
}

const char16_t* Localizer::GetText(const char16_t* key, const NameValue*, const char16_t*) {
    // No locale store is loaded: every phrase is missing.
    return key;
}
