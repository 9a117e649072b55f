// Container fields: counts, the 255-element cut, partial reads, and their UI
// and script forms.
#include "messages/game_message_containers.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "client/core/log/global_log_capture_testutil.h"
#include "client/core/ui/ui_value.h"
#include "engine/main/ni_color.h"
#include "engine/main/ni_matrix3.h"
#include "engine/main/ni_point2.h"
#include "engine/main/ni_point3.h"
#include "messages/game_message_wire.h"
#include "platform/net/bit_stream.h"

namespace {

TEST(GameMessageContainers, ACountThenTheElements) {
    const std::vector<std::uint64_t> ids = {1, 0x8000000000000000ull, 3};
    net::BitStream narrow;
    WireWriteObjectIdList(narrow, ids, 8);
    EXPECT_EQ(narrow.GetNumberOfBitsUsed(), 8u + 3 * 64);
    net::BitStream wide;
    WireWriteObjectIdList(wide, ids, 32);
    EXPECT_EQ(wide.GetNumberOfBitsUsed(), 32u + 3 * 64);
    std::vector<std::uint64_t> back = {9};  // reading appends
    ASSERT_TRUE(WireReadObjectIdList(wide, back, 32));
    EXPECT_EQ(back, (std::vector<std::uint64_t>{9, 1, 0x8000000000000000ull, 3}));

    const std::vector<NiPoint3> points = {NiPoint3(1, 2, 3)};
    net::BitStream p;
    WireWriteVectorList(p, points, 8);
    EXPECT_EQ(p.GetNumberOfBitsUsed(), 8u + 96);
    const std::vector<std::u16string> names = {u"a", u""};
    net::BitStream w;
    WireWriteWStringList(w, names, 8);
    std::vector<std::u16string> namesBack;
    ASSERT_TRUE(WireReadWStringList(w, namesBack, 8));
    EXPECT_EQ(namesBack, names);
    const std::set<std::int32_t> set = {-5, 7};
    net::BitStream s;
    WireWriteI32Set(s, set, 8);
    std::set<std::int32_t> setBack = {7};
    ASSERT_TRUE(WireReadI32Set(s, setBack, 8));
    EXPECT_EQ(setBack, set);
    const GameMessageWStringIdMap map = {{u"hat", 5}, {u"shoe", 6}};
    net::BitStream m;
    WireWriteWStringObjectIdMap(m, map, 32);
    GameMessageWStringIdMap mapBack;
    ASSERT_TRUE(WireReadWStringObjectIdMap(m, mapBack, 32));
    EXPECT_EQ(mapBack, map);
}

TEST(GameMessageContainers, MoreThan255ElementsSendTheFirst255AndALine) {
    GlobalLogCapture::Clear();
    std::vector<std::uint32_t> many(300);
    for (std::uint32_t i = 0; i < many.size(); ++i) many[i] = i;
    net::BitStream s;
    WireWriteU32List(s, many, 8);
    EXPECT_EQ(s.GetNumberOfBitsUsed(), 8u + 255 * 32);
    std::vector<std::uint32_t> back;
    ASSERT_TRUE(WireReadU32List(s, back, 8));
    ASSERT_EQ(back.size(), 255u);
    EXPECT_EQ(back.back(), 254u);
    if (GlobalLogCapture::Available()) {
        const auto lines = GlobalLogCapture::AtLevel(3);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find(u"Too many elements for U32List: 300"), std::u16string::npos);
    }
    // A 32-bit count carries them all.
    net::BitStream wide;
    WireWriteU32List(wide, many, 32);
    std::vector<std::uint32_t> all;
    ASSERT_TRUE(WireReadU32List(wide, all, 32));
    EXPECT_EQ(all, many);
}

TEST(GameMessageContainers, AReadStopsAtTheFirstMissingElementKeepingTheOthers) {
    net::BitStream s;
    s.Write(static_cast<std::uint32_t>(0xffffffffu));  // a count the stream cannot hold
    s.Write(static_cast<std::uint32_t>(11));
    s.Write(static_cast<std::uint32_t>(12));
    std::vector<std::uint32_t> back;
    EXPECT_FALSE(WireReadU32List(s, back, 32));
    EXPECT_EQ(back, (std::vector<std::uint32_t>{11, 12}));
    net::BitStream empty;
    EXPECT_FALSE(WireReadU32List(empty, back, 8));
}

TEST(GameMessageContainers, ArraysForTheUiAndTablesForScripts) {
    UIValue target(nullptr);
    UiWriteObjectIdList(target, "ids", {5, 0x8000000000000001ull});
    UiWriteU16Set(target, "types", {3, 1});
    UIValue ids(nullptr);
    ASSERT_TRUE(target.GetMember("ids", &ids));
    ASSERT_EQ(ids.GetArraySize(), 2u);
    ui::KitValue element;
    ASSERT_TRUE(ids.Kit().GetElement(1, &element));
    EXPECT_EQ(element.GetString(), "-9223372036854775807");
    UIValue types(nullptr);
    ASSERT_TRUE(target.GetMember("types", &types));
    ASSERT_TRUE(types.Kit().GetElement(0, &element));
    EXPECT_EQ(element.GetNumber(), 1.0);

    lua_State* state = luaL_newstate();
    lua_createtable(state, 0, 0);
    LuaPushI32List(state, "values", {4, -2});
    lua_getfield(state, -1, "values");
    ASSERT_TRUE(lua_istable(state, -1));
    EXPECT_EQ(lua_objlen(state, -1), 2u);
    lua_rawgeti(state, -1, 2);
    EXPECT_EQ(lua_tonumber(state, -1), -2.0);
    lua_close(state);
}

TEST(GameMessageContainers, ColoursTwoFloatPointsAndMatricesTravelAsTheirFloats) {
    net::BitStream s;
    WireWriteColorA(s, NiColorA(0.25f, 0.5f, 0.75f, 1.0f));
    WireWritePoint2(s, NiPoint2(3, 4));
    const NiMatrix3 m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    WireWriteMatrix3(s, m);
    EXPECT_EQ(s.GetNumberOfBitsUsed(), (4u + 2 + 9) * 32);
    float first = 0.0f;
    ASSERT_TRUE(s.Read(first));
    EXPECT_EQ(first, 0.25f);  // r first
    s.ResetReadPointer();
    NiColorA c(0, 0, 0, 0);
    NiPoint2 p(0, 0);
    NiMatrix3 back(0, 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(WireReadColorA(s, c));
    ASSERT_TRUE(WireReadPoint2(s, p));
    ASSERT_TRUE(WireReadMatrix3(s, back));
    EXPECT_EQ(c, NiColorA(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(p, NiPoint2(3, 4));
    EXPECT_EQ(back.GetEntry(0, 1), 2.0f);
    EXPECT_EQ(back.GetEntry(2, 0), 7.0f);
    EXPECT_FALSE(WireReadMatrix3(s, back));
}

}  // namespace
