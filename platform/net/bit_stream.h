#pragma once
// The networking layer's bit stream. Bits fill each byte from its most
// significant bit down; a value of several bytes travels as its little-endian
// bytes, each byte's bits most significant first, at whatever bit position the
// stream has reached (no alignment unless asked for). Reads never go past the
// bits written: a read that would fails, consumes nothing, leaves the
// destination untouched and sets a sticky failure flag.
#include <bit>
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
        const std::size_t need = ((bitsUsed_ + sizeof(T) * 8 + 7) >> 3) + 1;
        if (view_ || owned_.size() < need) MakeOwned(need);
        PutBytes(owned_.data() + (bitsUsed_ >> 3), bitsUsed_ & 7, bytes, sizeof(T),
                 bitsUsed_ + sizeof(T) * 8 < highWater_);
        bitsUsed_ += sizeof(T) * 8;
        if (highWater_ < bitsUsed_) highWater_ = bitsUsed_;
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
    bool ReadBit() {
        if (readOffset_ >= bitsUsed_) {
            failed_ = true;
            return false;
        }
        const bool bit = (data_[readOffset_ >> 3] & (0x80u >> (readOffset_ & 7))) != 0;
        ++readOffset_;
        return bit;
    }
    // One bit into a bool; false and the failure flag when no bit is left.
    bool Read(bool& value) {
        if (readOffset_ >= bitsUsed_) {
            failed_ = true;
            return false;
        }
        value = ReadBit();
        return true;
    }
    template <typename T>
    bool Read(T& value) {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "plain numbers only");
        constexpr std::size_t kBits = sizeof(T) * 8;
        if (bitsUsed_ - readOffset_ < kBits) {
            failed_ = true;
            return false;
        }
        using Word = std::conditional_t<
            sizeof(T) == 1, std::uint8_t,
            std::conditional_t<sizeof(T) == 2, std::uint16_t,
                               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
        const std::size_t at = readOffset_;
        const std::uint8_t* in = data_ + (at >> 3);
        const unsigned shift = at & 7;
        readOffset_ = at + kBits;
        Word image;
        if (shift == 0) {
            std::memcpy(&image, in, sizeof(T));
        } else if (sizeof(T) < 8 && (view_ ? (bitsUsed_ + 7) >> 3 : owned_.size()) - (at >> 3) >= 8) {
            // The stream's bits as one big-endian word (an owned buffer
            // always has eight spare bytes behind its bits); its top bytes,
            // swapped back, are the value's little-endian image.
            std::uint64_t word;
            std::memcpy(&word, in, 8);
            image = static_cast<Word>(__builtin_bswap64(__builtin_bswap64(word) << shift));
        } else if (sizeof(T) == 8) {
            // Nine bytes hold the value, all inside the bits written.
            std::uint64_t word;
            std::memcpy(&word, in, 8);
            image = static_cast<Word>(
                __builtin_bswap64((__builtin_bswap64(word) << shift) | (in[8] >> (8 - shift))));
        } else {
            // Near the end of a view: the value's bytes straddle sizeof(T) + 1 bytes.
            std::uint8_t bytes[sizeof(T)];
            const unsigned back = 8 - shift;
            for (std::size_t i = 0; i < sizeof(T); ++i) {
                bytes[i] = static_cast<std::uint8_t>((in[i] << shift) | (in[i + 1] >> back));
            }
            std::memcpy(&image, bytes, sizeof(T));
        }
        // A typed store: the compiler may keep the stream's members in registers across reads.
        value = std::bit_cast<T>(image);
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
    // Puts length bytes at bit shift (0-7) of out, keeping the bits before
    // them in out[0]; the bits after them in out[length] are kept when
    // keepTail (a write inside what was written before), else cleared.
    static void PutBytes(std::uint8_t* out, unsigned shift, const std::uint8_t* src, std::size_t length,
                         bool keepTail) {
        if (shift == 0) {
            std::memcpy(out, src, length);
            return;
        }
        const unsigned back = 8 - shift;
        std::uint8_t carry = static_cast<std::uint8_t>(out[0] & (0xFF00u >> shift));
        for (std::size_t i = 0; i < length; ++i) {
            out[i] = static_cast<std::uint8_t>(carry | (src[i] >> shift));
            carry = static_cast<std::uint8_t>(src[i] << back);
        }
        out[length] = static_cast<std::uint8_t>(carry | (keepTail ? out[length] & (0xFFu >> shift) : 0));
    }
    void PutBit(bool bit);

    std::vector<std::uint8_t> owned_;
    const std::uint8_t* data_ = nullptr;  // owned_.data() or a caller's bytes
    bool view_ = false;
    std::size_t bitsUsed_ = 0;
    std::size_t highWater_ = 0;  // the most bits ever written since the last Reset
    std::size_t readOffset_ = 0;
    bool failed_ = false;
};

}  // namespace net
