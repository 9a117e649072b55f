#pragma once
// AMF3 input of UI-kit values: the reader beside Amf3Writer, for a UI value
// that travels inside a game message. A reader serves one value: its string
// and object reference tables start empty.
//
// What is read (the writer's forms, plus AMF3 integers):
//   undefined 0x00, null 0x01, false 0x02, true 0x03;
//   integer 0x04 (29-bit, signed) and double 0x05, both as a number;
//   string 0x06 (UTF-8 text, or a reference to an earlier text);
//   array 0x09: the element count, the named members up to an empty name,
//   then the elements; without elements it is an object with the members,
//   with elements an array of them (members are then read and dropped). Or a
//   reference to an earlier, finished object.
// The reader is bounded: nesting deeper than kAmf3MaxDepth, a text length or
// element count beyond the bytes left, a reference to an entry not read yet
// (or to an object still being read, which would make a cycle), an unknown
// marker or a cut input fail the read. A failed read leaves the output as
// it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/amf3_writer.h"
#include "platform/ui/kit_value.h"

namespace ui {

// Where the reader takes its bytes from.
class Amf3Source {
public:
    virtual ~Amf3Source() = default;
    // The bytes that can still be read.
    virtual std::size_t BytesLeft() const = 0;
    // Reads exactly `length` bytes; false (nothing read) when fewer are left.
    virtual bool ReadBytes(std::uint8_t* out, std::size_t length) = 0;
};

// A source over a byte buffer that the caller keeps alive.
class Amf3ByteSource : public Amf3Source {
public:
    Amf3ByteSource(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    std::size_t BytesLeft() const override { return m_size - m_at; }
    bool ReadBytes(std::uint8_t* out, std::size_t length) override;
    std::size_t Position() const { return m_at; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

class Amf3Reader {
public:
    explicit Amf3Reader(Amf3Source& source) : m_source(source) {}

    // Reads one value with its type marker into `out`; false when the input
    // is malformed (`out` is then unchanged).
    bool ReadValue(KitValue& out);

private:
    bool ReadByte(std::uint8_t& out);
    bool ReadU29(std::uint32_t& out);
    bool ReadDouble(double& out);
    bool ReadText(std::string& out);
    bool ReadArray(KitValue& out, int depth);
    bool ReadValueAt(KitValue& out, int depth);

    Amf3Source& m_source;
    std::vector<std::string> m_strings;
    // Objects by reference index; m_finished is false while one is read.
    std::vector<KitValue> m_objects;
    std::vector<bool> m_finished;
};

}  // namespace ui
