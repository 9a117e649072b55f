#pragma once
// One locale of the locale file: its name ("en_US", "de_DE"), its phrases and
// its font settings. Keys compare exactly, case-sensitively.
#include <map>
#include <string>

struct LocaleData {
    std::u16string name;
    std::map<std::u16string, std::u16string> phrases;
    std::map<std::u16string, std::u16string> fonts;
};
