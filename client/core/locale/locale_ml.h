#pragma once
// The LocaleML reader: the locale file ("\locale\locale.xml") read with
// TinyXML and reported element by element to a receiver.
//
//   <localization version="1.2">              versions 1.0 to 1.2
//     <locales count="2"><locale>en_US</locale><locale>de_DE</locale></locales>
//     <phrases><phrase id="KEY"><translation locale="en_US">text</translation>...</phrase></phrases>
//     <fonts><phrase id="FONTMAP_FONTLIB"><translation
//     locale="de_DE">fonts_de.swf</translation></phrase></fonts>
//   </localization>
//
// Texts are UTF-8; the receiver gets them as they are.
#include <cstddef>
#include <cstdint>

// Receives the file's content; every operation does nothing unless overridden.
class LocaleMLHandler {
public:
    virtual ~LocaleMLHandler() = default;
    virtual void OnError(const char* message) {}
    virtual void SetLocaleCount(std::int32_t count) {}
    virtual void AddLocale(const char* name) {}
    virtual void BeginPhrase(const char* id) {}
    virtual void AddTranslation(const char* locale, const char* text) {}
    virtual void EndPhrase() {}
    virtual void BeginFontPhrase(const char* id) {}
    virtual void AddFontTranslation(const char* locale, const char* text) {}
    virtual void EndFontPhrase() {}
};

// Reads the file (a Windows path in UTF-8, found without regard to case).
// True when it was read to the end; a file that cannot be read, is not
// well-formed XML, lacks the root or has no usable version reports one error
// to the receiver and gives false.
bool ParseLocaleML(const char* path, LocaleMLHandler& handler);

// The same over a document in memory.
bool ParseLocaleMLText(const char* data, std::size_t size, LocaleMLHandler& handler);

// Documents nested deeper than this are refused before the XML reader sees
// them (its reading recurses once per level).
inline constexpr int kLocaleMLMaxNesting = 64;
// Larger files are refused.
inline constexpr std::size_t kLocaleMLMaxFileSize = std::size_t{64} * 1024 * 1024;
