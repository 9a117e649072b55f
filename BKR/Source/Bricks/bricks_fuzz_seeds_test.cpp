// The committed fuzz seeds of the geometry reader and the primitive parser
// are files our own writers make. ZAT_WRITE_FUZZ_SEEDS=1 rewrites them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BKR/Source/Bricks/brick_geometry.h"
#include "BKR/Source/Bricks/bricks_testutil.h"
#include "BKR/Source/Bricks/geometry_sections_testutil.h"
#include "BKR/Source/Bricks/load_xml_operation.h"
#include "BKR/Source/Bricks/model_saver_kbml5.h"
#include "BKR/Source/Foundation/encodings.h"
#include "BKR/Source/Foundation/foundation_testutil.h"

namespace Orvo {
namespace {

void CompareSeed(const char* folderName, const char* fileName, const std::string& bytes) {
    test::ExpectCommittedSeed(std::filesystem::path(ZAT_SOURCE_DIR) / "BKR/Source/Bricks" / folderName,
                              fileName, bytes);
}

// A geometry with every block the writer knows.
std::string WrittenGeometry(bool full) {
    RefPointer<BrickGeometry> g(new BrickGeometry);
    const std::uint32_t flags = full ? BrickGeometry::kNormals | BrickGeometry::kTextureCoordinates : 0;
    EXPECT_TRUE(g->Allocate(3, 3, flags));
    for (std::uint32_t i = 0; i < 3; ++i) {
        g->positions[i] = Vector3(static_cast<float>(i), 1.0f, 0.0f);
        g->indices[i] = i;
    }
    if (full) {
        std::string records;
        for (std::uint32_t i = 0; i < 3; ++i) {
            test::PutU32(records, 1);
            test::PutU32(records, i % 2);
            test::PutF32(records, 1.0f);
        }
        g->vertexRecordDataSize = static_cast<std::uint32_t>(records.size());
        g->vertexRecordData.reset(new std::uint8_t[records.size()]);
        std::copy(records.begin(), records.end(), g->vertexRecordData.get());
        g->vertexRecords.reset(new const std::uint8_t*[3]);
        for (std::uint32_t i = 0; i < 3; ++i) g->vertexRecords[i] = g->vertexRecordData.get() + 12 * i;
        g->extraValue = 5;
        g->extraDataSize = 4;
        g->extraData.reset(new std::uint8_t[4]{1, 2, 3, 4});
        g->cornerValueCount = 1;
        g->cornerValues.reset(new std::uint32_t[1]{9});
        g->cornerValueRefs.reset(new std::uint32_t[3]{0, 0, 0});
    }
    RefPointer<File> out = test::MakeByteFile("");
    EXPECT_TRUE(g->Write(out));
    return test::FileBytes(out);
}

TEST(BricksFuzzSeeds, GeometrySeedsMatchTheWriter) {
    CompareSeed("bkr_geometry_fuzz_corpus", "plain.g", WrittenGeometry(false));
    CompareSeed("bkr_geometry_fuzz_corpus", "full.g", WrittenGeometry(true));
}

TEST(BricksFuzzSeeds, PrimitiveSeedsParse) {
    const std::string seeds[][2] = {
        {"fields.xml", test::PrimitiveText(
                           "<Bounding><AABB minX=\"-1\" maxX=\"1\"/></Bounding>\n"
                           "<Collision><Box sX=\"1\" sY=\"1\" sZ=\"1\" angle=\"90\" ax=\"1\"/><Tube "
                           "outerRadius=\"1\"/></Collision>\n"
                           "<Connectivity>\n"
                           "<Simple2DField type=\"3\" width=\"2\" height=\"2\" tag=\"top\"/>\n"
                           "<Custom2DField type=\"23\" width=\"1\" "
                           "height=\"1\">29:0,30:2:4:1,\n0:4,36:1:16</Custom2DField>\n"
                           "<Hinge type=\"1\" LimMin=\"-1\" LimMax=\"1\"/><Axel type=\"2\" length=\"3\"/>\n"
                           "<Slider type=\"1\" length=\"2\" spring=\"1,2,3\"/><Ball type=\"999000\" "
                           "flexAttributes=\"90,-90,45,0.5,1\"/>\n"
                           "<Fixed type=\"20\" axes=\"1\"/><Rail type=\"1\" length=\"4\"/><Gear type=\"1\" "
                           "toothCount=\"8\"/>\n"
                           "</Connectivity>\n"
                           "<Decoration faces=\"3\" subMaterialRedirectLookupTable=\"2,0\"/>\n"
                           "<Paths><Path type=\"1\" points=\"2\">0,0,0,1,1,1,</Path></Paths>\n"
                           "<DefaultOrientation angle=\"45\" ay=\"1\"/><DefaultCamera lat=\"1\" lon=\"2\"/>\n"
                           "<Annotations><Annotation aliases=\"5 6\"/></Annotations>")},
        {"bones.xml",
         test::PrimitiveText(
             "<Flex><Bone boneId=\"2\" flexCheckConnection=\"1,2,3\" tx=\"1\">\n"
             "<Connectivity><Ball type=\"1\"/></Connectivity>\n"
             "<PhysicsAttributes inertiaTensor=\"1,0,0,0,1,0,0,0,1\" centerOfMass=\"0,1,0\" mass=\"2\"/>\n"
             "</Bone></Flex>")},
    };
    for (const auto& seed : seeds) {
        RefPointer<BrickDatabase::LoadXMLOperation> op(new BrickDatabase::LoadXMLOperation(nullptr, 1));
        op->text = AString(seed[1].c_str(), static_cast<std::uint32_t>(seed[1].size()));
        op->Execute();
        EXPECT_TRUE(op->succeeded) << seed[0];
        CompareSeed("bkr_primitive_fuzz_corpus", seed[0].c_str(), seed[1]);
    }
}

// A model with a record of every kind the KBML 5 writer knows.
std::string WrittenKBML5(bool full) {
    using S2 = StorageScene2;
    RefPointer<S2> scene(new S2);
    if (full) {
        scene->name = u"seed";
        RefPointer<S2::Camera> camera(new S2::Camera);
        camera->distance = 10.0f;
        scene->cameras.PushBack(camera);
        scene->camera = camera;
        RefPointer<S2::Brick> brick(new S2::Brick(100));
        RefPointer<S2::Part> part(new S2::Part(200));
        part->materials.PushBack(21);
        part->decoration.PushBack(0);
        part->decoration.PushBack(5);
        part->brick = brick.Get();
        part->behaviors.PushBack({u"b", {}});
        part->behaviors[0].attributes.PushBack({u"k", u"v"});
        RefPointer<S2::Bone> bone(new S2::Bone);
        bone->part = part.Get();
        part->bones.PushBack(bone);
        brick->parts.PushBack(part);
        scene->bricks.PushBack(brick);
        RefPointer<S2::Rigid> rigid(new S2::Rigid);
        rigid->bones.PushBack(bone);
        scene->rigidSystems.Resize(1);
        scene->rigidSystems[0].rigids.PushBack(rigid);
        S2::Joint joint;
        joint.rigid1 = rigid;
        scene->rigidSystems[0].joints.PushBack(joint);
        RefPointer<S2::Group> group(new S2::Group);
        group->partRefs.PushBack(part);
        scene->groupSystems.Resize(1);
        scene->groupSystems[0].groups.PushBack(group);
        RefPointer<S2::BIStep> step(new S2::BIStep);
        step->events.PushBack(RefPointer<S2::BIEvent>(new S2::BIPart(part)));
        scene->buildingInstructions.Resize(1);
        scene->buildingInstructions[0].events.PushBack(RefPointer<S2::BIEvent>(new S2::BICamera(camera)));
        scene->buildingInstructions[0].events.PushBack(RefPointer<S2::BIEvent>(step.Get()));
        S2::Meta meta;
        meta.name = u"BrickSet";
        meta.attributes.PushBack({u"version", u"68"});
        scene->meta.PushBack(meta);
    }
    RefPointer<ModelSaverKBML5> saver(new ModelSaverKBML5);
    saver->BuildText(*scene);
    const AString bytes = ToUTF8(saver->text);
    return std::string(bytes.CStr(), bytes.Length());
}

TEST(BricksFuzzSeeds, KBML5SeedsMatchTheWriter) {
    CompareSeed("bkr_kbml5_fuzz_corpus", "empty.kbml", WrittenKBML5(false));
    CompareSeed("bkr_kbml5_fuzz_corpus", "full.kbml", WrittenKBML5(true));
}

// A geometry-accumulation seed: flag byte, section count, three field
// answers, then the records.
std::string AccumSeed(std::uint8_t flags, const std::vector<test::SectionSpec>& sections) {
    std::string out(1, static_cast<char>(flags));
    test::PutU32(out, static_cast<std::uint32_t>(sections.size()));
    out += std::string{2, 1, 0};
    return out + test::WriteSectionRecords(sections);
}

TEST(BricksFuzzSeeds, GeometryAccumSeedsMatchTheWriter) {
    test::SectionSpec whole;
    whole.vertexCount = 8;
    whole.indexCount = 8;
    test::SectionSpec covered = whole;
    covered.firstVertex = covered.firstIndex = 8;
    covered.groups = {{{0, 1}, {1, 2}}, {}, {{2, 1}}};
    covered.hasReduced = true;
    covered.reduced.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    covered.reduced.normals = covered.reduced.positions;
    covered.reduced.indices = {0, 1, 2};
    CompareSeed("bkr_geometry_accum_fuzz_corpus", "stretch.bin", AccumSeed(0x01, {whole}));
    CompareSeed("bkr_geometry_accum_fuzz_corpus", "groups.bin", AccumSeed(0x01, {whole, covered}));
    CompareSeed("bkr_geometry_accum_fuzz_corpus", "whole.bin", AccumSeed(0x01 | 0x08, {covered}));
}

}  // namespace
}  // namespace Orvo
