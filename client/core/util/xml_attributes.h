// Readers of attributes of TinyXML elements.
#pragma once

#include <cstdint>
#include <string>

class TiXmlElement;

// False when the element is null or has no such attribute; otherwise `out`
// is the attribute's text.
bool XmlReadString(const TiXmlElement* element, const std::string& name, std::string& out);
// The same, the text widened byte by byte.
bool XmlReadWString(const TiXmlElement* element, const std::string& name, std::u16string& out);
// False when the element is null, the attribute is missing, its text does not
// read as a decimal integer (scanf "%d" rules: leading white space and a sign
// allowed, trailing text ignored), the integer is negative or above the range
// of a 32-bit int; otherwise `out` is the integer.
bool XmlReadNonNegativeInt(const TiXmlElement* element, const std::string& name, std::uint32_t& out);
// The attribute's text read as a number like atof (independent of the C
// locale); 0.0 when the element is null or the attribute is missing.
float XmlReadFloat(const TiXmlElement* element, const std::string& name);
