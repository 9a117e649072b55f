#pragma once
// The library's shared strings: Orvo::String (UTF-16 units) and Orvo::AString
// (8-bit units). A string holds one pointer to its characters inside a heap
// block whose 12-byte header, just before them, holds the number of additional
// owners, the capacity and the length. Copies share the block; every writer
// first makes it private. The owner count changes atomically, so strings that
// share a block may be copied and dropped on different threads.
#include <atomic>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/text_conversions.h"

namespace Orvo {

template <class Unit>
class BasicString;

using String = BasicString<char16_t>;
using AString = BasicString<char>;

// "Not found", and "the last unit" where an index is asked for.
inline constexpr std::uint32_t kNoPosition = 0xFFFFFFFFu;
// The longest text a string holds: 2^32 - 2 units.
inline constexpr std::uint64_t kMaxStringLength = 0xFFFFFFFEu;

template <class Unit>
class BasicString {
public:
    BasicString() = default;
    BasicString(const BasicString& other) {
        if (!other.IsEmpty()) {
            Head(other.data_)->shares.fetch_add(1, std::memory_order_relaxed);
            data_ = other.data_;
        }
    }
    BasicString(BasicString&& other) noexcept : data_(other.data_) { other.data_ = nullptr; }
    BasicString(const Unit* chars, std::uint32_t count) { Assign(chars, count); }
    BasicString(const Unit* text) { Assign(text); }  // NOLINT(google-explicit-constructor)
    BasicString(const BasicString& source, std::uint32_t position, std::uint32_t count) {
        Assign(source, position, count);
    }
    // 8-bit text widened unit by unit (bytes 128-255 become U+0080-U+00FF).
    BasicString(const char* bytes, std::uint32_t count) requires std::same_as<Unit, char16_t> {
        Assign(bytes, count);
    }
    BasicString(const char* text)  // NOLINT(google-explicit-constructor)
        requires std::same_as<Unit, char16_t> {
        Assign(text);
    }
    explicit BasicString(const AString& narrow) requires std::same_as<Unit, char16_t> {
        Assign(narrow.CStr(), narrow.Length());
    }
    ~BasicString() { Release(); }

    BasicString& operator=(const BasicString& other);
    BasicString& operator=(BasicString&& other) noexcept {
        if (this != &other) {
            Release();
            data_ = other.data_;
            other.data_ = nullptr;
        }
        return *this;
    }
    BasicString& operator=(const Unit* text) { return Assign(text); }

    BasicString& Assign(const BasicString& other) { return *this = other; }
    BasicString& Assign(const BasicString& source, std::uint32_t position, std::uint32_t count);
    BasicString& Assign(const Unit* chars, std::uint32_t count);
    BasicString& Assign(const Unit* text);
    BasicString& Assign(const char* bytes, std::uint32_t count) requires std::same_as<Unit, char16_t>;
    BasicString& Assign(const char* text) requires std::same_as<Unit, char16_t>;

    // Drops this string's share of its block; the string becomes null.
    void Release() {
        if (data_ != nullptr) ReleaseBlock(data_);
        data_ = nullptr;
    }

    // Capacity.
    void Reallocate(std::uint32_t count);
    bool Reserve(std::uint32_t count, bool discardContent);
    void SetCapacity(std::uint32_t count);
    // Writes the length and the terminating zero only; `count` must not exceed the capacity.
    void SetLength(std::uint32_t count) {
        Head(data_)->length = count;
        data_[count] = 0;
    }
    std::uint32_t Capacity() const { return data_ == nullptr ? 0 : Head(data_)->capacity; }
    // The writable characters of a private block (after Reserve), or null.
    Unit* Buffer() { return data_; }
    // True when another string shares this block.
    bool IsShared() const {
        return data_ != nullptr && Head(data_)->shares.load(std::memory_order_acquire) != 0;
    }

    // Access.
    std::uint32_t Length() const { return data_ == nullptr ? 0 : Head(data_)->length; }
    bool IsEmpty() const { return Length() == 0; }
    const Unit* CStr() const { return data_ == nullptr ? EmptyText() : data_; }
    Unit CharAt(std::uint32_t index) const { return data_[index]; }
    bool IsCharAt(std::uint32_t index, Unit unit) const;
    bool IsSpaceAt(std::uint32_t index) const;
    bool EndsWith(Unit unit) const { return Length() >= 1 && data_[Length() - 1] == unit; }
    bool EndsWith(const BasicString& tail) const;
    bool IsAscii() const;

    // Comparison of the substring at `position` (at most `count` units) with
    // `n` given units: negative, zero or positive.
    int Compare(std::uint32_t position, std::uint32_t count, const Unit* chars, std::uint32_t n) const;
    int CompareNoCase(std::uint32_t position, std::uint32_t count, const Unit* chars, std::uint32_t n) const;
    bool EqualsNoCase(std::uint32_t position, std::uint32_t count, const Unit* chars, std::uint32_t n) const;
    int Compare(const BasicString& other) const {
        return Compare(0, kNoPosition, other.CStr(), other.Length());
    }
    int CompareNoCase(const BasicString& other, std::uint32_t position = 0, std::uint32_t count = kNoPosition,
                      std::uint32_t otherPosition = 0, std::uint32_t otherCount = kNoPosition) const;
    bool EqualsNoCase(const BasicString& other, std::uint32_t position = 0, std::uint32_t count = kNoPosition,
                      std::uint32_t otherPosition = 0, std::uint32_t otherCount = kNoPosition) const;
    bool EqualsNoCase(const Unit* text) const;
    friend bool operator==(const BasicString& a, const BasicString& b) { return a.Compare(b) == 0; }
    friend bool operator!=(const BasicString& a, const BasicString& b) { return a.Compare(b) != 0; }
    friend bool operator<(const BasicString& a, const BasicString& b) { return a.Compare(b) < 0; }

    // Search; kNoPosition when not found.
    std::uint32_t Find(const Unit* chars, std::uint32_t position, std::uint32_t n) const;
    std::uint32_t Find(Unit unit, std::uint32_t position = 0) const { return Find(&unit, position, 1); }
    std::uint32_t Find(const BasicString& text, std::uint32_t position = 0) const {
        return Find(text.CStr(), position, text.Length());
    }
    std::uint32_t FindNoCase(const Unit* chars, std::uint32_t position, std::uint32_t n) const;
    std::uint32_t ReverseFind(const Unit* chars, std::uint32_t position, std::uint32_t n) const;
    std::uint32_t ReverseFind(Unit unit, std::uint32_t position = kNoPosition) const {
        return ReverseFind(&unit, position, 1);
    }
    std::uint32_t FindFirstOf(const Unit* set, std::uint32_t position, std::uint32_t n) const;
    std::uint32_t FindFirstNotOf(const Unit* set, std::uint32_t position, std::uint32_t n) const;
    std::uint32_t FindFirstNotOf(const Unit* set, std::uint32_t position = 0) const {
        return FindFirstNotOf(set, position, TextLength(set));
    }
    std::uint32_t FindLastNotOf(const Unit* set, std::uint32_t position, std::uint32_t n) const;
    std::uint32_t FindLastNotOf(const Unit* set, std::uint32_t position = kNoPosition) const {
        return FindLastNotOf(set, position, TextLength(set));
    }

    // Appending. A result of 2^32 - 1 units or more throws the range exception.
    BasicString& Append(const Unit* chars, std::uint32_t count);
    BasicString& Append(const BasicString& other) { return Append(other.CStr(), other.Length()); }
    BasicString& Append(const BasicString& other, std::uint32_t position, std::uint32_t count);
    BasicString& Append(Unit unit) {
        if (data_ != nullptr) {
            Header* head = Head(data_);
            if (head->length < head->capacity && head->shares.load(std::memory_order_relaxed) == 0) {
                data_[head->length] = unit;
                data_[++head->length] = 0;
                return *this;
            }
        }
        return Append(&unit, 1);
    }
    // `count` copies of `unit`; nothing for unit 0 or count 0.
    BasicString& Append(std::uint32_t count, Unit unit);
    BasicString& Append(const char* bytes, std::uint32_t count) requires std::same_as<Unit, char16_t>;
    BasicString& Append(const char* text) requires std::same_as<Unit, char16_t>;
    BasicString& Append(const AString& narrow) requires std::same_as<Unit, char16_t> {
        return Append(narrow.CStr(), narrow.Length());
    }

    BasicString& AppendNumber(std::uint8_t value);
    BasicString& AppendNumber(std::uint16_t value);
    BasicString& AppendNumber(std::uint32_t value);
    BasicString& AppendNumber(std::uint64_t value);
    BasicString& AppendNumber(std::int32_t value);
    // Magnitudes below 1e-5 print as 0; up to 30 significant digits.
    BasicString& AppendNumber(float value);

    // `count` copies of `unit` before `position`. A position past the end
    // throws the range exception.
    BasicString& Insert(std::uint32_t position, std::uint32_t count, Unit unit);
    // Replaces the (clipped) `count` units at `position` by `n` units. A
    // position past the end throws the range exception.
    BasicString& Replace(std::uint32_t position, std::uint32_t count, const Unit* chars, std::uint32_t n);
    // Every occurrence, left to right; an inserted replacement is not searched again.
    BasicString& ReplaceAll(const Unit* search, std::uint32_t searchCount, const Unit* replacement,
                            std::uint32_t replacementCount);
    BasicString& ReplaceAll(const BasicString& search, const BasicString& replacement) {
        return ReplaceAll(search.CStr(), search.Length(), replacement.CStr(), replacement.Length());
    }
    // Removes the (clipped) `count` units at `position`; the block stays.
    BasicString& Erase(std::uint32_t position, std::uint32_t count = kNoPosition);
    BasicString& TrimLeft();
    BasicString& Trim();
    BasicString Substring(std::uint32_t position, std::uint32_t count = kNoPosition) const {
        return BasicString(*this, position, count);
    }

    // Pieces between `separator` units; a trailing separator gives an empty last piece.
    void Split(Unit separator, BasicArray<BasicString>& pieces) const;

    // The low 8 bits of each unit, with the same capacity.
    AString ToAString() const requires std::same_as<Unit, char16_t>;
    // Ampersand, less-than, greater-than, apostrophe and double quote as entities.
    BasicString XmlEscape() const requires std::same_as<Unit, char16_t>;

    // Numbers and truth values read at `position`, which moves past what was
    // read. False when nothing was read or the value did not fit (the value
    // then holds the nearest one that fits).
    bool ParseAt(std::uint8_t& value, std::uint32_t& position) const requires std::same_as<Unit, char16_t>;
    bool ParseAt(std::uint32_t& value, std::uint32_t& position) const requires std::same_as<Unit, char16_t>;
    bool ParseAt(float& value, std::uint32_t& position) const requires std::same_as<Unit, char16_t>;
    // "0", "1", "no", "yes", "false", "true" without regard to case.
    bool ParseAt(bool& value, std::uint32_t& position) const requires std::same_as<Unit, char16_t>;

    // Units of a zero-terminated text.
    static std::uint32_t TextLength(const Unit* text);

private:
    struct Header {
        std::atomic<std::uint32_t> shares;  // additional owners
        std::uint32_t capacity;
        std::uint32_t length;
    };
    static_assert(sizeof(Header) == 12);

    static Header* Head(Unit* data) { return reinterpret_cast<Header*>(data) - 1; }
    static const Header* Head(const Unit* data) { return reinterpret_cast<const Header*>(data) - 1; }
    static const Unit* EmptyText() {
        static constexpr Unit empty[1] = {0};
        return empty;
    }
    // A private block for `count` units: room for ((count + 1) | 32) units.
    static Unit* NewBlock(std::uint64_t count);
    static void ReleaseBlock(Unit* data);
    bool Inside(const Unit* chars) const;
    // Makes the block private with room for `need` units: a shared block is
    // copied for exactly `need`, a small private one grows to max(2 x capacity, need).
    void PrepareWrite(std::uint64_t need);
    template <class Source>
    BasicString& AssignUnits(const Source* chars, std::uint32_t count);
    template <class Source>
    BasicString& AppendUnits(const Source* chars, std::uint32_t count);
    template <class Integer>
    bool ParseInteger(Integer& value, std::uint32_t& position, std::uint64_t limit) const;

    Unit* data_ = nullptr;
};

// Joins the parts with one `separator` byte between neighbours (none for byte 0).
void Join(char separator, const BasicArray<AString>& parts, AString& output);

// The case-insensitive order of map keys: units folded, compared as unsigned
// values up to the first zero unit; a null string counts as empty.
template <class T>
struct StringCaseInsensitiveLess {
    bool operator()(const T& a, const T& b) const {
        const auto* pa = a.CStr();
        const auto* pb = b.CStr();
        for (;; ++pa, ++pb) {
            const auto ca =
                static_cast<std::make_unsigned_t<std::remove_cvref_t<decltype(*pa)>>>(FoldUnit(*pa));
            const auto cb =
                static_cast<std::make_unsigned_t<std::remove_cvref_t<decltype(*pb)>>>(FoldUnit(*pb));
            if (ca != cb) return ca < cb;
            if (ca == 0) return false;
        }
    }

private:
    template <class U>
    static U FoldUnit(U unit) {
        return (unit >= U('A') && unit <= U('Z')) ? static_cast<U>(unit + 32) : unit;
    }
};

}  // namespace Orvo

#include "BKR/Source/Foundation/string_inl.h"
