#include "BKR/Source/Connectivity/planar_kinds.h"

#include <gtest/gtest.h>

namespace Orvo {
namespace {

TEST(PlanarKindTable, IsSymmetricAndUsesOnlyKnownValues) {
    for (std::uint32_t a = 0; a < kPlanarKindCount; ++a) {
        for (std::uint32_t b = 0; b < kPlanarKindCount; ++b) {
            EXPECT_EQ(kPlanarMatchTable[a][b], kPlanarMatchTable[b][a]) << a << "/" << b;
            const std::uint8_t m = kPlanarMatchTable[a][b];
            EXPECT_TRUE(m == 0 || m == 1 || m == 2 || m == 4) << a << "/" << b;
        }
    }
}

TEST(PlanarKindTable, HoldsTheContactsTheBuiltInGridsUse) {
    struct Case {
        std::uint32_t a, b;
        std::uint8_t match;
    };
    const Case cases[] = {
        {0, 15, 4},  {0, 5, 4},   {1, 9, 4},   {18, 7, 0},  {18, 22, 0}, {23, 22, 0}, {23, 5, 1},
        {4, 17, 2},  {13, 18, 2}, {25, 27, 2}, {29, 0, 0},  {29, 29, 0}, {0, 0, 1},   {35, 34, 2},
        {37, 36, 4}, {22, 35, 0}, {18, 5, 4},  {11, 20, 4}, {12, 20, 4}, {36, 37, 4}, {32, 30, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(PlanarKindMatch(c.a, c.b), c.match) << c.a << "/" << c.b;
    // Kinds outside the table conflict with everything.
    EXPECT_EQ(PlanarKindMatch(38, 0), kPlanarConflict);
    EXPECT_EQ(PlanarKindMatch(0, 255), kPlanarConflict);
}

TEST(PlanarKindTable, LinkAndPickableFlags) {
    const std::uint32_t links[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  13, 14, 15, 16,
                                   17, 19, 25, 26, 27, 28, 30, 31, 32, 33, 34, 36, 37};
    const std::uint32_t pickable[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13, 14, 15, 17,
                                      18, 19, 20, 21, 25, 26, 27, 28, 30, 31, 32, 33, 34, 35, 36, 37};
    for (std::uint32_t kind = 0; kind < kPlanarKindCount + 2; ++kind) {
        bool link = false, pick = false;
        for (std::uint32_t k : links) link = link || k == kind;
        for (std::uint32_t k : pickable) pick = pick || k == kind;
        EXPECT_EQ(PlanarKindLinks(kind), link) << kind;
        EXPECT_EQ(PlanarKindPickable(kind), pick) << kind;
    }
}

}  // namespace
}  // namespace Orvo
