// Fuzz target of the AMF3 reader: any input reads or fails without reading
// past its end; a value that reads is written and read back to the same
// bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/ui/amf3_reader.h"
#include "platform/ui/amf3_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ui::Amf3ByteSource source(data, size);
    ui::Amf3Reader reader(source);
    ui::KitValue value;
    if (!reader.ReadValue(value)) return 0;
    if (source.Position() > size) std::abort();
    ui::Amf3Writer writer;
    if (!ui::Amf3WriteValue(writer, value)) return 0;
    ui::Amf3ByteSource again(writer.Bytes().data(), writer.Bytes().size());
    ui::Amf3Reader second(again);
    ui::KitValue back;
    if (!second.ReadValue(back) || again.Position() != writer.Bytes().size()) std::abort();
    ui::Amf3Writer rewriter;
    ui::Amf3WriteValue(rewriter, back);
    if (rewriter.Bytes() != writer.Bytes()) std::abort();
    return 0;
}
