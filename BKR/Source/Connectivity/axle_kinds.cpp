// The axle kind and value tables, built at compile time from the rules.
#include <array>

#include "BKR/Source/Connectivity/connection_field_line.h"

namespace Orvo {

namespace {

using AxleTable = std::array<std::array<std::uint8_t, kAxleKindCount>, kAxleKindCount>;

struct AxlePair {
    std::uint8_t a, b, kind;
};

constexpr AxlePair kAxlePairs[] = {
    {2, 3, 4},   {2, 19, 4}, {4, 5, 7},   {2, 5, 8},   {2, 13, 8},  {2, 17, 8}, {3, 8, 8},  {4, 7, 8},
    {4, 21, 8},  {5, 8, 8},  {5, 12, 8},  {6, 7, 8},   {6, 21, 8},  {8, 13, 8}, {8, 19, 8}, {12, 13, 8},
    {14, 15, 8}, {2, 4, 1},  {3, 4, 1},   {3, 14, 1},  {4, 13, 1},  {4, 19, 1}, {5, 6, 1},  {5, 14, 1},
    {6, 13, 1},  {7, 14, 1}, {13, 14, 1}, {14, 19, 1}, {14, 21, 1},
};

// Odd pairs that do not block each other.
constexpr AxlePair kAxleOddExceptions[] = {{7, 19, 0}, {15, 19, 0}, {15, 21, 0}, {19, 21, 0}};

constexpr AxleTable BuildAxleTable() {
    AxleTable table{};
    for (std::uint32_t a = 1; a < kAxleKindCount; a += 2) {
        for (std::uint32_t b = 1; b < kAxleKindCount; b += 2) table[a][b] = 1;
    }
    for (const AxlePair& p : kAxleOddExceptions) table[p.a][p.b] = table[p.b][p.a] = 0;
    for (const AxlePair& p : kAxlePairs) table[p.a][p.b] = table[p.b][p.a] = p.kind;
    return table;
}

constexpr AxleTable kAxleKindTable = BuildAxleTable();

}  // namespace

std::uint32_t AxleKind(std::uint32_t a, std::uint32_t b) {
    if (a >= kAxleKindCount || b >= kAxleKindCount) return 0;
    return kAxleKindTable[a][b];
}

float AxleValue(std::uint32_t a, std::uint32_t b) {
    if ((a == 4 && b == 5) || (a == 5 && b == 4) || (a == 6 && b == 7) || (a == 7 && b == 6)) return 10.0f;
    return 0.0f;
}

}  // namespace Orvo
