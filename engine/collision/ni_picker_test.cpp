#include "engine/collision/ni_picker.h"

#include "engine/engine_testutil.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/node.h"
#include "engine/main/switch_node.h"
#include "engine/main/tri_shape_data.h"
#include "engine/main/tri_strips_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

class NiPickerTest : public NiEngineTest {};

namespace {

// A front-facing (normal +z) triangle pair covering the square |x|, |y| <= 1
// at height fHeight.
NiTriShape* Square(float fHeight) {
    const NiPoint3 akVertex[4] = {NiPoint3(-1, -1, fHeight), NiPoint3(1, -1, fHeight),
                                  NiPoint3(-1, 1, fHeight), NiPoint3(1, 1, fHeight)};
    const NiColorA akColor[4] = {NiColorA(1, 0, 0, 1), NiColorA(0, 1, 0, 1), NiColorA(0, 0, 1, 1),
                                 NiColorA(1, 1, 1, 1)};
    const std::uint16_t ausTris[6] = {0, 1, 2, 2, 1, 3};
    return new NiTriShape(new NiTriShapeData(4, akVertex, nullptr, akColor, nullptr, 0, 0, 2, ausTris));
}

const NiPoint3 g_kDown(0, 0, -1);

NiNode* Scene(std::initializer_list<NiAVObject*> kChildren) {
    auto* pkRoot = new NiNode;
    for (NiAVObject* pkChild : kChildren) {
        pkRoot->AttachChild(pkChild);
    }
    pkRoot->Update(0.0f);
    return pkRoot;
}

}  // namespace

TEST_F(NiPickerTest, AllHitsAscendAndFirstHitRules) {
    NiPicker kPicker(0, 8);
    kPicker.m_spTarget = Scene({Square(1.0f), Square(3.0f), Square(2.0f)});
    ASSERT_TRUE(kPicker.PickObjects(NiPoint3(0.2f, 0.3f, 10), g_kDown));
    ASSERT_EQ(kPicker.GetSize(), 3u);
    EXPECT_FLOAT_EQ(kPicker.GetAt(0)->m_fDistance, 7.0f);
    EXPECT_FLOAT_EQ(kPicker.GetAt(1)->m_fDistance, 8.0f);
    EXPECT_FLOAT_EQ(kPicker.GetAt(2)->m_fDistance, 9.0f);
    EXPECT_TRUE(kPicker.GetAt(0)->m_kIntersect == NiPoint3(0.2f, 0.3f, 3));
    EXPECT_EQ(kPicker.GetAt(0)->m_usTriangle, 1u);
    EXPECT_TRUE(kPicker.GetAt(0)->m_kColor == NiColorA(1, 1, 1, 1));

    kPicker.m_ePickMode = NiPicker::FIND_FIRST;
    ASSERT_TRUE(kPicker.PickObjects(NiPoint3(0.2f, 0.3f, 10), g_kDown));
    ASSERT_EQ(kPicker.GetSize(), 1u);
    EXPECT_FLOAT_EQ(kPicker.GetAt(0)->m_fDistance, 7.0f);

    kPicker.m_eSortMode = NiPicker::NO_SORT;
    ASSERT_TRUE(kPicker.PickObjects(NiPoint3(0.2f, 0.3f, 10), g_kDown));
    ASSERT_EQ(kPicker.GetSize(), 1u);
    EXPECT_FLOAT_EQ(kPicker.GetAt(0)->m_fDistance, 9.0f);  // walk order, not the closest
    // Records of the earlier picks were reused.
    EXPECT_EQ(kPicker.GetResults().GetAllocated(), 3u);

    // Missing everything.
    EXPECT_FALSE(kPicker.PickObjects(NiPoint3(5, 5, 10), g_kDown));
    EXPECT_EQ(kPicker.GetSize(), 0u);
}

TEST_F(NiPickerTest, TiesKeepTheEarliestRecord) {
    NiPicker kPicker(0, 8);
    NiTriShape* pkFirst = Square(1.0f);
    kPicker.m_spTarget = Scene({pkFirst, Square(1.0f)});
    kPicker.m_ePickMode = NiPicker::FIND_FIRST;
    ASSERT_TRUE(kPicker.PickObjects(NiPoint3(0.2f, 0.3f, 10), g_kDown));
    ASSERT_EQ(kPicker.GetSize(), 1u);
    EXPECT_EQ(kPicker.GetAt(0)->m_spObject, pkFirst);
}

TEST_F(NiPickerTest, RayFromInsideTheBoundDescends) {
    NiPicker kPicker(0, 8);
    kPicker.m_spTarget = Scene({Square(0.0f)});
    // Starts near the rim of the bound and points away from its centre.
    ASSERT_TRUE(kPicker.PickObjects(NiPoint3(0.9f, 0.9f, 0.1f), NiPoint3(0.01f, 0.01f, -1)));
    // A ray pointing away from a bound it starts outside of never gets in.
    EXPECT_FALSE(kPicker.PickObjects(NiPoint3(0, 0, -5), g_kDown));
}

TEST_F(NiPickerTest, ScaleTwoDoublesDistancesAndModelCoordinatesStayInModelSpace) {
    NiPicker kPicker(0, 8);
    NiTriShape* pkShape = Square(1.0f);
    pkShape->SetScale(2.0f);
    pkShape->SetTranslate(NiPoint3(0, 0, 1));
    kPicker.m_spTarget = Scene({pkShape});
    kPicker.m_bReturnNormal = true;
    kPicker.m_bReturnColor = true;
    ASSERT_TRUE(kPicker.PickObjects(NiPoint3(0, 0, 13), g_kDown));
    // The square is at world height 3: 10 along the world ray.
    EXPECT_FLOAT_EQ(kPicker.GetAt(0)->m_fDistance, 10.0f);
    EXPECT_TRUE(kPicker.GetAt(0)->m_kIntersect == NiPoint3(0, 0, 3));
    EXPECT_TRUE(kPicker.GetAt(0)->m_kNormal == NiPoint3(0, 0, 1));
    // The second triangle (2, 1, 3) is hit at the square's centre after the
    // first: its weights blend the colours of vertices 1 and 2.
    kPicker.m_eCoordinateType = NiPicker::MODEL_COORDINATES;
    ASSERT_TRUE(kPicker.PickObjects(NiPoint3(0, 0, 13), g_kDown));
    EXPECT_FLOAT_EQ(kPicker.GetAt(0)->m_fDistance, 10.0f);
    EXPECT_TRUE(kPicker.GetAt(0)->m_kIntersect == NiPoint3(0, 0, 1));
    EXPECT_NEAR(kPicker.GetAt(0)->m_kColor.r, 0.0f, 1e-6f);
    EXPECT_NEAR(kPicker.GetAt(0)->m_kColor.g + kPicker.GetAt(0)->m_kColor.b, 1.0f, 1e-6f);
}

TEST_F(NiPickerTest, SwitchNodeSearchesItsActiveChildOnly) {
    NiPicker kPicker(0, 8);
    NiRefPtr<NiSwitchNode> spSwitch = new NiSwitchNode;
    spSwitch->AttachChild(Square(1.0f));
    spSwitch->AttachChild(Square(2.0f));
    spSwitch->SetIndex(1);
    kPicker.m_spTarget = Scene({spSwitch});
    ASSERT_TRUE(kPicker.PickObjects(NiPoint3(0.2f, 0.3f, 10), g_kDown));
    ASSERT_EQ(kPicker.GetSize(), 1u);
    EXPECT_FLOAT_EQ(kPicker.GetAt(0)->m_fDistance, 8.0f);
    spSwitch->SetIndex(-1);
    EXPECT_FALSE(kPicker.PickObjects(NiPoint3(0.2f, 0.3f, 10), g_kDown));
}

TEST_F(NiPickerTest, StripsSkipDegenerateTriangles) {
    const NiPoint3 akVertex[4] = {NiPoint3(-1, -1, 0), NiPoint3(1, -1, 0), NiPoint3(-1, 1, 0),
                                  NiPoint3(1, 1, 0)};
    // 0 0 1 2 3: the first triangle (0, 0, 1) is degenerate.
    const std::uint16_t ausLength[1] = {5};
    const std::uint16_t ausStrip[5] = {0, 0, 1, 2, 3};
    auto* pkStrips = new NiTriStrips(
        new NiTriStripsData(4, akVertex, nullptr, nullptr, nullptr, 0, 0, 3, 1, ausLength, ausStrip));
    NiPicker kPicker(0, 8);
    kPicker.m_spTarget = Scene({pkStrips});
    kPicker.m_bFrontOnly = false;
    ASSERT_TRUE(kPicker.PickObjects(NiPoint3(-0.5f, -0.5f, 5), g_kDown));
    ASSERT_EQ(kPicker.GetSize(), 1u);
    EXPECT_EQ(kPicker.GetAt(0)->m_usTriangle, 1u);
    EXPECT_EQ(kPicker.GetAt(0)->m_ausVertexIndex[0], 1u);
    EXPECT_EQ(kPicker.GetAt(0)->m_ausVertexIndex[1], 0u);
    EXPECT_EQ(kPicker.GetAt(0)->m_ausVertexIndex[2], 2u);
}

TEST_F(NiPickerTest, AppendKeepsTheEarlierRecords) {
    NiPicker kPicker(0, 8);
    kPicker.m_spTarget = Scene({Square(1.0f)});
    ASSERT_TRUE(kPicker.PickObjects(NiPoint3(0.2f, 0.3f, 10), g_kDown));
    ASSERT_TRUE(kPicker.PickObjects(NiPoint3(0.5f, 0.5f, 4), g_kDown, true));
    ASSERT_EQ(kPicker.GetSize(), 2u);
    EXPECT_FLOAT_EQ(kPicker.GetAt(0)->m_fDistance, 3.0f);
    EXPECT_FLOAT_EQ(kPicker.GetAt(1)->m_fDistance, 9.0f);
}

TEST_F(NiPickerTest, BadIndicesNanVerticesAndFlatScaleAreSkipped) {
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const NiPoint3 akVertex[4] = {NiPoint3(-1, -1, 0), NiPoint3(1, -1, 0), NiPoint3(-1, 1, 0),
                                  NiPoint3(fNaN, 1, 0)};
    // One triangle past the vertex count, one with a NaN vertex, one good.
    const std::uint16_t ausTris[9] = {0, 1, 9, 2, 1, 3, 0, 1, 2};
    auto* pkShape =
        new NiTriShape(new NiTriShapeData(4, akVertex, nullptr, nullptr, nullptr, 0, 0, 3, ausTris));
    NiPicker kPicker(0, 8);
    kPicker.m_spTarget = Scene({pkShape});
    kPicker.m_bFrontOnly = false;
    kPicker.m_bReturnNormal = true;
    kPicker.m_bReturnColor = true;
    ASSERT_TRUE(kPicker.PickObjects(NiPoint3(-0.5f, -0.5f, 5), g_kDown));
    ASSERT_EQ(kPicker.GetSize(), 1u);
    EXPECT_EQ(kPicker.GetAt(0)->m_usTriangle, 2u);
    EXPECT_TRUE(kPicker.GetAt(0)->m_kColor == NiColorA(1, 1, 1, 1));

    pkShape->SetScale(0.0f);
    pkShape->Update(0.0f);
    EXPECT_FALSE(kPicker.PickObjects(NiPoint3(-0.5f, -0.5f, 5), g_kDown));
}

TEST_F(NiPickerTest, RecordsStopAtTheSixteenBitLimit) {
    NiPickResultArray kArray(0, 8);
    NiRefPtr<NiNode> spNode = new NiNode;
    for (std::uint32_t i = 0; i < NiPickResultArray::MAX_RECORDS; ++i) {
        ASSERT_NE(kArray.AddRecord(spNode), nullptr);
    }
    EXPECT_EQ(kArray.AddRecord(spNode), nullptr);
    EXPECT_EQ(kArray.GetUsed(), NiPickResultArray::MAX_RECORDS);
    kArray.SetUsed(0);
    EXPECT_EQ(kArray.AddRecord(spNode), kArray.GetAt(0));
}

TEST_F(NiPickerTest, NodeBitOnAGeometryDoesNotMakeItANode) {
    NiTriShape* pkShape = Square(1.0f);
    pkShape->SetFlags(static_cast<std::uint16_t>(pkShape->GetFlags() | 0x0100));
    NiPicker kPicker(0, 8);
    kPicker.m_spTarget = Scene({pkShape});
    ASSERT_TRUE(kPicker.PickObjects(NiPoint3(0.2f, 0.3f, 10), g_kDown));
    EXPECT_EQ(kPicker.GetSize(), 1u);
}
