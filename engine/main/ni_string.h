// The engine's growable, not interned text: program texts, descriptions and
// other assembled texts. Copies are values (changing one never changes
// another). A string that was never given a text reads as empty.
#pragma once

#include <cstdint>
#include <string>

class NiString : public std::string {
public:
    NiString() = default;
    // A null text gives an empty string.
    NiString(const char* pcText) : std::string(pcText ? pcText : "") {}
    NiString(const std::string& kText) : std::string(kText) {}
    NiString(std::string&& kText) noexcept : std::string(std::move(kText)) {}

    // The "%d" text of a value.
    static NiString FromInt(std::int32_t iValue);

    // A null argument empties the string.
    NiString& operator=(const char* pcText);
    NiString& operator=(const std::string& kText) {
        std::string::operator=(kText);
        return *this;
    }

    // Appends up to the text's terminating zero; a null or empty text changes
    // nothing. The string's own characters may be passed.
    NiString& Concatenate(const char* pcText);
    NiString& operator+=(const char* pcText) { return Concatenate(pcText); }
    NiString& operator+=(const std::string& kText) { return Concatenate(kText.c_str()); }
    NiString& operator+=(char cChar) {
        push_back(cChar);
        return *this;
    }

    // Every occurrence of pcFind, left to right, without overlap, continuing
    // after each inserted replacement. A null or empty pcFind changes nothing;
    // a null replacement removes.
    void Replace(const char* pcFind, const char* pcReplacement);
    // The index of the first occurrence at or after uiStart, else -1 (also
    // for a null or empty text and a start past the length).
    std::int32_t Find(const char* pcText, std::uint32_t uiStart = 0) const;

    // By unsigned bytes; a null text sorts before any non-empty string and
    // equals only an empty one.
    int Compare(const char* pcText) const;
    bool Equals(const char* pcText) const { return Compare(pcText) == 0; }
    bool IsEmpty() const { return empty(); }
    std::uint32_t Length() const { return static_cast<std::uint32_t>(size()); }
    // Shortens the string at its first zero character.
    void UpdateLength();
};

inline bool operator==(const NiString& kString, const char* pcText) { return kString.Equals(pcText); }
inline bool operator!=(const NiString& kString, const char* pcText) { return !kString.Equals(pcText); }

inline NiString operator+(const NiString& kString, const char* pcText) {
    NiString kResult(kString);
    kResult.Concatenate(pcText);
    return kResult;
}
