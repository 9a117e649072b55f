#pragma once
// A small document model of XML files built by expat: element nodes with
// their name, attributes and child elements in document order and their text
// cut into trimmed lines. One family keeps UTF-8 bytes (AString), the other
// UTF-16 units (String).
#include <cstdint>
#include <type_traits>

#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/object.h"
#include "BKR/Source/Foundation/string.h"
#include "BKR/Source/Storage/file.h"

namespace Orvo {

// Elements nested deeper than this are refused, so readers may recurse.
inline constexpr std::uint32_t kXMLMaxDepth = 256;

template <class Text>
class BasicXMLDOMNode : public virtual Object {
public:
    using TextType = Text;

    bool GetAttribute(const Text& name, Text& value) const {
        for (const auto& attribute : attributes) {
            if (attribute.first == name) {
                value = attribute.second;
                return true;
            }
        }
        return false;
    }
    void SetAttribute(const Text& name, const Text& value) {
        for (auto& attribute : attributes) {
            if (attribute.first == name) {
                attribute.second = value;
                return;
            }
        }
        attributes.PushBack(Pair<Text, Text>{name, value});
    }
    BasicXMLDOMNode* FindChild(const Text& name) const {
        for (const auto& child : children) {
            if (child->name == name) return child.Get();
        }
        return nullptr;
    }
    // The lines joined by line feeds.
    void GetText(Text& text) const {
        text = Text();
        for (std::size_t i = 0; i < textLines.Size(); ++i) {
            if (i != 0) text.Append(static_cast<std::remove_cvref_t<decltype(*text.CStr())>>(10));
            text.Append(textLines[i]);
        }
    }
    // Cuts the text at line feeds into trimmed, non-empty lines.
    void SetText(const Text& text);

    Text name;
    BasicArray<Pair<Text, Text>> attributes;
    BasicArray<RefPointer<BasicXMLDOMNode>> children;
    BasicArray<Text> textLines;
};

using XMLDOMNodeAString = BasicXMLDOMNode<AString>;
using XMLDOMNode = BasicXMLDOMNode<String>;

// Decoding forms of the 8-bit family.
bool GetAttribute(const XMLDOMNodeAString& node, const AString& name, String& value);
void GetText(const XMLDOMNodeAString& node, String& text);
void GetName(const XMLDOMNodeAString& node, String& name);

// Judges a document by its root element before the rest is read.
class XMLDOMNodeAStringTester : public virtual Object {
public:
    virtual bool Test(XMLDOMNodeAString* root) = 0;
};

// The document is its own root element.
class XMLDOMAString : public XMLDOMNodeAString {
public:
    // False for malformed XML, a refused root, nesting deeper than
    // kXMLMaxDepth or a text longer than INT_MAX bytes; the document is then empty.
    bool Parse(const AString& text, XMLDOMNodeAStringTester* tester);
    bool Load(const Path& path, XMLDOMNodeAStringTester* tester);
    bool Load(File* file, XMLDOMNodeAStringTester* tester);
    void Empty();
};

class XMLDOM : public XMLDOMNode {
public:
    bool Parse(const AString& text);
    void Empty();
};

// Value conversions of the XML readers and writers.
void ToString(const String& value, String& out);
void ToString(std::uint32_t value, String& out);
void ToString(float value, String& out);
void ToString(const char* text, String& out);
void ToStringFromUTF8(const char* bytes, std::uint32_t count, String& out);
void ToString(const AString& utf8, String& out);
bool FromString(const String& text, std::uint8_t& value);
bool FromString(const String& text, std::uint32_t& value, std::uint32_t* position = nullptr);
bool FromString(const String& text, float& value, std::uint32_t* position = nullptr);
bool FromString(const String& text, bool& value);
bool FromString(const String& text, float& a, float& b, float& c, std::uint32_t& position);
// The word (any case) at the position, followed by the end, the separator or
// a space; the position then moves past it.
bool ExpectWord(const String& word, const String& text, std::uint32_t& position, char16_t separator);

}  // namespace Orvo
