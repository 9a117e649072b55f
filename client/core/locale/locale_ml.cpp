#include "client/core/locale/locale_ml.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "client/core/util/text_convert.h"
#include "client/core/util/xml_text.h"
#include "platform/win/host_path.h"

namespace {

constexpr const char* kLoadFailed = "TinyXML failed to load locale file.";

// Element nesting of an XML text, counted without reading it as XML:
// comments, processing instructions, declarations and CDATA sections are
// skipped, quoted attribute values too. Answers false as soon as the depth
// passes the limit.
bool NestingWithinLimit(const char* data, std::size_t size, int limit) {
    int depth = 0;
    std::size_t i = 0;
    auto startsWith = [&](std::size_t at, const char* text) {
        for (std::size_t k = 0; text[k] != '\0'; ++k) {
            if (at + k >= size || data[at + k] != text[k]) return false;
        }
        return true;
    };
    auto skipPast = [&](std::size_t from, const char* terminator) {
        std::size_t k = from;
        while (k < size && !startsWith(k, terminator)) ++k;
        return k < size ? k + std::char_traits<char>::length(terminator) : size;
    };
    while (i < size) {
        if (data[i] != '<') {
            ++i;
            continue;
        }
        if (startsWith(i, "<!--")) {
            i = skipPast(i + 4, "-->");
        } else if (startsWith(i, "<![CDATA[")) {
            i = skipPast(i + 9, "]]>");
        } else if (startsWith(i, "<?")) {
            i = skipPast(i + 2, "?>");
        } else if (startsWith(i, "<!")) {
            i = skipPast(i + 2, ">");
        } else if (startsWith(i, "</")) {
            --depth;
            i = skipPast(i + 2, ">");
        } else {
            // A start tag: find its end outside quotes; "/>" closes it at once.
            std::size_t k = i + 1;
            char quote = 0;
            while (k < size && (quote != 0 || data[k] != '>')) {
                if (quote == 0 && (data[k] == '"' || data[k] == '\'')) {
                    quote = data[k];
                } else if (quote != 0 && data[k] == quote) {
                    quote = 0;
                }
                ++k;
            }
            const bool empty = k < size && k > i + 1 && data[k - 1] == '/';
            if (!empty && ++depth > limit) return false;
            i = k < size ? k + 1 : size;
        }
    }
    return true;
}

const char* TextOf(const TiXmlElement* element) { return element != nullptr ? element->GetText() : nullptr; }

void ReportPhrases(const TiXmlElement* section, LocaleMLHandler& handler, bool fonts) {
    for (const TiXmlElement* phrase = section->FirstChildElement("phrase"); phrase != nullptr;
         phrase = phrase->NextSiblingElement("phrase")) {
        const char* id = phrase->Attribute("id");
        if (id == nullptr) continue;
        fonts ? handler.BeginFontPhrase(id) : handler.BeginPhrase(id);
        for (const TiXmlElement* translation = phrase->FirstChildElement("translation");
             translation != nullptr; translation = translation->NextSiblingElement("translation")) {
            const char* locale = translation->Attribute("locale");
            const char* text = TextOf(translation);
            fonts ? handler.AddFontTranslation(locale, text) : handler.AddTranslation(locale, text);
        }
        fonts ? handler.EndFontPhrase() : handler.EndPhrase();
    }
}

}  // namespace

bool ParseLocaleMLText(const char* data, std::size_t size, LocaleMLHandler& handler) {
    if (data == nullptr || size > kLocaleMLMaxFileSize ||
        !NestingWithinLimit(data, size, kLocaleMLMaxNesting)) {
        handler.OnError(kLoadFailed);
        return false;
    }
    // A NUL inside ends the document. A translation that is not UTF-8 costs
    // only its own text (it reads as empty), not the whole file.
    TiXmlDocument document;
    if (ParseXmlText(std::string_view(data, size), document, XmlTextUtf8::kAsItStands) !=
        XmlTextParse::kParsed) {
        handler.OnError(kLoadFailed);
        return false;
    }
    const TiXmlElement* root = document.FirstChildElement("localization");
    if (root == nullptr) {
        handler.OnError("Malformed LocaleML, localization tag not present.");
        return false;
    }
    double version = 0.0;
    if (root->QueryDoubleAttribute("version", &version) != TIXML_SUCCESS) {
        handler.OnError("Malformed LocaleML, failed to parse version.");
        return false;
    }
    // Compared as a 32-bit float; "nan" and infinities are refused too.
    if (!std::isfinite(version) || std::fabs(version) > 1e6 || static_cast<float>(version) < 1.0f ||
        static_cast<float>(version) > 1.2f) {
        handler.OnError("Bad/Unsupported version detected.");
        return false;
    }

    if (const TiXmlElement* locales = root->FirstChildElement("locales")) {
        int count = 0;
        if (locales->QueryIntAttribute("count", &count) == TIXML_SUCCESS) handler.SetLocaleCount(count);
        // The first child element counts whatever its name, the others only as "locale".
        const TiXmlElement* locale = locales->FirstChildElement();
        if (locale != nullptr) {
            handler.AddLocale(TextOf(locale));
            for (locale = locale->NextSiblingElement("locale"); locale != nullptr;
                 locale = locale->NextSiblingElement("locale")) {
                handler.AddLocale(TextOf(locale));
            }
        }
    }
    if (const TiXmlElement* phrases = root->FirstChildElement("phrases"))
        ReportPhrases(phrases, handler, false);
    if (const TiXmlElement* fonts = root->FirstChildElement("fonts")) ReportPhrases(fonts, handler, true);
    return true;
}

bool ParseLocaleML(const char* path, LocaleMLHandler& handler) {
    std::vector<char> bytes;
    bool ok = false;
    if (path != nullptr) {
        const std::string host = win::HostPath(Utf8ToWide(path));
        if (std::FILE* file = std::fopen(host.c_str(), "rb")) {
            ok = std::fseek(file, 0, SEEK_END) == 0;
            const long length = ok ? std::ftell(file) : -1;
            ok = ok && length >= 0 && static_cast<unsigned long>(length) <= kLocaleMLMaxFileSize &&
                 std::fseek(file, 0, SEEK_SET) == 0;
            if (ok) {
                bytes.resize(static_cast<std::size_t>(length));
                ok = bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
            }
            std::fclose(file);
        }
    }
    if (!ok) {
        handler.OnError(kLoadFailed);
        return false;
    }
    return ParseLocaleMLText(bytes.data(), bytes.size(), handler);
}
