// The one road from a text into a TinyXML document.
#pragma once

#include <string_view>

class TiXmlDocument;

enum class XmlTextParse {
    kParsed,    // the document holds the text's tree
    kNotUtf8,   // refused before parsing; the document is empty and holds no error
    kXmlError,  // TinyXML refused the text; the document holds its error
};

// Whether bytes that are not UTF-8 refuse the whole text, or reach the
// document as they stand for its reader to judge text by text.
enum class XmlTextUtf8 { kRequired, kAsItStands };

// Clears the document and parses the text into it; TinyXML reads up to the
// first NUL. At a lead byte it steps over a whole UTF-8 sequence, even one
// that a truncated sequence leaves right before the terminator, so the copy
// handed over ends in enough NULs that no step can leave it. With kRequired
// the text before the first NUL must also be strict UTF-8 (no truncated
// sequence, overlong form, lone continuation byte, encoded surrogate or value
// above U+10FFFF).
XmlTextParse ParseXmlText(std::string_view text, TiXmlDocument& document,
                          XmlTextUtf8 utf8 = XmlTextUtf8::kRequired);
