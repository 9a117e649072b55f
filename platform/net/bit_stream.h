#pragma once
// The networking layer's bit stream. Bits fill each byte from its most
// significant bit down; a value of several bytes travels as its little-endian
// bytes, each byte's bits most significant first, at whatever bit position the
// stream has reached (no alignment unless asked for). Reads never go past the
// bits written: a read that would fails, consumes nothing, leaves the
// destination untouched and sets a sticky failure flag.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace net {

class BitStream {
public:
    // An empty stream that owns its buffer.
    BitStream() = default;
    // A stream holding a copy of the bytes (all 8 x length bits readable).
    BitStream(const std::uint8_t* data, std::size_t length);
    // A read view over bytes the caller keeps alive, without copying; a write
    // first copies the bytes into a buffer of the stream's own.
    static BitStream View(const std::uint8_t* data, std::size_t length);
    // A view of exactly bitCount bits of the bytes (bitCount <= 8 x length).
    static BitStream ViewBits(const std::uint8_t* data, std::size_t bitCount);

    BitStream(const BitStream& other);
    BitStream& operator=(const BitStream& other);
    BitStream(BitStream&& other) noexcept;
    BitStream& operator=(BitStream&& other) noexcept;

    // Empties the stream: no bits, read position 0, failure flag cleared.
    void Reset();

    // --- writing -----------------------------------------------------------
    void Write0();
    void Write1();
    void Write(bool value) { value ? Write1() : Write0(); }
    // Fixed-width values from their memory image (little-endian bytes).
    template <typename T>
    void Write(T value) {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "plain numbers only");
        std::uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        WriteBytes(bytes, sizeof(T));
    }
    // The same bits as writing each byte with an 8-bit write; 0 bytes write nothing.
    void WriteBytes(const void* data, std::size_t length);
    // Appends the whole of another stream's written bits.
    void WriteStream(const BitStream& other);
    // Puts 16 bits at an earlier bit position without moving the write
    // position or changing the number of bits written; false (nothing
    // written) when the 16 bits would reach past the bits written.
    bool OverwriteU16At(std::size_t bitOffset, std::uint16_t value);
    // Advances the write position to the next byte boundary with zero bits.
    void AlignWriteToByteBoundary();

    // --- reading -----------------------------------------------------------
    // One bit; false (0) and the failure flag when no bit is left.
    bool ReadBit();
    // One bit into a bool; false and the failure flag when no bit is left.
    bool Read(bool& value);
    template <typename T>
    bool Read(T& value) {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "plain numbers only");
        std::uint8_t bytes[sizeof(T)];
        if (!ReadBytes(bytes, sizeof(T))) return false;
        std::memcpy(&value, bytes, sizeof(T));
        return true;
    }
    // Copies length bytes out; fails without consuming when fewer are left.
    bool ReadBytes(void* out, std::size_t length);
    // Skips bits; fails without moving when fewer are left.
    bool IgnoreBits(std::size_t bitCount);
    // Moves the read position to the next byte boundary (never past the end).
    void AlignReadToByteBoundary();

    // --- positions and sizes -----------------------------------------------
    std::size_t GetNumberOfBitsUsed() const { return bitsUsed_; }
    std::size_t GetNumberOfBytesUsed() const { return (bitsUsed_ + 7) / 8; }
    std::size_t GetNumberOfUnreadBits() const { return bitsUsed_ - readOffset_; }
    std::size_t GetReadOffset() const { return readOffset_; }
    // Sets the read position; a position past the bits written is clamped to the end.
    void SetReadOffset(std::size_t bitOffset);
    void ResetReadPointer() { readOffset_ = 0; }
    std::size_t GetWriteOffset() const { return bitsUsed_; }
    // Sets the write position (the number of bits written). Moving it back
    // keeps the bytes behind it, so a later move forward finds them again;
    // moving it forward beyond the buffer adds zero bits.
    void SetWriteOffset(std::size_t bitOffset);

    // The sticky failure flag: set by any read that ran short, cleared by Reset.
    bool Failed() const { return failed_; }
    void ClearFailure() { failed_ = false; }

    const std::uint8_t* GetData() const { return data_; }
    // The written bytes (the last one padded with whatever bits follow).
    std::vector<std::uint8_t> Bytes() const;

    // A new stream that owns a copy of this stream's unread bits, read from 0.
    BitStream CopyUnread() const;

private:
    void MakeOwned(std::size_t capacityBytes);
    void ReserveBits(std::size_t bitCount);
    void WriteAlignedOrShifted(const std::uint8_t* src, std::size_t length);

    std::vector<std::uint8_t> owned_;
    const std::uint8_t* data_ = nullptr;  // owned_.data() or a caller's bytes
    bool view_ = false;
    std::size_t bitsUsed_ = 0;
    std::size_t readOffset_ = 0;
    bool failed_ = false;
};

}  // namespace net
