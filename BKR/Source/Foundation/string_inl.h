#pragma once
// The definitions of the string templates, included by string.h only.
#include <algorithm>
#include <concepts>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "BKR/Source/Foundation/object.h"
#include "BKR/Source/Foundation/text_conversions.h"

namespace Orvo {

template <class Unit>
std::uint32_t BasicString<Unit>::TextLength(const Unit* text) {
    if (text == nullptr) return 0;
    std::uint64_t n = 0;
    while (text[n] != 0) ++n;
    if (n > kMaxStringLength) ThrowRangeException();
    return static_cast<std::uint32_t>(n);
}

template <class Unit>
Unit* BasicString<Unit>::NewBlock(std::uint64_t count) {
    if (count > kMaxStringLength) ThrowRangeException();
    // Sets bit 5 of count + 1: 0 -> 32 units of room, 31 -> 32, 40 -> 41, 63 -> 96.
    const std::uint64_t room = (count + 1) | 32;
    void* block = std::malloc(sizeof(Header) + room * sizeof(Unit));
    if (block == nullptr) throw std::bad_alloc();
    auto* head = new (block) Header{};
    head->shares.store(0, std::memory_order_relaxed);
    head->capacity = static_cast<std::uint32_t>(room - 1);
    head->length = 0;
    Unit* data = reinterpret_cast<Unit*>(head + 1);
    data[0] = 0;
    return data;
}

template <class Unit>
void BasicString<Unit>::ReleaseBlock(Unit* data) {
    Header* head = Head(data);
    // The owner that finds no other owner left frees the block. When two
    // sharing strings go at once, exactly one of them sees the count at 0.
    if (head->shares.load(std::memory_order_acquire) == 0 ||
        head->shares.fetch_sub(1, std::memory_order_acq_rel) == 0) {
        head->~Header();
        std::free(head);
    }
}

template <class Unit>
bool BasicString<Unit>::Inside(const Unit* chars) const {
    if (data_ == nullptr || chars == nullptr) return false;
    const auto p = reinterpret_cast<std::uintptr_t>(chars);
    const auto first = reinterpret_cast<std::uintptr_t>(data_);
    const auto last = reinterpret_cast<std::uintptr_t>(data_ + Head(data_)->capacity + 1);
    return p >= first && p < last;
}

template <class Unit>
BasicString<Unit>& BasicString<Unit>::operator=(const BasicString& other) {
    if (other.IsEmpty()) {
        Release();
        return *this;
    }
    if (other.data_ == data_) return *this;
    Head(other.data_)->shares.fetch_add(1, std::memory_order_relaxed);
    Release();
    data_ = other.data_;
    return *this;
}

template <class Unit>
BasicString<Unit>& BasicString<Unit>::Assign(const BasicString& source, std::uint32_t position,
                                             std::uint32_t count) {
    const std::uint32_t length = source.Length();
    if (position > length) {
        Release();
        return *this;
    }
    count = std::min(count, length - position);
    if (count == 0) {
        Release();
        return *this;
    }
    if (count == length) return *this = source;
    if (&source == this) {
        Erase(position + count);
        Erase(0, position);
        return *this;
    }
    return Assign(source.data_ + position, count);
}

template <class Unit>
template <class Source>
BasicString<Unit>& BasicString<Unit>::AssignUnits(const Source* chars, std::uint32_t count) {
    if (chars == nullptr || count == 0) {
        Release();
        return *this;
    }
    if (data_ != nullptr && !IsShared() && Head(data_)->capacity >= count) {
        // The source may lie inside this block: move, don't copy.
        if constexpr (std::is_same_v<Source, Unit>) {
            std::memmove(data_, chars, count * sizeof(Unit));
        } else {
            for (std::uint32_t i = 0; i < count; ++i) data_[i] = static_cast<unsigned char>(chars[i]);
        }
        SetLength(count);
        return *this;
    }
    Unit* fresh = NewBlock(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        if constexpr (std::is_same_v<Source, Unit>) {
            fresh[i] = chars[i];
        } else {
            fresh[i] = static_cast<unsigned char>(chars[i]);
        }
    }
    Release();
    data_ = fresh;
    SetLength(count);
    return *this;
}

template <class Unit>
BasicString<Unit>& BasicString<Unit>::Assign(const Unit* chars, std::uint32_t count) {
    return AssignUnits(chars, count);
}

template <class Unit>
BasicString<Unit>& BasicString<Unit>::Assign(const Unit* text) {
    return AssignUnits(text, TextLength(text));
}

template <class Unit>
BasicString<Unit>& BasicString<Unit>::Assign(const char* bytes,
                                             std::uint32_t count) requires std::same_as<Unit, char16_t> {
    return AssignUnits(bytes, count);
}

template <class Unit>
BasicString<Unit>& BasicString<Unit>::Assign(const char* text) requires std::same_as<Unit, char16_t> {
    return AssignUnits(text, AString::TextLength(text));
}

template <class Unit>
void BasicString<Unit>::Reallocate(std::uint32_t count) {
    Unit* fresh = NewBlock(count);
    const std::uint32_t kept = std::min(Length(), count);
    if (kept != 0) std::memcpy(fresh, data_, kept * sizeof(Unit));
    Release();
    data_ = fresh;
    SetLength(kept);
}

template <class Unit>
bool BasicString<Unit>::Reserve(std::uint32_t count, bool discardContent) {
    if (count == 0) {
        Release();
        return false;
    }
    if (IsShared()) {
        if (discardContent) {
            Release();
            data_ = NewBlock(count);
        } else {
            Reallocate(count);
        }
        return true;
    }
    const std::uint32_t capacity = Capacity();
    if (data_ != nullptr && capacity >= count) return true;
    if (discardContent) {
        Release();
        data_ = NewBlock(count);
    } else {
        Reallocate(static_cast<std::uint32_t>(
            std::min<std::uint64_t>(std::max<std::uint64_t>(2ull * capacity, count), kMaxStringLength)));
    }
    return true;
}

template <class Unit>
void BasicString<Unit>::SetCapacity(std::uint32_t count) {
    if (count == 0) {
        Release();
        return;
    }
    if (data_ != nullptr && count == Head(data_)->capacity) return;
    Reallocate(count);
}

template <class Unit>
void BasicString<Unit>::PrepareWrite(std::uint64_t need) {
    if (need > kMaxStringLength) ThrowRangeException();
    if (IsShared()) {
        Unit* fresh = NewBlock(need);
        const std::uint32_t length = Length();
        std::memcpy(fresh, data_, std::min<std::uint64_t>(length, need) * sizeof(Unit));
        Release();
        data_ = fresh;
        SetLength(static_cast<std::uint32_t>(std::min<std::uint64_t>(length, need)));
        return;
    }
    const std::uint64_t capacity = Capacity();
    if (data_ != nullptr && capacity >= need) return;
    // Sizes are taken in 64 bits so that doubling a large block never wraps.
    Reallocate(static_cast<std::uint32_t>(std::min(std::max(2 * capacity, need), kMaxStringLength)));
}

template <class Unit>
template <class Source>
BasicString<Unit>& BasicString<Unit>::AppendUnits(const Source* chars, std::uint32_t count) {
    const std::uint32_t length = Length();
    const std::uint64_t need = std::uint64_t{length} + count;
    if (need > kMaxStringLength) ThrowRangeException();
    if (count == 0) return *this;
    if constexpr (std::is_same_v<Source, Unit>) {
        if (Inside(chars)) {
            // Appending from this string: growing would free the source.
            const std::basic_string<Unit> copy(chars, count);
            return AppendUnits(copy.data(), count);
        }
    }
    PrepareWrite(need);
    Unit* out = data_ + length;
    for (std::uint32_t i = 0; i < count; ++i) {
        if constexpr (std::is_same_v<Source, Unit>) {
            out[i] = chars[i];
        } else {
            out[i] = static_cast<unsigned char>(chars[i]);
        }
    }
    SetLength(static_cast<std::uint32_t>(need));
    return *this;
}

template <class Unit>
BasicString<Unit>& BasicString<Unit>::Append(const Unit* chars, std::uint32_t count) {
    return AppendUnits(chars, count);
}

template <class Unit>
BasicString<Unit>& BasicString<Unit>::Append(const BasicString& other, std::uint32_t position,
                                             std::uint32_t count) {
    const std::uint32_t length = other.Length();
    if (position > length) return *this;
    return Append(other.CStr() + position, std::min(count, length - position));
}

template <class Unit>
BasicString<Unit>& BasicString<Unit>::Append(std::uint32_t count, Unit unit) {
    const std::uint32_t length = Length();
    const std::uint64_t need = std::uint64_t{length} + count;
    if (need > kMaxStringLength) ThrowRangeException();
    if (count == 0 || unit == 0) return *this;
    PrepareWrite(need);
    std::fill_n(data_ + length, count, unit);
    SetLength(static_cast<std::uint32_t>(need));
    return *this;
}

template <class Unit>
BasicString<Unit>& BasicString<Unit>::Append(const char* bytes,
                                             std::uint32_t count) requires std::same_as<Unit, char16_t> {
    return AppendUnits(bytes, count);
}

template <class Unit>
BasicString<Unit>& BasicString<Unit>::Append(const char* text) requires std::same_as<Unit, char16_t> {
    return AppendUnits(text, AString::TextLength(text));
}

namespace string_detail {

template <class Unit>
void AppendText(BasicString<Unit>& string, const char16_t* text) {
    std::uint32_t n = 0;
    while (text[n] != 0) ++n;
    if constexpr (std::is_same_v<Unit, char16_t>) {
        string.Append(text, n);
    } else {
        for (std::uint32_t i = 0; i < n; ++i) string.Append(static_cast<char>(text[i]));
    }
}

}  // namespace string_detail

template <class Unit>
BasicString<Unit>& BasicString<Unit>::AppendNumber(std::uint8_t value) {
    char16_t buffer[kNumberTextSize];
    string_detail::AppendText(*this, UInt8ToText(value, buffer, 10));
    return *this;
}
template <class Unit>
BasicString<Unit>& BasicString<Unit>::AppendNumber(std::uint16_t value) {
    char16_t buffer[kNumberTextSize];
    string_detail::AppendText(*this, UInt16ToText(value, buffer, 10));
    return *this;
}
template <class Unit>
BasicString<Unit>& BasicString<Unit>::AppendNumber(std::uint32_t value) {
    char16_t buffer[kNumberTextSize];
    string_detail::AppendText(*this, UInt32ToText(value, buffer, 10));
    return *this;
}
template <class Unit>
BasicString<Unit>& BasicString<Unit>::AppendNumber(std::uint64_t value) {
    char16_t buffer[kNumberTextSize];
    string_detail::AppendText(*this, UInt64ToText(value, buffer, 10));
    return *this;
}
template <class Unit>
BasicString<Unit>& BasicString<Unit>::AppendNumber(std::int32_t value) {
    char16_t buffer[kNumberTextSize];
    string_detail::AppendText(*this, Int32ToText(value, buffer, 10));
    return *this;
}
template <class Unit>
BasicString<Unit>& BasicString<Unit>::AppendNumber(float value) {
    // Anything smaller than the library's tolerance prints as 0.
    if (value < 0.0000099999997f && value > -0.0000099999997f) value = 0.0f;
    char16_t buffer[kNumberTextSize];
    string_detail::AppendText(*this, FloatToText(value, buffer, 30));
    return *this;
}

template <class Unit>
BasicString<Unit>& BasicString<Unit>::Insert(std::uint32_t position, std::uint32_t count, Unit unit) {
    const std::uint32_t length = Length();
    const std::uint64_t need = std::uint64_t{length} + count;
    if (position > length || need > kMaxStringLength) ThrowRangeException();
    if (count == 0 || unit == 0) return *this;
    PrepareWrite(need);
    std::memmove(data_ + position + count, data_ + position, (length - position) * sizeof(Unit));
    std::fill_n(data_ + position, count, unit);
    SetLength(static_cast<std::uint32_t>(need));
    return *this;
}

template <class Unit>
BasicString<Unit>& BasicString<Unit>::Replace(std::uint32_t position, std::uint32_t count, const Unit* chars,
                                              std::uint32_t n) {
    const std::uint32_t length = Length();
    if (position > length) ThrowRangeException();
    count = std::min(count, length - position);
    const std::uint64_t need = std::uint64_t{length} - count + n;
    if (need > kMaxStringLength) ThrowRangeException();
    if (n == 0 && count == 0) return *this;
    if (Inside(chars)) {
        // Replacing by a piece of this string: the moves below would overwrite it.
        const std::basic_string<Unit> copy(chars, n);
        return Replace(position, count, copy.data(), n);
    }
    if (need == 0) {
        Release();
        return *this;
    }
    const std::uint32_t tail = length - position - count;
    if (IsShared() || Capacity() < need) {
        // A new block with the head, the replacement and the tail.
        Unit* fresh = NewBlock(
            IsShared() ? need : std::min(std::max<std::uint64_t>(2ull * Capacity(), need), kMaxStringLength));
        std::memcpy(fresh, data_, position * sizeof(Unit));
        if (n != 0) std::memcpy(fresh + position, chars, n * sizeof(Unit));
        std::memcpy(fresh + position + n, data_ + position + count, tail * sizeof(Unit));
        Release();
        data_ = fresh;
    } else {
        std::memmove(data_ + position + n, data_ + position + count, tail * sizeof(Unit));
        if (n != 0) std::memcpy(data_ + position, chars, n * sizeof(Unit));
    }
    SetLength(static_cast<std::uint32_t>(need));
    return *this;
}

template <class Unit>
BasicString<Unit>& BasicString<Unit>::ReplaceAll(const Unit* search, std::uint32_t searchCount,
                                                 const Unit* replacement, std::uint32_t replacementCount) {
    if (searchCount == 0 || IsEmpty()) return *this;
    // Both texts may be pieces of this string, which the replacements change.
    const std::basic_string<Unit> what(search, searchCount);
    const std::basic_string<Unit> with(replacement == nullptr ? EmptyText() : replacement, replacementCount);
    std::uint32_t at = Find(what.data(), 0, searchCount);
    while (at != kNoPosition) {
        Replace(at, searchCount, with.data(), replacementCount);
        at = Find(what.data(), at + replacementCount, searchCount);
    }
    return *this;
}

template <class Unit>
BasicString<Unit>& BasicString<Unit>::Erase(std::uint32_t position, std::uint32_t count) {
    const std::uint32_t length = Length();
    if (position > length) return *this;
    count = std::min(count, length - position);
    if (count == 0) return *this;
    PrepareWrite(length);
    std::memmove(data_ + position, data_ + position + count, (length - position - count) * sizeof(Unit));
    SetLength(length - count);
    return *this;
}

template <class Unit>
BasicString<Unit>& BasicString<Unit>::TrimLeft() {
    const std::uint32_t length = Length();
    std::uint32_t first = 0;
    while (first < length && IsSpace(data_[first])) ++first;
    return Erase(0, first);
}

template <class Unit>
BasicString<Unit>& BasicString<Unit>::Trim() {
    TrimLeft();
    const std::uint32_t length = Length();
    std::uint32_t end = length;
    while (end > 0 && IsSpace(data_[end - 1])) --end;
    return Erase(end, length - end);
}

template <class Unit>
bool BasicString<Unit>::IsCharAt(std::uint32_t index, Unit unit) const {
    const std::uint32_t length = Length();
    if (length == 0) return false;
    if (index == kNoPosition) index = length - 1;
    return index < length && data_[index] == unit;
}

template <class Unit>
bool BasicString<Unit>::IsSpaceAt(std::uint32_t index) const {
    const std::uint32_t length = Length();
    if (length == 0) return false;
    if (index == kNoPosition) index = length - 1;
    return index < length && IsSpace(data_[index]);
}

template <class Unit>
bool BasicString<Unit>::EndsWith(const BasicString& tail) const {
    const std::uint32_t length = Length();
    const std::uint32_t n = tail.Length();
    return n <= length && Compare(length - n, n, tail.CStr(), n) == 0;
}

template <class Unit>
bool BasicString<Unit>::IsAscii() const {
    const std::uint32_t length = Length();
    for (std::uint32_t i = 0; i < length; ++i) {
        if (static_cast<std::make_unsigned_t<Unit>>(data_[i]) >= 128) return false;
    }
    return true;
}

namespace string_detail {

template <class Unit>
unsigned Plain(Unit unit) {
    return static_cast<std::make_unsigned_t<Unit>>(unit);
}

template <class Unit>
unsigned Folded(Unit unit) {
    return static_cast<std::make_unsigned_t<Unit>>(FoldCase(unit));
}

// Compares `a` (n units, a zero unit ending the unit comparison) with `b`
// (m units) through `map`; the shorter orders first when no unit differs.
template <class Unit, class Map>
int CompareUnits(const Unit* a, std::uint32_t n, const Unit* b, std::uint32_t m, Map map) {
    const std::uint32_t common = std::min(n, m);
    for (std::uint32_t i = 0; i < common; ++i) {
        const unsigned ca = map(a[i]);
        const unsigned cb = map(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) break;
    }
    if (n == m) return 0;
    return n < m ? -1 : 1;
}

}  // namespace string_detail

template <class Unit>
int BasicString<Unit>::Compare(std::uint32_t position, std::uint32_t count, const Unit* chars,
                               std::uint32_t n) const {
    const std::uint32_t length = Length();
    if (position >= length) return (n != 0 && chars[0] != 0) ? -1 : 0;
    return string_detail::CompareUnits(data_ + position, std::min(count, length - position), chars, n,
                                       string_detail::Plain<Unit>);
}

template <class Unit>
int BasicString<Unit>::CompareNoCase(std::uint32_t position, std::uint32_t count, const Unit* chars,
                                     std::uint32_t n) const {
    const std::uint32_t length = Length();
    if (position >= length) return (n != 0 && chars[0] != 0) ? -1 : 0;
    return string_detail::CompareUnits(data_ + position, std::min(count, length - position), chars, n,
                                       string_detail::Folded<Unit>);
}

template <class Unit>
bool BasicString<Unit>::EqualsNoCase(std::uint32_t position, std::uint32_t count, const Unit* chars,
                                     std::uint32_t n) const {
    const std::uint32_t length = Length();
    if (position >= length) return n == 0 || chars[0] == 0;
    if (std::min(count, length - position) != n) return false;
    for (std::uint32_t i = 0; i < n; ++i) {
        if (string_detail::Folded(data_[position + i]) != string_detail::Folded(chars[i])) return false;
    }
    return true;
}

template <class Unit>
int BasicString<Unit>::CompareNoCase(const BasicString& other, std::uint32_t position, std::uint32_t count,
                                     std::uint32_t otherPosition, std::uint32_t otherCount) const {
    const std::uint32_t otherLength = other.Length();
    if (otherPosition > otherLength) otherPosition = otherLength;
    return CompareNoCase(position, count, other.CStr() + otherPosition,
                         std::min(otherCount, otherLength - otherPosition));
}

template <class Unit>
bool BasicString<Unit>::EqualsNoCase(const BasicString& other, std::uint32_t position, std::uint32_t count,
                                     std::uint32_t otherPosition, std::uint32_t otherCount) const {
    const std::uint32_t otherLength = other.Length();
    if (otherPosition > otherLength) otherPosition = otherLength;
    return EqualsNoCase(position, count, other.CStr() + otherPosition,
                        std::min(otherCount, otherLength - otherPosition));
}

template <class Unit>
bool BasicString<Unit>::EqualsNoCase(const Unit* text) const {
    const Unit* given = text == nullptr ? EmptyText() : text;
    return EqualsNoCase(0, kNoPosition, given, TextLength(given));
}

template <class Unit>
std::uint32_t BasicString<Unit>::Find(const Unit* chars, std::uint32_t position, std::uint32_t n) const {
    const std::uint32_t length = Length();
    if (n == 0 || position >= length || n > length - position) return kNoPosition;
    const Unit* end = data_ + length;
    const Unit* hit = std::search(static_cast<const Unit*>(data_) + position, end, chars, chars + n);
    return hit == end ? kNoPosition : static_cast<std::uint32_t>(hit - data_);
}

template <class Unit>
std::uint32_t BasicString<Unit>::FindNoCase(const Unit* chars, std::uint32_t position,
                                            std::uint32_t n) const {
    const std::uint32_t length = Length();
    if (n == 0 || position >= length || n > length - position) return kNoPosition;
    const Unit* end = data_ + length;
    const Unit* hit = std::search(static_cast<const Unit*>(data_) + position, end, chars, chars + n,
                                  [](Unit a, Unit b) { return FoldCase(a) == FoldCase(b); });
    return hit == end ? kNoPosition : static_cast<std::uint32_t>(hit - data_);
}

template <class Unit>
std::uint32_t BasicString<Unit>::ReverseFind(const Unit* chars, std::uint32_t position,
                                             std::uint32_t n) const {
    const std::uint32_t length = Length();
    if (n == 0 || n > length) return kNoPosition;
    for (std::uint32_t i = std::min(position, length - n) + 1; i-- > 0;) {
        if (std::equal(chars, chars + n, data_ + i)) return i;
    }
    return kNoPosition;
}

template <class Unit>
std::uint32_t BasicString<Unit>::FindFirstOf(const Unit* set, std::uint32_t position, std::uint32_t n) const {
    const std::uint32_t length = Length();
    if (n == 0 || position >= length) return kNoPosition;
    for (std::uint32_t i = position; i < length; ++i) {
        if (std::find(set, set + n, data_[i]) != set + n) return i;
    }
    return kNoPosition;
}

template <class Unit>
std::uint32_t BasicString<Unit>::FindFirstNotOf(const Unit* set, std::uint32_t position,
                                                std::uint32_t n) const {
    const std::uint32_t length = Length();
    if (position >= length) return kNoPosition;
    for (std::uint32_t i = position; i < length; ++i) {
        if (std::find(set, set + n, data_[i]) == set + n) return i;
    }
    return kNoPosition;
}

template <class Unit>
std::uint32_t BasicString<Unit>::FindLastNotOf(const Unit* set, std::uint32_t position,
                                               std::uint32_t n) const {
    const std::uint32_t length = Length();
    if (length == 0) return kNoPosition;
    for (std::uint32_t i = std::min(position, length - 1) + 1; i-- > 0;) {
        if (std::find(set, set + n, data_[i]) == set + n) return i;
    }
    return kNoPosition;
}

template <class Unit>
void BasicString<Unit>::Split(Unit separator, BasicArray<BasicString>& pieces) const {
    pieces.Clear();
    const std::uint32_t length = Length();
    std::uint32_t start = 0;
    for (std::uint32_t i = 0; i < length; ++i) {
        if (data_[i] == separator) {
            pieces.PushBack(BasicString(*this, start, i - start));
            start = i + 1;
        }
    }
    // The rest, or the empty piece after a trailing separator.
    if (start < length || (length != 0 && data_[length - 1] == separator)) {
        pieces.PushBack(BasicString(*this, start, length - start));
    }
}

template <class Unit>
AString BasicString<Unit>::ToAString() const requires std::same_as<Unit, char16_t> {
    AString narrow;
    if (data_ == nullptr) return narrow;
    narrow.Reserve(Capacity(), true);
    const std::uint32_t length = Length();
    char* out = narrow.Buffer();
    for (std::uint32_t i = 0; i < length; ++i) out[i] = static_cast<char>(data_[i] & 0xFF);
    narrow.SetLength(length);
    return narrow;
}

template <class Unit>
BasicString<Unit> BasicString<Unit>::XmlEscape() const requires std::same_as<Unit, char16_t> {
    BasicString escaped(*this);
    // The ampersand goes first, so the entities of the later passes stay as they are.
    escaped.ReplaceAll(u"&", 1, u"&amp;", 5);
    escaped.ReplaceAll(u"<", 1, u"&lt;", 4);
    escaped.ReplaceAll(u">", 1, u"&gt;", 4);
    escaped.ReplaceAll(u"'", 1, u"&apos;", 6);
    escaped.ReplaceAll(u"\"", 1, u"&quot;", 6);
    return escaped;
}

template <class Unit>
template <class Integer>
bool BasicString<Unit>::ParseInteger(Integer& value, std::uint32_t& position, std::uint64_t limit) const {
    if (position >= Length()) return false;
    const char16_t* start = data_ + position;
    const char16_t* end = start;
    bool rangeError = false;
    std::uint64_t parsed = TextToUInt64(start, &end, 10, &rangeError);
    if (parsed > limit) {
        parsed = limit;
        rangeError = true;
    }
    value = static_cast<Integer>(parsed);
    position += static_cast<std::uint32_t>(end - start);
    return end != start && !rangeError;
}

template <class Unit>
bool BasicString<Unit>::ParseAt(std::uint8_t& value,
                                std::uint32_t& position) const requires std::same_as<Unit, char16_t> {
    return ParseInteger(value, position, 0xFF);
}

template <class Unit>
bool BasicString<Unit>::ParseAt(std::uint32_t& value,
                                std::uint32_t& position) const requires std::same_as<Unit, char16_t> {
    return ParseInteger(value, position, 0xFFFFFFFFu);
}

template <class Unit>
bool BasicString<Unit>::ParseAt(float& value,
                                std::uint32_t& position) const requires std::same_as<Unit, char16_t> {
    if (position >= Length()) return false;
    const char16_t* start = data_ + position;
    const char16_t* end = start;
    bool rangeError = false;
    value = TextToFloat(start, &end, &rangeError);
    position += static_cast<std::uint32_t>(end - start);
    return end != start && !rangeError;
}

template <class Unit>
bool BasicString<Unit>::ParseAt(bool& value,
                                std::uint32_t& position) const requires std::same_as<Unit, char16_t> {
    if (IsEmpty()) {
        value = false;
        return false;
    }
    struct Word {
        const char16_t* text;
        std::uint32_t length;
        bool value;
    };
    static constexpr Word kWords[] = {{u"0", 1, false},  {u"1", 1, true},      {u"no", 2, false},
                                      {u"yes", 3, true}, {u"false", 5, false}, {u"true", 4, true}};
    for (const Word& word : kWords) {
        if (EqualsNoCase(position, word.length, word.text, word.length)) {
            value = word.value;
            position += word.length;
            return true;
        }
    }
    return false;
}

}  // namespace Orvo
