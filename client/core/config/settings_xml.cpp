#include "client/core/config/settings_xml.h"

#include <tinyxml.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "client/core/config/zat_cfg_interface.h"
#include "client/core/log/logger.h"
#include "client/core/namevalue/namevalue.h"
#include "client/core/util/replace_file.h"
#include "client/core/util/text_convert.h"
#include "client/core/util/xml_text.h"
#include "platform/win/host_path.h"

namespace {

bool StartsAtSettingsXml(const std::string& text, std::size_t at, const char* prefix) {
    return text.compare(at, std::char_traits<char>::length(prefix), prefix) == 0;
}

// Whether no element of the text nests deeper than the limit. Comments, CDATA,
// processing instructions and declarations are skipped; quoted attribute
// values may hold ">". Malformed markup is left for TinyXML to refuse.
bool SettingsXmlDepthWithin(const std::string& text, int maxDepth) {
    int depth = 0;
    std::size_t i = 0;
    auto skipPast = [&](const char* end, std::size_t from) {
        std::size_t found = text.find(end, from);
        i = found == std::string::npos ? text.size() : found + std::char_traits<char>::length(end);
    };
    while ((i = text.find('<', i)) != std::string::npos) {
        if (StartsAtSettingsXml(text, i, "<!--")) {
            skipPast("-->", i + 4);
        } else if (StartsAtSettingsXml(text, i, "<![CDATA[")) {
            skipPast("]]>", i + 9);
        } else if (StartsAtSettingsXml(text, i, "<?")) {
            skipPast("?>", i + 2);
        } else if (StartsAtSettingsXml(text, i, "<!")) {
            skipPast(">", i + 2);
        } else if (StartsAtSettingsXml(text, i, "</")) {
            --depth;
            skipPast(">", i + 2);
        } else {
            std::size_t j = i + 1;
            char quote = 0;
            for (; j < text.size(); ++j) {
                const char c = text[j];
                if (quote != 0) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (j >= text.size()) return true;  // an open tag: TinyXML refuses it
            if (text[j - 1] != '/' && ++depth > maxDepth) return false;
            i = j + 1;
        }
    }
    return true;
}

// What a value text of the file reads as: UTF-8, or byte by byte when the
// bytes are not UTF-8 (files written by hand in another code page).
std::u16string SettingsXmlText(const char* text) {
    if (text == nullptr || *text == '\0') return {};
    std::u16string wide = Utf8ToWide(text);
    return wide.empty() ? WidenAsciiString(text) : wide;
}

// The text of one option: its type, ":" and the value sets joined with "|",
// the values of a set with "+"; a Value without a text child adds nothing.
std::u16string SettingsOptionEntryText(const TiXmlElement& option, const char* type) {
    std::u16string text = WidenAsciiString(type);
    text += u':';
    bool firstSet = true;
    for (const TiXmlElement* set = option.FirstChildElement("ValueSet"); set != nullptr;
         set = set->NextSiblingElement()) {
        if (!firstSet) text += u'|';
        firstSet = false;
        bool firstValue = true;
        for (const TiXmlElement* value = set->FirstChildElement("Value"); value != nullptr;
             value = value->NextSiblingElement()) {
            const TiXmlNode* child = value->FirstChild();
            if (child == nullptr || child->ToText() == nullptr) continue;
            if (!firstValue) text += u'+';
            firstValue = false;
            text += SettingsXmlText(child->Value());
        }
    }
    return text;
}

}  // namespace

SettingsXmlLoad ParseSettingsXml(std::string bytes, TiXmlDocument& document) {
    document.Clear();
    if (bytes.empty() || bytes.size() > kSettingsXmlMaxBytes) return SettingsXmlLoad::kMalformed;
    if (bytes.find('\0') != std::string::npos) return SettingsXmlLoad::kMalformed;
    // Line ends as TinyXML's own file loader makes them.
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            text.push_back('\n');
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            text.push_back(bytes[i]);
        }
    }
    if (!SettingsXmlDepthWithin(text, kSettingsXmlMaxDepth)) return SettingsXmlLoad::kMalformed;
    return ParseXmlText(text, document) == XmlTextParse::kParsed ? SettingsXmlLoad::kLoaded
                                                                 : SettingsXmlLoad::kMalformed;
}

SettingsXmlLoad LoadSettingsXml(const std::u16string& path, TiXmlDocument& document) {
    namespace fs = std::filesystem;
    document.Clear();
    const std::string host = win::HostPath(path);
    std::error_code error;
    if (!fs::is_regular_file(host, error)) return SettingsXmlLoad::kMissing;

    std::string bytes;
    bool readable = false;
    if (std::FILE* file = std::fopen(host.c_str(), "rb")) {
        char buffer[8192];
        std::size_t got = 0;
        while (bytes.size() <= kSettingsXmlMaxBytes &&
               (got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            bytes.append(buffer, got);
        }
        readable = std::ferror(file) == 0;
        std::fclose(file);
    }
    if (!readable) {
        Logger::Get()->Log(3, u"Could not read the settings file %s", path.c_str());
        return SettingsXmlLoad::kMissing;
    }
    SettingsXmlLoad result = ParseSettingsXml(std::move(bytes), document);
    if (result == SettingsXmlLoad::kMalformed) {
        const std::u16string bad = path + u".bad";
        fs::rename(host, host + ".bad", error);
        Logger::Get()->Log(
            3, u"The settings file %s is not well-formed XML (%S); %s", path.c_str(),
            document.Error() ? document.ErrorDesc() : "too large, too deep, not UTF-8 or holding NUL bytes",
            error ? u"it will be replaced" : (u"kept as " + bad).c_str());
    }
    return result;
}

bool ReadSettingsOptions(const TiXmlDocument& document, NameValue& store) {
    const TiXmlElement* settings = document.FirstChildElement("CharacterSettings");
    if (settings == nullptr) return false;
    const TiXmlElement* options = settings->FirstChildElement("ConfigurableOptions");
    if (options == nullptr) return true;
    for (const TiXmlElement* option = options->FirstChildElement("ConfigurableOption"); option != nullptr;
         option = option->NextSiblingElement()) {
        const char* name = option->Attribute("name");
        const char* type = option->Attribute("type");
        if (name == nullptr || type == nullptr) continue;  // not an option of ours; the others still count
        NameValue::SetEntryFromText(store.FindOrAdd(WidenAsciiString(name)),
                                    SettingsOptionEntryText(*option, type));
    }
    return true;
}

void PutSettingsOptions(TiXmlDocument& document, const NameValue& store) {
    TiXmlElement* settings = document.FirstChildElement("CharacterSettings");
    if (settings == nullptr)
        settings = document.InsertEndChild(TiXmlElement("CharacterSettings"))->ToElement();
    TiXmlElement* options = settings->FirstChildElement("ConfigurableOptions");
    if (options == nullptr)
        options = settings->InsertEndChild(TiXmlElement("ConfigurableOptions"))->ToElement();
    options->Clear();
    store.SerializeXML(options);
}

std::string NewSettingsXmlText(const NameValue& store) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
           "<!-- Custom settings for this character -->\n"
           "<CharacterSettings>\t<ConfigurableOptions>" +
           store.SerializeXMLText() + "\t</ConfigurableOptions></CharacterSettings>";
}

bool SaveSettingsXml(const std::u16string& path, const TiXmlDocument& document) {
    return WriteFileReplacing(path, [&document](std::FILE* file) { return document.SaveFile(file); });
}

bool ZatCFGInterface::ReadXmlConfig(const std::u16string& path, NameValue& store) {
    TiXmlDocument document;
    if (LoadSettingsXml(path, document) != SettingsXmlLoad::kLoaded) return false;
    if (ReadSettingsOptions(document, store)) return true;

    // A file of an old client that held only its key table: drop the table.
    if (TiXmlElement* keys = document.FirstChildElement("VirtualKeys")) {
        document.RemoveChild(keys);
        if (!SaveSettingsXml(path, document)) {
            Logger::Get()->Log(3, u"Could not write the settings file %s", path.c_str());
        }
    }
    return true;
}

bool ZatCFGInterface::WriteXmlConfig(const std::u16string& path, const NameValue& store) {
    TiXmlDocument document;
    if (LoadSettingsXml(path, document) == SettingsXmlLoad::kLoaded) {
        PutSettingsOptions(document, store);
    } else {
        ParseXmlText(NewSettingsXmlText(store), document);
    }
    if (SaveSettingsXml(path, document)) return true;
    Logger::Get()->Log(3, u"Could not write the settings file %s; it will be tried again", path.c_str());
    return false;
}
