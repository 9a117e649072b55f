#include "client/core/util/xml_text.h"

#include <tinyxml.h>

#include <cstddef>
#include <string>

#include "client/core/util/text_convert.h"

namespace {

// More than the longest step TinyXML takes at once (a four-byte sequence).
constexpr std::size_t kXmlTextTerminatorPadding = 16;

}  // namespace

XmlTextParse ParseXmlText(std::string_view text, TiXmlDocument& document, XmlTextUtf8 utf8) {
    document.Clear();
    const std::string_view read = text.substr(0, text.find('\0'));
    if (utf8 == XmlTextUtf8::kRequired && !IsValidUtf8(read)) return XmlTextParse::kNotUtf8;
    std::string padded;
    padded.reserve(read.size() + kXmlTextTerminatorPadding);
    padded.append(read);
    padded.append(kXmlTextTerminatorPadding, '\0');
    document.Parse(padded.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    return document.Error() ? XmlTextParse::kXmlError : XmlTextParse::kParsed;
}
