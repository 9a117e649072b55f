#include "client/core/util/xml_attributes.h"

#include "client/core/util/scan_decimal.h"
#include "client/core/util/text_convert.h"

#include <tinyxml.h>

#include <clocale>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace xml_attributes_detail {

const char* FindAttribute(const TiXmlElement* element, const std::string& name) {
    return element != nullptr ? element->Attribute(name.c_str()) : nullptr;
}

// The "C" locale, so numbers read the same whatever locale the process has set.
locale_t ClassicLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace xml_attributes_detail

bool XmlReadString(const TiXmlElement* element, const std::string& name, std::string& out) {
    const char* text = xml_attributes_detail::FindAttribute(element, name);
    if (text == nullptr) return false;
    out = text;
    return true;
}

bool XmlReadWString(const TiXmlElement* element, const std::string& name, std::u16string& out) {
    const char* text = xml_attributes_detail::FindAttribute(element, name);
    if (text == nullptr) return false;
    out = WidenAsciiString(text);
    return true;
}

bool XmlReadNonNegativeInt(const TiXmlElement* element, const std::string& name, std::uint32_t& out) {
    const char* text = xml_attributes_detail::FindAttribute(element, name);
    std::int64_t value = 0;
    std::size_t consumed = 0;
    if (!ScanDecimalInt(text, value, consumed)) return false;
    if (value < 0 || value > std::numeric_limits<std::int32_t>::max()) return false;
    out = static_cast<std::uint32_t>(value);
    return true;
}

float XmlReadFloat(const TiXmlElement* element, const std::string& name) {
    const char* text = xml_attributes_detail::FindAttribute(element, name);
    if (text == nullptr) return 0.0f;
    const locale_t locale = xml_attributes_detail::ClassicLocale();
    const double value = locale != static_cast<locale_t>(nullptr) ? strtod_l(text, nullptr, locale)
                                                                  : std::strtod(text, nullptr);
    // Out of the float range the conversion itself would be undefined.
    if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}
