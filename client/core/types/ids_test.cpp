// GUID text form and ordering, zone-id splitting and ordering, scene-id range
// rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "client/core/types/guid.h"
#include "client/core/types/scene_id.h"
#include "client/core/types/zone_id.h"

namespace {

const char* const kText = "{0123abcd-4567-89ef-0a1b-2c3d4e5f6071}";

TEST(GUIDTest, DefaultIsNull) {
    GUID guid;
    EXPECT_EQ(guid, GUID::kNull);
    EXPECT_EQ(guid.Data1, 0u);
    EXPECT_STREQ(guid.ToString(), "{00000000-0000-0000-0000-000000000000}");
    const std::uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    GUID parts(1, 2, 3, bytes);
    EXPECT_EQ(parts.Data4[7], 8);
    EXPECT_EQ(GUID(1, 2, 3, nullptr).Data4[0], 0);
}

TEST(GUIDTest, ParsesTheFourPartsAndWritesThemBack) {
    GUID guid(kText);
    EXPECT_EQ(guid.Data1, 0x0123abcdu);
    EXPECT_EQ(guid.Data2, 0x4567u);
    EXPECT_EQ(guid.Data3, 0x89efu);
    const std::uint8_t data4[8] = {0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f, 0x60, 0x71};
    EXPECT_EQ(std::memcmp(guid.Data4, data4, 8), 0);
    EXPECT_STREQ(guid.ToString(), kText);
}

TEST(GUIDTest, UpperCaseParsesAndIsWrittenLowerCase) {
    GUID guid("{0123ABCD-4567-89EF-0A1B-2C3D4E5F6071}");
    EXPECT_STREQ(guid.ToString(), kText);
}

TEST(GUIDTest, BadTextsAreRefusedAndLeaveTheGUIDUnchanged) {
    const char* const bad[] = {
        nullptr,
        "",
        "{0123abcd-4567-89ef-0a1b-2c3d4e5f607}",    // 37 characters
        "{0123abcd-4567-89ef-0a1b-2c3d4e5f60711}",  // 39 characters
        "{0123abc-d4567-89ef-0a1b-2c3d4e5f6071}",   // first dash at 8
        "{0123abcd-4567-89ef-0a1b2-c3d4e5f6071}",   // last dash at 25
        "0123abcd-4567-89ef-0a1b-2c3d4e5f6071}{",   // braces swapped
        "{0123abcd-4567-89ef-0a1b-2c3d4e5f6071)",   // no closing brace
        "{0123abcd}4567-89ef-0a1b-2c3d4e5f6071}",   // a closing brace before the end
    };
    for (const char* text : bad) {
        GUID guid;
        EXPECT_FALSE(guid.Parse(text)) << (text ? text : "(null)");
        EXPECT_EQ(guid, GUID::kNull);
        GUID parsed(kText);
        EXPECT_FALSE(parsed.Parse(text));
        EXPECT_STREQ(parsed.ToString(), kText);
        EXPECT_EQ(GUID(text), GUID::kNull);
    }
}

TEST(GUIDTest, ABadDigitKeepsTheValueOfTheDigitsBeforeIt) {
    GUID guid;
    ASSERT_TRUE(guid.Parse("{0123xbcd-45g7-89ef-0z1b-2c3d4e5f6071}"));
    EXPECT_EQ(guid.Data1, 0x123u);
    EXPECT_EQ(guid.Data2, 0x45u);
    EXPECT_EQ(guid.Data4[0], 0);
    EXPECT_EQ(guid.Data4[1], 0x1b);
}

TEST(GUIDTest, ToStringSharesOneBuffer) {
    GUID first(kText);
    GUID second;
    const char* a = first.ToString();
    const char* b = second.ToString();
    EXPECT_EQ(a, b);
    EXPECT_STREQ(a, "{00000000-0000-0000-0000-000000000000}");
}

TEST(GUIDTest, OrderAndEquality) {
    struct Case {
        const char* lower;
        const char* higher;
    } cases[] = {
        {"{00000001-ffff-ffff-ffff-ffffffffffff}", "{00000002-0000-0000-0000-000000000000}"},
        {"{00000001-0001-ffff-ffff-ffffffffffff}", "{00000001-0002-0000-0000-000000000000}"},
        {"{00000001-0001-0001-ffff-ffffffffffff}", "{00000001-0001-0002-0000-000000000000}"},
        {"{00000001-0001-0001-7fff-ffffffffffff}", "{00000001-0001-0001-8000-000000000000}"},
        {"{00000001-0001-0001-0000-0000000000fe}", "{00000001-0001-0001-0000-0000000000ff}"},
    };
    for (const Case& c : cases) {
        GUID lo(c.lower), hi(c.higher);
        EXPECT_TRUE(lo < hi) << c.lower;
        EXPECT_FALSE(hi < lo);
        EXPECT_TRUE(lo <= hi);
        EXPECT_TRUE(hi > lo);
        EXPECT_TRUE(hi >= lo);
        EXPECT_TRUE(lo != hi);
        EXPECT_FALSE(lo == hi);
    }
    GUID a(kText), b(kText);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(a > b);
    EXPECT_TRUE(a <= b);
    EXPECT_TRUE(a >= b);
}

TEST(ZatZoneIDTest, SetSplitsTheSixtyFourBitForm) {
    ZatZoneID zone;
    zone.Set(5ull * 0x100000000ull + 4ull * 0x10000ull + 3ull);
    EXPECT_EQ(zone.mapID, 3);
    EXPECT_EQ(zone.instanceID, 4);
    EXPECT_EQ(zone.cloneID, 5u);
    EXPECT_EQ(ZatZoneID(), ZatZoneID(0, 0, 0));
}

TEST(ZatZoneIDTest, OrderIsSignedInTheClone) {
    ZatZoneID topBit(0, 0, 0x80000000u);
    for (ZatZoneID other : {ZatZoneID(0, 0, 0), ZatZoneID(65535, 65535, 0), ZatZoneID(1, 0, 0)}) {
        EXPECT_TRUE(topBit < other);
        EXPECT_FALSE(other < topBit);
    }
    EXPECT_TRUE(ZatZoneID(65535, 0, 0) < ZatZoneID(0, 1, 0));  // instance before map
    EXPECT_TRUE(ZatZoneID(0, 65535, 0) < ZatZoneID(0, 0, 1));  // clone before instance
    EXPECT_FALSE(ZatZoneID(1, 2, 3) < ZatZoneID(1, 2, 3));
}

TEST(ZatSceneIDTest, ConstructionKeepsTheRanges) {
    struct Case {
        std::int32_t index;
        std::uint32_t layer;
        std::int32_t wantIndex;
        std::uint32_t wantLayer;
    } cases[] = {
        {300, 5, -1, 0}, {3, 300, 3, 0},       {3, 7, 3, 7},   {-1, 7, -1, 0},
        {-5, 0, -1, 0},  {255, 255, 255, 255}, {0, 256, 0, 0}, {256, 1, -1, 0},
    };
    for (const Case& c : cases) {
        ZatSceneID scene(c.index, c.layer);
        EXPECT_EQ(scene.m_sceneIndex, c.wantIndex) << c.index << "," << c.layer;
        EXPECT_EQ(scene.m_layer, c.wantLayer) << c.index << "," << c.layer;
    }
    EXPECT_EQ(ZatSceneID(), ZatSceneID(-1, 0));
    EXPECT_EQ(ZatSceneID::kDefault.m_sceneIndex, -1);
}

}  // namespace
