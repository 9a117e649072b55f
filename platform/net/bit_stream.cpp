#include "platform/net/bit_stream.h"

#include <algorithm>
#include <utility>

namespace net {

BitStream::BitStream(const std::uint8_t* data, std::size_t length) {
    if (length == 0) return;
    owned_.assign(data, data + length);
    owned_.resize(length + 8, 0);
    data_ = owned_.data();
    bitsUsed_ = highWater_ = length * 8;
}

BitStream BitStream::View(const std::uint8_t* data, std::size_t length) { return ViewBits(data, length * 8); }

BitStream BitStream::ViewBits(const std::uint8_t* data, std::size_t bitCount) {
    BitStream stream;
    if (bitCount == 0 || data == nullptr) return stream;
    stream.data_ = data;
    stream.view_ = true;
    stream.bitsUsed_ = stream.highWater_ = bitCount;
    return stream;
}

BitStream::BitStream(const BitStream& other)
    : bitsUsed_(other.bitsUsed_),
      highWater_(other.highWater_),
      readOffset_(other.readOffset_),
      failed_(other.failed_) {
    if (other.view_) {
        data_ = other.data_;
        view_ = true;
    } else {
        owned_ = other.owned_;
        data_ = owned_.empty() ? nullptr : owned_.data();
    }
}

BitStream& BitStream::operator=(const BitStream& other) {
    if (this != &other) {
        BitStream copy(other);
        *this = std::move(copy);
    }
    return *this;
}

BitStream::BitStream(BitStream&& other) noexcept
    : owned_(std::move(other.owned_)),
      data_(other.view_ ? other.data_ : (owned_.empty() ? nullptr : owned_.data())),
      view_(other.view_),
      bitsUsed_(other.bitsUsed_),
      highWater_(other.highWater_),
      readOffset_(other.readOffset_),
      failed_(other.failed_) {
    other.Reset();
}

BitStream& BitStream::operator=(BitStream&& other) noexcept {
    if (this != &other) {
        owned_ = std::move(other.owned_);
        view_ = other.view_;
        data_ = view_ ? other.data_ : (owned_.empty() ? nullptr : owned_.data());
        bitsUsed_ = other.bitsUsed_;
        highWater_ = other.highWater_;
        readOffset_ = other.readOffset_;
        failed_ = other.failed_;
        other.Reset();
    }
    return *this;
}

void BitStream::Reset() {
    // An owned buffer stays for the next message; a view is let go.
    view_ = false;
    data_ = owned_.empty() ? nullptr : owned_.data();
    bitsUsed_ = 0;
    highWater_ = 0;
    readOffset_ = 0;
    failed_ = false;
}

void BitStream::MakeOwned(std::size_t capacityBytes) {
    if (view_) {
        const std::size_t have = (bitsUsed_ + 7) / 8;
        std::vector<std::uint8_t> copy(data_, data_ + have);
        owned_ = std::move(copy);
        view_ = false;
    }
    // Eight spare bytes behind the bits let the reads load whole words.
    if (owned_.size() < capacityBytes + 8) owned_.resize(std::max(capacityBytes + 8, owned_.size() * 2), 0);
    data_ = owned_.empty() ? nullptr : owned_.data();
}

void BitStream::ReserveBits(std::size_t bitCount) { MakeOwned((bitCount + 7) / 8); }

void BitStream::PutBit(bool bit) {
    ReserveBits(bitsUsed_ + 1);
    std::uint8_t& byte = owned_[bitsUsed_ >> 3];
    const unsigned at = bitsUsed_ & 7;
    const auto mask = static_cast<std::uint8_t>(0x80u >> at);
    if (bitsUsed_ >= highWater_) {
        byte = static_cast<std::uint8_t>(byte & (0xFF00u >> at));  // nothing written behind it yet
    }
    byte = static_cast<std::uint8_t>(bit ? byte | mask : byte & ~mask);
    ++bitsUsed_;
    if (highWater_ < bitsUsed_) highWater_ = bitsUsed_;
}

void BitStream::Write0() { PutBit(false); }

void BitStream::Write1() { PutBit(true); }

void BitStream::WriteBytes(const void* data, std::size_t length) {
    if (length == 0) return;
    MakeOwned(((bitsUsed_ + length * 8 + 7) >> 3) + 1);
    PutBytes(owned_.data() + (bitsUsed_ >> 3), bitsUsed_ & 7, static_cast<const std::uint8_t*>(data), length,
             bitsUsed_ + length * 8 < highWater_);
    bitsUsed_ += length * 8;
    if (highWater_ < bitsUsed_) highWater_ = bitsUsed_;
}

void BitStream::WriteStream(const BitStream& other) {
    const std::size_t bits = other.bitsUsed_;
    if (bits == 0) return;
    const std::size_t whole = bits / 8;
    // Copy first: other may be this very stream.
    std::vector<std::uint8_t> source(other.data_, other.data_ + (bits + 7) / 8);
    WriteBytes(source.data(), whole);
    const unsigned rest = bits & 7;
    for (unsigned i = 0; i < rest; ++i) {
        if (source[whole] & (0x80u >> i)) {
            Write1();
        } else {
            Write0();
        }
    }
}

bool BitStream::OverwriteU16At(std::size_t bitOffset, std::uint16_t value) {
    if (bitOffset > bitsUsed_ || bitsUsed_ - bitOffset < 16) return false;
    MakeOwned((bitsUsed_ + 7) / 8 + 1);  // room for the shifted tail byte
    const std::size_t end = bitsUsed_;
    std::uint8_t bytes[2];
    std::memcpy(bytes, &value, 2);
    PutBytes(owned_.data() + (bitOffset >> 3), bitOffset & 7, bytes, 2, true);
    (void)end;
    return true;
}

void BitStream::AlignWriteToByteBoundary() {
    const std::size_t aligned = (bitsUsed_ + 7) & ~std::size_t{7};
    while (bitsUsed_ < aligned) Write0();
}

bool BitStream::ReadBytes(void* out, std::size_t length) {
    if (length == 0) return true;
    if (length > GetNumberOfUnreadBits() / 8) {
        failed_ = true;
        return false;
    }
    auto* dst = static_cast<std::uint8_t*>(out);
    const std::uint8_t* src = data_ + (readOffset_ >> 3);
    const unsigned shift = readOffset_ & 7;
    if (shift == 0) {
        std::memcpy(dst, src, length);
    } else {
        // Each byte straddles two source bytes, both inside the bits written.
        const unsigned back = 8 - shift;
        for (std::size_t i = 0; i < length; ++i) {
            dst[i] = static_cast<std::uint8_t>((src[i] << shift) | (src[i + 1] >> back));
        }
    }
    readOffset_ += length * 8;
    return true;
}

bool BitStream::IgnoreBits(std::size_t bitCount) {
    if (bitCount > GetNumberOfUnreadBits()) {
        failed_ = true;
        return false;
    }
    readOffset_ += bitCount;
    return true;
}

void BitStream::AlignReadToByteBoundary() {
    const std::size_t aligned = (readOffset_ + 7) & ~std::size_t{7};
    readOffset_ = std::min(aligned, bitsUsed_);
}

void BitStream::SetReadOffset(std::size_t bitOffset) { readOffset_ = std::min(bitOffset, bitsUsed_); }

void BitStream::SetWriteOffset(std::size_t bitOffset) {
    // Moving forward uncovers the bits that were written there before, and
    // zero bits beyond anything written.
    if (bitOffset > bitsUsed_) {
        ReserveBits(bitOffset);
        for (std::size_t bit = highWater_; bit < bitOffset; ++bit) {
            if ((bit & 7) == 0 && bitOffset - bit >= 8) {
                const std::size_t whole = (bitOffset - bit) / 8;
                std::memset(owned_.data() + (bit >> 3), 0, whole);
                bit += whole * 8 - 1;
                continue;
            }
            owned_[bit >> 3] = static_cast<std::uint8_t>(owned_[bit >> 3] & ~(0x80u >> (bit & 7)));
        }
        if (highWater_ < bitOffset) highWater_ = bitOffset;
    }
    if (readOffset_ > bitOffset) readOffset_ = bitOffset;
    bitsUsed_ = bitOffset;
}

std::vector<std::uint8_t> BitStream::Bytes() const {
    if (bitsUsed_ == 0) return {};
    return std::vector<std::uint8_t>(data_, data_ + (bitsUsed_ + 7) / 8);
}

BitStream BitStream::CopyUnread() const {
    BitStream copy;
    const std::size_t bits = GetNumberOfUnreadBits();
    if (bits == 0) return copy;
    copy.ReserveBits(bits);
    BitStream reader = ViewBits(data_, bitsUsed_);
    reader.readOffset_ = readOffset_;
    const std::size_t whole = bits / 8;
    if (whole > 0) {
        std::vector<std::uint8_t> tmp(whole);
        reader.ReadBytes(tmp.data(), whole);
        copy.WriteBytes(tmp.data(), whole);
    }
    for (std::size_t i = whole * 8; i < bits; ++i) copy.Write(reader.ReadBit());
    return copy;
}

}  // namespace net
