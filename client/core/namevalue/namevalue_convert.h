// How the typed getters of NameValue (and NameValueIterator) read an entry of
// any kind.
//
// Numbers convert only along these lines; every other pairing gives 0 (false):
//
//   stored        Int32/UInt32  Int64/UInt64  Float          Double     Bool        Time
//   int32         the 32 bits   sign-extended 0              0          value != 0  0
//   uint32        the 32 bits   zero-extended 0              0          value != 0  0
//   bool          0 or 1        0 or 1        0              0          the value   0
//   float         0             0             the value      widened    false       0
//   double        0             0             rounded        the value  false       0
//   int64         0             the 64 bits   converted      0          false       the value
//   uint64        0             the 64 bits   converted      0          false       the value
//   time64        0             0             0              0          false       the value
//   other kinds   0             0             0              0          false       0
//
// Texts: a narrow string read as wide text widens each byte, a wide string
// read as narrow text keeps the low 8 bits of each unit; other kinds are not
// texts.
#pragma once

#include <cstdint>
#include <string>

#include "client/core/namevalue/namevalue_entry.h"

struct NameValueConvert {
    static std::int32_t ToInt32(const NameValueEntry& entry);
    static std::uint32_t ToUInt32(const NameValueEntry& entry);
    static std::int64_t ToInt64(const NameValueEntry& entry);
    static std::uint64_t ToUInt64(const NameValueEntry& entry);
    static float ToFloat(const NameValueEntry& entry);
    static double ToDouble(const NameValueEntry& entry);
    static bool ToBool(const NameValueEntry& entry);
    static std::int64_t ToTime(const NameValueEntry& entry);

    // False (and `out` untouched) unless the entry is a narrow or wide string.
    static bool ToString(const NameValueEntry& entry, std::string& out);
    static bool ToWString(const NameValueEntry& entry, std::u16string& out);
};
