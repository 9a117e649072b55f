#pragma once
// The client's text service: the text of a phrase key in the current locale.
// Until a locale is loaded every key stands for itself.
class NameValue;

class Localizer {
public:
    static Localizer* Get();

    // The phrase text of the key (with its tokens filled in from params), or
    // the key itself when the phrase is missing.
    const char16_t* GetText(const char16_t* key, const NameValue* params, const char16_t* locale);

private:
    Localizer() = default;
};
