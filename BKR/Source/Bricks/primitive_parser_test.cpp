#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BKR/Source/Bricks/brick_geometry.h"
#include "BKR/Source/Bricks/bricks_testutil.h"
#include "BKR/Source/Bricks/load_xml_operation.h"
#include "BKR/Source/Connectivity/connection_field_point.h"

namespace Orvo {
namespace {

using test::PrimitiveText;

RefPointer<BrickDatabase::LoadXMLOperation> RunPrimitive(const std::string& text) {
    RefPointer<BrickDatabase::LoadXMLOperation> op(new BrickDatabase::LoadXMLOperation(nullptr, 7));
    op->text = AString(text.c_str(), static_cast<std::uint32_t>(text.size()));
    op->Execute();
    return op;
}

bool Parses(const std::string& text) { return RunPrimitive(text)->succeeded; }

TEST(PrimitiveParser, MinimalFileGivesOneBoneAndEmptiesTheText) {
    auto op =
        RunPrimitive(PrimitiveText("<Collision><Box sX=\"1\" sY=\"2\" sZ=\"3\" ty=\"5\"/></Collision>"));
    ASSERT_TRUE(op->succeeded);
    EXPECT_EQ(op->text.Length(), 0u);
    const Primitive& p = *op->primitive;
    ASSERT_EQ(p.bones.Size(), 1u);
    EXPECT_TRUE(p.inverseBoneTransforms.IsEmpty());
    ASSERT_EQ(p.bones[0].collisionVolumes.Size(), 1u);
    EXPECT_EQ(p.bones[0].collisionVolumes[0].size.z, 3.0f);
    EXPECT_EQ(p.bones[0].collisionVolumes[0].transform.m[13], 5.0f);
    EXPECT_FLOAT_EQ(op->context.defaultCamera.x, -0.8004670f);
    EXPECT_FLOAT_EQ(op->context.defaultCamera.y, 0.7656627f);
    EXPECT_TRUE(op->context.defaultOrientation.IsIdentity());
}

TEST(PrimitiveParser, BoneThreeGivesFourBonesAndFourInverses) {
    auto op =
        RunPrimitive(PrimitiveText("<Flex><Bone boneId=\"3\" tx=\"2\" flexCheckConnection=\"1,2,3\">"
                                   "<Collision><Sphere radius=\"0.5\"/></Collision></Bone></Flex>"));
    ASSERT_TRUE(op->succeeded);
    const Primitive& p = *op->primitive;
    ASSERT_EQ(p.bones.Size(), 4u);
    ASSERT_EQ(p.inverseBoneTransforms.Size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(p.inverseBoneTransforms[i].IsIdentity()) << i;
        EXPECT_TRUE(p.bones[i].transform.IsIdentity()) << i;
        EXPECT_EQ(p.bones[i].mass, 1.0f);
    }
    EXPECT_EQ(p.bones[3].transform.m[12], 2.0f);
    EXPECT_EQ(p.inverseBoneTransforms[3].m[12], -2.0f);
    EXPECT_EQ(p.bones[3].flexCheckConnection[2], 3u);
    EXPECT_EQ(p.bones[3].collisionVolumes.Size(), 1u);
    EXPECT_TRUE(p.bones[0].collisionVolumes.IsEmpty());
}

TEST(PrimitiveParser, DecorationRedirectsFillUpToTheFaceCount) {
    auto op = RunPrimitive(PrimitiveText("<Decoration faces=\"4\" subMaterialRedirectLookupTable=\"2,0\"/>"));
    ASSERT_TRUE(op->succeeded);
    const auto& table = op->primitive->subMaterialRedirectTable;
    ASSERT_EQ(table.Size(), 4u);
    EXPECT_EQ(table[0], 2u);
    EXPECT_EQ(table[1], 0u);
    EXPECT_EQ(table[2], 2u);
    EXPECT_EQ(table[3], 3u);
    auto three = RunPrimitive(PrimitiveText("<Decoration faces=\"3\"/>"));
    ASSERT_TRUE(three->succeeded);
    EXPECT_EQ(three->primitive->subMaterialRedirectTable[2], 2u);
}

TEST(PrimitiveParser, PathPointsNeedACharacterAfterTheLastNumber) {
    auto op = RunPrimitive(PrimitiveText("<Paths><Path type=\"1\" points=\"2\">0,0,0,1,1,1,</Path></Paths>"));
    ASSERT_TRUE(op->succeeded);
    ASSERT_EQ(op->primitive->paths.Size(), 1u);
    EXPECT_EQ(op->primitive->paths[0].points[1].y, 1.0f);
    EXPECT_TRUE(Parses(PrimitiveText("<Paths><Path type=\"2\" points=\"2\">0,0,0,1,1,1\n  </Path></Paths>")));
}

TEST(PrimitiveParser, BallFlexAttributesInRadians) {
    auto op = RunPrimitive(PrimitiveText(
        "<Connectivity><Ball type=\"999000\" flexAttributes=\"90,-90,45,0.5,1\" tag=\"b\"/></Connectivity>"));
    ASSERT_TRUE(op->succeeded);
    ASSERT_EQ(op->primitive->bones[0].connectionFields.Size(), 1u);
    auto* ball = dynamic_cast<ConnectionFieldBall*>(op->primitive->bones[0].connectionFields[0].Get());
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->HasLimits());
    EXPECT_EQ(ball->GetTag(), String(u"b"));
    float flex[5];
    ball->GetFlexLimits(flex);
    const float pi = 3.1415927f;
    EXPECT_FLOAT_EQ(flex[0], pi / 2);
    EXPECT_FLOAT_EQ(flex[1], -pi / 2);
    EXPECT_FLOAT_EQ(flex[2], pi / 4);
    EXPECT_EQ(flex[3], 0.5f);
    EXPECT_EQ(flex[4], 1.0f);
    auto plain = RunPrimitive(
        PrimitiveText("<Connectivity><Ball type=\"5\" flexAttributes=\"90,-90,45,0.5,1\"/></Connectivity>"));
    ASSERT_TRUE(plain->succeeded);
    EXPECT_FALSE(dynamic_cast<ConnectionFieldBall*>(plain->primitive->bones[0].connectionFields[0].Get())
                     ->HasLimits());
}

TEST(PrimitiveParser, CustomGridWritesTheFieldTheElementMade) {
    auto op = RunPrimitive(PrimitiveText(
        "<Connectivity><Custom2DField type=\"22\" width=\"1\" height=\"0\">29:0,30:2:4:1 </Custom2DField>"
        "</Connectivity>"));
    ASSERT_TRUE(op->succeeded);
    auto* field = dynamic_cast<ConnectionFieldPlanar*>(op->primitive->bones[0].connectionFields[0].Get());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetPoint(1).kind, 30);
    EXPECT_TRUE(field->HasSpecialKinds());
}

TEST(PrimitiveParser, PlacementRotatesAboutTheAxis) {
    auto op =
        RunPrimitive(PrimitiveText("<DefaultOrientation angle=\"90\" ax=\"0\" ay=\"0\" az=\"2\" tx=\"1\"/>"));
    ASSERT_TRUE(op->succeeded);
    const Matrix3D& m = op->context.defaultOrientation;
    Vector3 p;
    TransformPoint(p, Vector3(1, 0, 0), m);
    EXPECT_NEAR(p.x, 1.0f, 1e-5);
    EXPECT_NEAR(p.y, 1.0f, 1e-5);
}

TEST(PrimitiveParser, AcceptedAndRefusedFiles) {
    const std::string field22 = "<Connectivity><Custom2DField type=\"22\" width=\"1\" height=\"0\">";
    const std::string fieldEnd = "</Custom2DField></Connectivity>";
    struct Case {
        std::string text;
        bool ok;
    };
    const Case cases[] = {
        {"<OrvoPrimitive versionMajor=\"1\"/>", true},
        {"<OrvoPrimitive versionMajor=\"1\" versionMinor=\"1\"/>", false},
        {"<OrvoPrimitive/>", false},
        {"<OrvoPrimitive versionMajor=\"2\" versionMinor=\"0\"/>", false},
        {"", false},
        {"<Other><Thing/></Other>", false},  // no root element: no bones
        {PrimitiveText("<AABB minX=\"1\"/>"), false},
        {PrimitiveText("<Unknown><Other/></Unknown>"), true},
        {PrimitiveText("<OrvoPrimitive versionMajor=\"1\"/>"), false},
        {PrimitiveText("<Paths><Path type=\"1\" points=\"2\">0,0,0,1,1,1</Path></Paths>"), false},
        {PrimitiveText("<Paths><Path type=\"3\" points=\"2\">0,0,0,1,1,1,</Path></Paths>"), false},
        {PrimitiveText("<Paths><Path points=\"2\">0,0,0,1,1,1,</Path></Paths>"), false},
        {PrimitiveText("<Paths><Path type=\"1\" points=\"1\">0,0,0,</Path></Paths>"), false},
        {PrimitiveText("<Paths><Path type=\"1\" points=\"4000000000\">0,</Path></Paths>"), false},
        {PrimitiveText(field22 + "29:0,29:0" + fieldEnd), true},
        {PrimitiveText(field22 + "29:0" + fieldEnd), false},
        {PrimitiveText(field22 + "29:0,38:0" + fieldEnd), false},
        {PrimitiveText(field22 + "29:0 ,29:0" + fieldEnd), false},
        {PrimitiveText(field22 + "29:0,29:0:1:2:3" + fieldEnd), false},
        {PrimitiveText("<Connectivity><Custom2DField type=\"3\" width=\"1\" height=\"0\">29:0,29:0" +
                       fieldEnd),
         false},
        {PrimitiveText("<Connectivity><Custom2DField type=\"22\" width=\"60000\" height=\"60000\">29:0" +
                       fieldEnd),
         false},
        {PrimitiveText("<Connectivity><Simple2DField type=\"4\" width=\"1\" height=\"1\"/></Connectivity>"),
         false},
        {PrimitiveText("<Connectivity><Simple2DField type=\"3\" width=\"2\" height=\"2\"/></Connectivity>"),
         true},
        {PrimitiveText("<Connectivity><Axel type=\"22\" length=\"1\"/></Connectivity>"), false},
        {PrimitiveText("<Connectivity><Axel type=\"2\" length=\"1\"/></Connectivity>"), true},
        {PrimitiveText("<Connectivity><Hinge type=\"1\" LimMax=\"2\"/></Connectivity>"), true},
        {PrimitiveText("<Connectivity><Slider type=\"1\" length=\"1\" spring=\"1,2\"/></Connectivity>"),
         false},
        {PrimitiveText("<Connectivity><Ball type=\"999000\" flexAttributes=\"1,2,3,4\"/></Connectivity>"),
         false},
        {PrimitiveText("<Connectivity><Gear type=\"1\" toothCount=\"8\" radius=\"1\"/></Connectivity>"),
         true},
        {PrimitiveText("<Connectivity><Fixed type=\"1\" axes=\"3\"/></Connectivity>"), true},
        {PrimitiveText("<Connectivity><Rail type=\"1\" length=\"2\"/></Connectivity>"), true},
        {PrimitiveText("<Decoration faces=\"2\" subMaterialRedirectLookupTable=\"0,1,2\"/>"), false},
        {PrimitiveText("<Decoration faces=\"70000\"/>"), false},
        {PrimitiveText("<Flex><Bone boneId=\"1024\"/></Flex>"), false},
        {PrimitiveText("<Flex><Bone boneId=\"1023\"/></Flex>"), true},
        {PrimitiveText("<Flex><Bone boneId=\"1\" flexCheckConnection=\"1,2\"/></Flex>"), false},
        {PrimitiveText("<PhysicsAttributes inertiaTensor=\"1,2,3\"/>"), false},
        {PrimitiveText("<PhysicsAttributes mass=\"3\" centerOfMass=\"1,2,3\"/>"), true},
        {PrimitiveText("<Bone boneId=\"1\"/>"), false},
        {PrimitiveText("<Collision><Bounding/></Collision>"), false},
        {PrimitiveText("<CollisionAdd><Tube outerRadius=\"1\"/></CollisionAdd>"), true},
        {PrimitiveText("<Annotations><Annotation aliases=\"3 4\"/></Annotations>"), true},
        {"<OrvoPrimitive versionMajor=\"1\"><Flex>", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Parses(c.text), c.ok) << c.text;
}

TEST(PrimitiveParser, ClaimsOfOneFileAddUp) {
    std::string fields;
    for (int i = 0; i < 4; ++i) fields += "<Simple2DField type=\"3\" width=\"511\" height=\"511\"/>";
    EXPECT_TRUE(Parses(PrimitiveText("<Connectivity>" + fields + "</Connectivity>")));
    fields += "<Simple2DField type=\"3\" width=\"1\" height=\"1\"/>";
    EXPECT_FALSE(Parses(PrimitiveText("<Connectivity>" + fields + "</Connectivity>")));
    EXPECT_FALSE(
        Parses(PrimitiveText("<Connectivity><Simple2DField type=\"3\" width=\"4294967295\" "
                             "height=\"4294967295\"/></Connectivity>")));
}

TEST(PrimitiveParser, TopLevelBoundingAfterBonesOnlyFillsAnEmptyGeometryBox) {
    auto op = RunPrimitive(
        PrimitiveText("<Flex><Bone boneId=\"2\"/></Flex><Bounding><AABB minX=\"-1\" maxX=\"1\"/></Bounding>"
                      "<GeometryBounding><AABB maxY=\"5\"/></GeometryBounding>"));
    ASSERT_TRUE(op->succeeded);
    const Primitive& p = *op->primitive;
    EXPECT_EQ(p.bones[0].bounding.minX, 0.0f);
    EXPECT_EQ(p.geometryBounding.minX, -1.0f);
    EXPECT_EQ(p.geometryBounding.maxY, 5.0f);
}

TEST(PrimitiveParser, ReleasedWithoutRunning) {
    RefPointer<BrickDatabase::LoadXMLOperation> op(new BrickDatabase::LoadXMLOperation(nullptr, 1));
    op->text = AString("<x/>");
    EXPECT_FALSE(op->succeeded);
}

TEST(PrimitiveSkinning, BindPlacementReproducesAndDoubleWeightDoubles) {
    auto op = RunPrimitive(PrimitiveText(
        "<Flex><Bone boneId=\"0\" tx=\"1\"/><Bone boneId=\"1\" angle=\"30\" ty=\"2\"/></Flex>"));
    ASSERT_TRUE(op->succeeded);
    const Primitive& p = *op->primitive;
    BasicArray<Matrix3D> bind;
    bind.PushBack(p.bones[0].transform);
    bind.PushBack(p.bones[1].transform);
    // One vertex weighted (0, 0.5), (1, 0.5); one weighted (0, 1), (1, 1); one
    // naming bone 5, which is skipped.
    std::string bytes = "10GB";
    test::PutU32(bytes, 3);
    test::PutU32(bytes, 0);
    test::PutU32(bytes, 0x06);
    for (int i = 0; i < 9; ++i) test::PutF32(bytes, 1.0f + static_cast<float>(i));
    for (int i = 0; i < 9; ++i) test::PutF32(bytes, i % 3 == 1 ? 1.0f : 0.0f);
    std::string data;
    const float weights[2] = {0.5f, 1.0f};
    for (float w : weights) {
        test::PutU32(data, 2);
        test::PutU32(data, 0);
        test::PutF32(data, w);
        test::PutU32(data, 1);
        test::PutF32(data, w);
    }
    test::PutU32(data, 1);
    test::PutU32(data, 5);
    test::PutF32(data, 1.0f);
    test::PutU32(bytes, static_cast<std::uint32_t>(data.size()));
    bytes += data;
    test::PutU32(bytes, 0);
    test::PutU32(bytes, 20);
    test::PutU32(bytes, 40);
    RefPointer<BrickGeometry> g(new BrickGeometry);
    RefPointer<File> file = test::MakeByteFile(bytes);
    ASSERT_TRUE(g->Read(file));
    Vector3 positions[3];
    Vector3 normals[3];
    SkinGeometry(p, *g, bind, positions, normals);
    EXPECT_TRUE(positions[0].IsEqual(g->positions[0]));
    EXPECT_TRUE(normals[0].IsEqual(g->normals[0]));
    EXPECT_TRUE(positions[1].IsEqual(g->positions[1] * 2.0f));
    EXPECT_TRUE(normals[1].IsEqual(g->normals[1] * 2.0f));
    EXPECT_TRUE(positions[2].IsZero());
}

}  // namespace
}  // namespace Orvo
