#pragma once
// The byte layout the connectivity fuzz target reads two fields and their
// placements from, and the writer its seed corpus is made with.
//
// Field: family selector u8 (0 planar, 1 gear, 2 axle, 3 rail, 4 slider,
// 5 fixed, 6 ball, 7 hinge), subtype u8, then
//   planar: width u16, height u16, point count u8, per point kind u8,
//           capacity u8, flags u32, group u8 (custom fields only use them);
//   gear:   tooth count u8, radius f32;
//   axle:   length f32, flags u8 (bit 0 start capped, 1 end capped,
//           2 grabbing, 3 requires grabbing);
//   rail:   length f32;
//   slider: length f32, flags u8 (bit 0 start capped, 1 end capped, 2 spring),
//           rest, stiffness, damping f32;
//   fixed:  axes u8;
//   ball:   five flex values f32 (set when subtype bit 2 is set; the subtype
//           picks one of the balls 999000 to 999003);
//   hinge:  flags u8 (bit 0 oriented, 1 limits), four limits f32.
// Placement: mode u8; even: quarter turn u8, grid x i8, grid z i8, fraction
//   x u8, fraction z u8, height u8; odd: axis 3 x f32, angle f32,
//   translation 3 x f32.
// After both fields and placements: ray origin 3 x f32, ray direction
// 3 x f32, maximum f32. Missing bytes read as zero.
#include <cstdint>
#include <cstring>
#include <vector>

namespace Orvo::fuzz {

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t U8() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint16_t U16() { return static_cast<std::uint16_t>(U8() | (U8() << 8)); }
    std::uint32_t U32() {
        return static_cast<std::uint32_t>(U16()) | (static_cast<std::uint32_t>(U16()) << 16);
    }
    float F32() {
        const std::uint32_t bits = U32();
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

class ByteWriter {
public:
    std::vector<std::uint8_t> bytes;
    void U8(std::uint32_t v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
    void U16(std::uint32_t v) {
        U8(v);
        U8(v >> 8);
    }
    void U32(std::uint32_t v) {
        U16(v);
        U16(v >> 16);
    }
    void F32(float f) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        U32(bits);
    }
};

}  // namespace Orvo::fuzz
