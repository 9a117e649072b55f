#pragma once
// Text for an XML attribute or element, escaped as TinyXML's printer does, so
// that parsing the result gives the text back: markup characters and control
// characters become references.
#include <string>

std::string EscapeXmlText(const std::string& text);
