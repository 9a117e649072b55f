// The XML form of a NameValue in the settings files:
//
//   <ConfigurableOption name="KEY" type="1">
//     <ValueSet><Value>piece</Value><Value>piece</Value></ValueSet>
//     <ValueSet><Value>piece</Value></ValueSet>
//   </ConfigurableOption>
//
// The value text "A+B|C" becomes the two value sets above; reading joins the
// pieces back with "+" and "|". An empty value text is one value set holding
// one empty value.
#include <tinyxml.h>

#include <cstdio>
#include <list>
#include <vector>

#include "client/core/log/logger.h"
#include "client/core/namevalue/namevalue.h"
#include "client/core/util/string_split.h"
#include "client/core/util/text_convert.h"
#include "client/core/util/xml_escape.h"

namespace {

using NameValueXmlValueSets = std::vector<std::vector<std::string>>;

// The value text cut into value sets and values (UTF-8), empty pieces dropped.
NameValueXmlValueSets SplitNameValueXmlValue(const NameValueEntry& entry) {
    NameValueXmlValueSets sets;
    std::list<std::u16string> setTexts;
    SplitWString(setTexts, entry.ToText(), u"|", false);
    for (const std::u16string& setText : setTexts) {
        std::list<std::u16string> values;
        SplitWString(values, setText, u"+", false);
        auto& set = sets.emplace_back();
        for (const std::u16string& value : values) set.push_back(WideToUtf8(value));
    }
    return sets;
}

TiXmlElement* FindNameValueXmlOption(TiXmlElement* options, const std::string& name) {
    for (TiXmlElement* option = options->FirstChildElement("ConfigurableOption"); option != nullptr;
         option = option->NextSiblingElement("ConfigurableOption")) {
        const char* optionName = option->Attribute("name");
        if (optionName != nullptr && name == optionName) return option;
    }
    return nullptr;
}

}  // namespace

void NameValue::SerializeXML(TiXmlElement* options) const {
    if (options == nullptr) {
        Logger::Get()->Log(
            5,
            u"ZatNameValue::SerializeXML( void* xmlConfigRootElement ) - Error: function recieved an "
            u"invalid/null XML root, call can not continue");
        return;
    }
    for (const auto& [key, entry] : m_entries) {
        const std::string name = NarrowWideString(key);
        const int code = TypeToTextCode(entry.Kind());
        TiXmlElement* option = FindNameValueXmlOption(options, name);
        if (option == nullptr) {
            TiXmlElement fresh("ConfigurableOption");
            fresh.SetAttribute("name", name);
            fresh.SetAttribute("type", code);
            option = options->InsertEndChild(fresh)->ToElement();
        }
        option->Clear();
        // The type is refreshed for every value, the empty one included, so that
        // an option that changed kind never keeps its old type.
        option->SetAttribute("type", code);

        NameValueXmlValueSets sets = SplitNameValueXmlValue(entry);
        if (entry.ToText().empty()) sets = {{std::string()}};
        for (const auto& set : sets) {
            TiXmlElement* valueSet = option->InsertEndChild(TiXmlElement("ValueSet"))->ToElement();
            for (const std::string& value : set) {
                TiXmlElement* valueElement = valueSet->InsertEndChild(TiXmlElement("Value"))->ToElement();
                if (!value.empty()) valueElement->InsertEndChild(TiXmlText(value));
            }
        }
    }
}

std::string NameValue::SerializeXMLText() const {
    std::string text;
    for (const auto& [key, entry] : m_entries) {
        char code[16];
        std::snprintf(code, sizeof code, "%i", static_cast<int>(TypeToTextCode(entry.Kind())));
        text += "\t\t<ConfigurableOption name=\"" + EscapeXmlText(NarrowWideString(key)) + "\" type=\"" +
                code + "\">";

        NameValueXmlValueSets sets = SplitNameValueXmlValue(entry);
        if (entry.ToText().empty()) sets = {{std::string()}};
        for (const auto& set : sets) {
            text += "\t\t\t<ValueSet>";
            for (const std::string& value : set)
                text += "\t\t\t\t<Value>" + EscapeXmlText(value) + "</Value>";
            text += "</ValueSet>";
        }
        text += "</ConfigurableOption>";
    }
    return text;
}
