// Fuzz target of the primitive parser: the input is the text of one
// primitive file, run through one loading operation.
#include <cstddef>
#include <cstdint>

#include "BKR/Source/Bricks/load_xml_operation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Orvo;
    if (size > 1 << 18) return 0;
    RefPointer<BrickDatabase::LoadXMLOperation> operation(new BrickDatabase::LoadXMLOperation(nullptr, 1));
    operation->text = AString(reinterpret_cast<const char*>(data), static_cast<std::uint32_t>(size));
    operation->Execute();
    if (operation->succeeded && operation->primitive->bones.IsEmpty()) __builtin_trap();
    return 0;
}
