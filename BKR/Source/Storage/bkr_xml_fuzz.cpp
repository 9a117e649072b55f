// Fuzz target of the XML document model: both node families parse any bytes,
// and what they build is read back.
#include <cstddef>
#include <cstdint>

#include "BKR/Source/Storage/xml_dom.h"

namespace {

template <class Node>
std::size_t Walk(const Node& node, std::uint32_t depth) {
    if (depth > Orvo::kXMLMaxDepth) __builtin_trap();
    typename Node::TextType text;
    node.GetText(text);
    std::size_t count = 1 + text.Length();
    for (const auto& child : node.children) count += Walk(*child, depth + 1);
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Orvo;
    if (size > 1 << 20) return 0;
    const AString text(reinterpret_cast<const char*>(data), static_cast<std::uint32_t>(size));
    RefPointer<XMLDOMAString> narrow(new XMLDOMAString);
    if (narrow->Parse(text, nullptr)) {
        (void)Walk<XMLDOMNodeAString>(*narrow, 1);
        String name;
        GetName(*narrow, name);
    } else if (!narrow->name.IsEmpty() || !narrow->children.IsEmpty()) {
        __builtin_trap();
    }
    RefPointer<XMLDOM> wide(new XMLDOM);
    if (wide->Parse(text)) (void)Walk<XMLDOMNode>(*wide, 1);
    return 0;
}
