#include "BKR/Source/Storage/xml_dom.h"

#include <expat.h>

#include <climits>
#include <deque>
#include <utility>

#include "BKR/Source/Foundation/encodings.h"
#include "BKR/Source/Foundation/text_conversions.h"

namespace Orvo {

namespace {

String FromUTF8(const char* bytes, std::size_t count) {
    return Decode(TextEncoding::UTF8, bytes, static_cast<std::uint32_t>(count));
}

template <class Text>
Text FromExpat(const char* bytes) {
    if constexpr (std::is_same_v<Text, AString>) {
        return AString(bytes);
    } else {
        return FromUTF8(bytes, std::char_traits<char>::length(bytes));
    }
}

// One parse: the document, the open elements with their collected text
// (UTF-8 bytes in both families) and the tester.
template <class Text>
struct ParseState {
    BasicXMLDOMNode<Text>* document = nullptr;
    std::deque<std::pair<RefPointer<BasicXMLDOMNode<Text>>, AString>> stack;
    XML_Parser parser = nullptr;
    XMLDOMNodeAStringTester* tester = nullptr;
    bool firstElement = true;
};

template <class Text>
void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* state = static_cast<ParseState<Text>*>(data);
    if (state->stack.size() >= kXMLMaxDepth) {
        XML_StopParser(state->parser, XML_FALSE);
        return;
    }
    RefPointer<BasicXMLDOMNode<Text>> node;
    if (state->stack.empty()) {
        node = state->document;
    } else {
        node = new BasicXMLDOMNode<Text>;
        state->stack.back().first->children.PushBack(node);
    }
    node->name = FromExpat<Text>(name);
    for (const XML_Char** a = attributes; a[0] != nullptr && a[1] != nullptr; a += 2) {
        node->SetAttribute(FromExpat<Text>(a[0]), FromExpat<Text>(a[1]));
    }
    if constexpr (std::is_same_v<Text, AString>) {
        if (state->firstElement && state->tester != nullptr && !state->tester->Test(node)) {
            XML_StopParser(state->parser, XML_FALSE);
            return;
        }
    }
    state->firstElement = false;
    state->stack.emplace_back(node, AString());
}

template <class Text>
void XMLCALL OnCharacters(void* data, const XML_Char* bytes, int count) {
    auto* state = static_cast<ParseState<Text>*>(data);
    if (state->stack.empty() || count <= 0) return;
    state->stack.back().second.Append(bytes, static_cast<std::uint32_t>(count));
}

template <class Text>
void XMLCALL OnEnd(void* data, const XML_Char* name) {
    auto* state = static_cast<ParseState<Text>*>(data);
    if (state->stack.empty() || !(state->stack.back().first->name == FromExpat<Text>(name))) {
        XML_StopParser(state->parser, XML_FALSE);
        return;
    }
    auto& top = state->stack.back();
    if constexpr (std::is_same_v<Text, AString>) {
        top.first->SetText(top.second);
    } else {
        top.first->SetText(FromUTF8(top.second.CStr(), top.second.Length()));
    }
    state->stack.pop_back();
}

template <class Text>
bool ParseInto(BasicXMLDOMNode<Text>* document, const AString& text, XMLDOMNodeAStringTester* tester) {
    if (text.Length() > static_cast<std::uint32_t>(INT_MAX)) return false;
    ParseState<Text> state;
    state.document = document;
    state.tester = tester;
    state.parser = XML_ParserCreate(nullptr);
    if (state.parser == nullptr) return false;
    XML_SetUserData(state.parser, &state);
    XML_SetElementHandler(state.parser, OnStart<Text>, OnEnd<Text>);
    XML_SetCharacterDataHandler(state.parser, OnCharacters<Text>);
    const bool ok =
        XML_Parse(state.parser, text.CStr(), static_cast<int>(text.Length()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(state.parser);
    state.stack.clear();
    return ok;
}

template <class Text>
void EmptyNode(BasicXMLDOMNode<Text>& node) {
    node.name = Text();
    node.attributes.Clear();
    node.children.Clear();
    node.textLines.Clear();
}

}  // namespace

template <class Text>
void BasicXMLDOMNode<Text>::SetText(const Text& text) {
    using Unit = std::remove_cvref_t<decltype(*text.CStr())>;
    textLines.Clear();
    const std::uint32_t length = text.Length();
    const Unit* units = text.CStr();
    std::uint32_t start = 0;
    while (start <= length) {
        std::uint32_t end = start;
        while (end < length && units[end] != Unit(10)) ++end;
        std::uint32_t a = start, b = end;
        while (a < b && IsSpace(units[a])) ++a;
        while (b > a && IsSpace(units[b - 1])) --b;
        if (b > a) textLines.PushBack(Text(units + a, b - a));
        start = end + 1;
    }
}

template class BasicXMLDOMNode<AString>;
template class BasicXMLDOMNode<String>;

bool GetAttribute(const XMLDOMNodeAString& node, const AString& name, String& value) {
    AString raw;
    if (!node.GetAttribute(name, raw)) return false;
    value = FromUTF8(raw.CStr(), raw.Length());
    return true;
}

void GetText(const XMLDOMNodeAString& node, String& text) {
    AString raw;
    node.GetText(raw);
    text = FromUTF8(raw.CStr(), raw.Length());
}

void GetName(const XMLDOMNodeAString& node, String& name) {
    name = FromUTF8(node.name.CStr(), node.name.Length());
}

bool XMLDOMAString::Parse(const AString& text, XMLDOMNodeAStringTester* tester) {
    if (ParseInto<AString>(this, text, tester)) return true;
    Empty();
    return false;
}

bool XMLDOMAString::Load(const Path& path, XMLDOMNodeAStringTester* tester) {
    AString text;
    if (!ReadTextFile(path, text)) return false;
    return Parse(text, tester);
}

bool XMLDOMAString::Load(File* file, XMLDOMNodeAStringTester* tester) {
    AString text;
    if (!ReadFileToString(file, text)) return false;
    return Parse(text, tester);
}

void XMLDOMAString::Empty() { EmptyNode<AString>(*this); }

bool XMLDOM::Parse(const AString& text) {
    if (ParseInto<String>(this, text, nullptr)) return true;
    Empty();
    return false;
}

void XMLDOM::Empty() { EmptyNode<String>(*this); }

// ---------------------------------------------------------------- conversions

void ToString(const String& value, String& out) { out.Append(value); }
void ToString(std::uint32_t value, String& out) { out.AppendNumber(value); }
void ToString(float value, String& out) { out.AppendNumber(value); }
void ToString(const char* text, String& out) { out.Append(text); }
void ToStringFromUTF8(const char* bytes, std::uint32_t count, String& out) { out = FromUTF8(bytes, count); }
void ToString(const AString& utf8, String& out) { out = FromUTF8(utf8.CStr(), utf8.Length()); }

bool FromString(const String& text, std::uint8_t& value) {
    std::uint32_t position = 0;
    return text.ParseAt(value, position);
}

bool FromString(const String& text, std::uint32_t& value, std::uint32_t* position) {
    std::uint32_t local = 0;
    std::uint32_t& at = position != nullptr ? *position : local;
    return text.ParseAt(value, at);
}

bool FromString(const String& text, float& value, std::uint32_t* position) {
    std::uint32_t local = 0;
    std::uint32_t& at = position != nullptr ? *position : local;
    return text.ParseAt(value, at);
}

bool FromString(const String& text, bool& value) {
    std::uint32_t position = 0;
    return text.ParseAt(value, position);
}

bool FromString(const String& text, float& a, float& b, float& c, std::uint32_t& position) {
    if (!text.ParseAt(a, position)) return false;
    ++position;
    if (!text.ParseAt(b, position)) return false;
    ++position;
    return text.ParseAt(c, position);
}

bool ExpectWord(const String& word, const String& text, std::uint32_t& position, char16_t separator) {
    const std::uint32_t n = word.Length();
    if (position > text.Length() || text.Length() - position < n) return false;
    if (!text.EqualsNoCase(word, position, n)) return false;
    const std::uint32_t after = position + n;
    if (after < text.Length()) {
        const char16_t next = text.CharAt(after);
        if (next != separator && !IsSpace(next)) return false;
    }
    position = after;
    return true;
}

}  // namespace Orvo
