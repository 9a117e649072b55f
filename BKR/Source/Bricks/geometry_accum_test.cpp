#include "BKR/Source/Bricks/geometry_accum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BKR/Source/Bricks/geometry_sections_testutil.h"
#include "BKR/Source/Foundation/foundation_testutil.h"
#include "BKR/Source/Foundation/trace.h"
#include "BKR/Source/Scene/scene_testutil.h"

namespace Orvo {
namespace {

using test::CoverageEntrySpec;
using test::SectionSpec;

constexpr std::uint32_t kDesign = 3001;
constexpr std::uint32_t kMeshVertices = 200;
// Fields of the test primitive, by the visibility they answer.
constexpr std::uint32_t kCoveredField = 0;
constexpr std::uint32_t kPartlyField = 1;
constexpr std::uint32_t kVisibleField = 2;

SectionSpec Stretch(std::uint32_t first, std::uint32_t count,
                    std::vector<std::vector<CoverageEntrySpec>> groups = {}) {
    SectionSpec s;
    s.firstVertex = first;
    s.vertexCount = count;
    s.firstIndex = first;
    s.indexCount = count;
    s.groups = std::move(groups);
    return s;
}

// A reduced block of three vertices and one triangle.
test::ReducedBlockSpec SmallBlock() {
    test::ReducedBlockSpec block;
    block.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    block.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    block.indices = {0, 1, 2};
    return block;
}

class GeometryAccumTest : public ::testing::Test {
protected:
    void SetUp() override {
        TraceHook::Instance()->SetFlags(kTraceMemory);
        TraceHook::Instance()->ClearMemoryText();
        for (std::uint32_t i = 0; i < kMeshVertices; ++i) {
            positions_.push_back(Vector3(static_cast<float>(i), 0, 0));
            normals_.push_back(Vector3(0, 1, 0));
            indices_.push_back(i);
        }
    }
    void TearDown() override {
        TraceHook::Instance()->SetFlags(1);
        TraceHook::Instance()->ClearMemoryText();
    }

    // The element of a fresh brick whose primitive has `faces` decoration
    // faces; its part's slots hold materials 21, 22, ... and decoration 50 + i
    // on surface i.
    PrimitiveElement* MakeElement(std::uint32_t faces) {
        primitive_ =
            test::MakePrimitive(kDesign, faces,
                                {new test::ScriptedVisibilityField(0), new test::ScriptedVisibilityField(1),
                                 new test::ScriptedVisibilityField(2)});
        brick_ = test::MakeBrick(primitive_, Matrix3D(), {21, 22, 23});
        Part* part = brick_->parts[0];
        for (std::uint32_t i = 0; i < 3; ++i) part->SetDecoration(i, 50 + i);
        return test::ElementOf(brick_);
    }
    GeometryAccum::ImportGeometry Mesh(const std::vector<SectionSpec>& sections) {
        GeometryAccum::ImportGeometry g;
        g.positions = positions_.data();
        g.normals = normals_.data();
        g.vertexCount = kMeshVertices;
        g.indices = indices_.data();
        g.indexCount = kMeshVertices;
        if (!sections.empty()) {
            blocks_.emplace_back(new test::AlignedBytes(test::WriteSectionRecords(sections)));
            g.sectionData = blocks_.back()->Data();
            g.sectionDataSize = blocks_.back()->size;
            g.sectionCount = static_cast<std::uint32_t>(sections.size());
        }
        return g;
    }
    void Import(std::initializer_list<GeometryAccum::ImportGeometry> faces) {
        GeometryAccum::ImportPrimitive entry;
        entry.primitive = primitive_;
        for (const GeometryAccum::ImportGeometry& g : faces) entry.geometries.PushBack(g);
        imports_[kDesign] = entry;
    }
    std::string TraceText() {
        const std::u16string units = test::Units(TraceHook::Instance()->MemoryText());
        return std::string(units.begin(), units.end());
    }

    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<std::uint32_t> indices_;
    std::vector<std::unique_ptr<test::AlignedBytes>> blocks_;
    RefPointer<Primitive> primitive_;
    RefPointer<Brick> brick_;
    GeometryAccum::ImportMap imports_;
    GeometryAccum accum_;
};

TEST_F(GeometryAccumTest, HiddenOrUnknownElementsAddNoEntry) {
    PrimitiveElement* element = MakeElement(0);
    Import({Mesh({})});
    element->SetHidden(true);
    accum_.AccumulateElement(imports_, element, 15, Matrix3D());
    EXPECT_TRUE(accum_.byMaterial.empty());

    element->SetHidden(false);
    GeometryAccum::ImportMap none;
    accum_.AccumulateElement(none, element, 15, Matrix3D());
    EXPECT_TRUE(accum_.byMaterial.empty());
    EXPECT_TRUE(none.empty());
}

TEST_F(GeometryAccumTest, WholeGeometryPatchNeedsBitTwo) {
    PrimitiveElement* element = MakeElement(0);
    Import({Mesh({})});
    Matrix3D moved;
    moved.SetTranslationMatrix(1, 2, 3);
    accum_.AccumulateElement(imports_, element, 0x01, moved);
    ASSERT_EQ(accum_.byMaterial.size(), 1u);
    EXPECT_TRUE(accum_.byMaterial[21].patches.IsEmpty());

    accum_.AccumulateElement(imports_, element, 15, moved);
    const GeometryAccum::AccumulatedPatch& entry = accum_.byMaterial[21];
    ASSERT_EQ(entry.patches.Size(), 1u);
    EXPECT_EQ(entry.vertexTotal, kMeshVertices);
    EXPECT_EQ(entry.indexTotal, kMeshVertices);
    const GeometryAccum::Patch& patch = entry.patches[0];
    EXPECT_EQ(patch.sectionFlags, 0x02u);
    EXPECT_EQ(patch.faceIndex, 0u);
    EXPECT_EQ(patch.element, element);
    EXPECT_EQ(patch.positions, positions_.data());
    EXPECT_TRUE(patch.transform.IsEqual(moved));
}

TEST_F(GeometryAccumTest, FacesMaterialsAndDecorations) {
    // Without decoration faces only face 0 counts and decorations stay out.
    PrimitiveElement* element = MakeElement(0);
    Import({Mesh({Stretch(0, 10)}), Mesh({Stretch(10, 10)})});
    accum_.AccumulateElement(imports_, element, 15, Matrix3D());
    EXPECT_EQ(accum_.byMaterial.size(), 1u);
    EXPECT_EQ(accum_.byMaterial[21].vertexTotal, 10u);
    EXPECT_TRUE(accum_.byDecoration.empty());

    // Two faces: face 1 goes to material 22 and decoration 51 as well; face
    // 0's decoration is never used.
    GeometryAccum second;
    element = MakeElement(2);
    Import({Mesh({Stretch(0, 10)}), Mesh({Stretch(10, 20)})});
    second.AccumulateElement(imports_, element, 15, Matrix3D());
    ASSERT_EQ(second.byMaterial.size(), 2u);
    EXPECT_EQ(second.byMaterial[22].patches[0].faceIndex, 1u);
    ASSERT_EQ(second.byDecoration.size(), 1u);
    EXPECT_EQ(second.byDecoration[51].vertexTotal, 20u);
    EXPECT_EQ(second.byDecoration[51].patches.Size(), 1u);
}

TEST_F(GeometryAccumTest, MaskedOutFaceLeavesAnEmptyEntry) {
    PrimitiveElement* element = MakeElement(0);
    SectionSpec section = Stretch(0, 10);
    section.flags = 0x04;
    Import({Mesh({section})});
    accum_.AccumulateElement(imports_, element, 0x03, Matrix3D());
    ASSERT_EQ(accum_.byMaterial.size(), 1u);
    EXPECT_EQ(accum_.byMaterial[21].vertexTotal, 0u);
    EXPECT_TRUE(accum_.byMaterial[21].patches.IsEmpty());
}

TEST_F(GeometryAccumTest, VisibilityChoosesStretchReducedBlockOrNothing) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t>
            groupAnswers;  // one single-entry group per answer; ~0u: a group without entries
        std::uint32_t mask;
        int expected;  // -1 nothing, 0 the stretch, 1 the reduced block
    };
    const std::uint32_t empty = ~0u;
    const Case cases[] = {
        {"no groups: visible", {}, 15, 0},
        {"2, 1, 2: reduced", {kVisibleField, kPartlyField, kVisibleField}, 15, 1},
        {"2, 0: dropped", {kVisibleField, kCoveredField}, 15, -1},
        {"a group without entries hides", {empty}, 15, -1},
        {"bit 31 takes it whole", {kCoveredField, kPartlyField}, 15u | (1u << 31), 0},
    };
    for (const Case& c : cases) {
        PrimitiveElement* element = MakeElement(0);
        SectionSpec section = Stretch(100, 10);
        for (std::uint32_t answer : c.groupAnswers) {
            if (answer == empty)
                section.groups.push_back({});
            else
                section.groups.push_back({{answer, 2}});
        }
        section.hasReduced = true;
        section.reduced = SmallBlock();
        Import({Mesh({section})});
        GeometryAccum accum;
        accum.AccumulateElement(imports_, element, c.mask, Matrix3D());
        const GeometryAccum::AccumulatedPatch& entry = accum.byMaterial[21];
        if (c.expected < 0) {
            EXPECT_TRUE(entry.patches.IsEmpty()) << c.name;
            continue;
        }
        ASSERT_EQ(entry.patches.Size(), 1u) << c.name;
        const GeometryAccum::Patch& patch = entry.patches[0];
        if (c.expected == 0) {
            EXPECT_EQ(patch.vertexCount, 10u) << c.name;
            EXPECT_EQ(patch.firstVertex, 100u) << c.name;
            EXPECT_EQ(patch.positions, positions_.data() + 100) << c.name;
            EXPECT_EQ(patch.indices, indices_.data() + 100) << c.name;
        } else {
            EXPECT_EQ(patch.vertexCount, 3u) << c.name;
            EXPECT_EQ(patch.indexCount, 3u) << c.name;
            EXPECT_EQ(patch.firstVertex, 0u) << c.name;
            EXPECT_TRUE(patch.positions[1].IsEqual(Vector3(1, 0, 0))) << c.name;
            EXPECT_TRUE(patch.normals[2].IsEqual(Vector3(0, 0, 1))) << c.name;
            EXPECT_EQ(patch.indices[2], 2u) << c.name;
        }
    }
}

TEST_F(GeometryAccumTest, BitThirtyGoesToTheVisibilityQuery) {
    PrimitiveElement* element = MakeElement(0);
    Import({Mesh({Stretch(0, 10, {{{kVisibleField, 1}}})})});
    accum_.AccumulateElement(imports_, element, 15u | (1u << 30), Matrix3D());
    const auto* field = static_cast<const test::ScriptedVisibilityField*>(element->connectionFields[2].Get());
    EXPECT_EQ(field->queries, 1u);
    EXPECT_TRUE(field->lastFirstTestOnly);
}

TEST_F(GeometryAccumTest, EmitRebasesIndicesAndTransforms) {
    PrimitiveElement* element = MakeElement(0);
    Import({Mesh({Stretch(100, 4), Stretch(10, 2)})});
    Matrix3D moved;
    moved.SetTranslationMatrix(0, 5, 0);
    accum_.AccumulateElement(imports_, element, 15, moved);
    const GeometryAccum::AccumulatedPatch& entry = accum_.byMaterial[21];
    ASSERT_EQ(entry.patches.Size(), 2u);

    std::vector<Vector3> positions(entry.vertexTotal), normals(entry.vertexTotal);
    std::vector<std::uint32_t> indices(entry.indexTotal);
    GeometryAccum::BatchCursor cursor;
    cursor.positions = positions.data();
    cursor.normals = normals.data();
    cursor.indices = indices.data();
    for (const GeometryAccum::Patch& patch : entry.patches) patch.Emit(cursor, 0);
    EXPECT_EQ(indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(positions[0].IsEqual(Vector3(100, 5, 0)));
    EXPECT_TRUE(positions[5].IsEqual(Vector3(11, 5, 0)));
    EXPECT_TRUE(normals[4].IsEqual(Vector3(0, 1, 0)));  // a direction: no translation
    EXPECT_EQ(cursor.vertexBase, 6u);
    EXPECT_EQ(cursor.positions, positions.data() + 6);
    EXPECT_EQ(cursor.indices, indices.data() + 6);

    // Without a normal pointer only positions and indices are written.
    GeometryAccum::BatchCursor bare;
    std::vector<Vector3> morePositions(4);
    std::vector<std::uint32_t> moreIndices(4);
    bare.positions = morePositions.data();
    bare.indices = moreIndices.data();
    entry.patches[0].Emit(bare, 0);
    EXPECT_EQ(bare.normals, nullptr);
    EXPECT_EQ(moreIndices[3], 3u);
}

TEST_F(GeometryAccumTest, EmitFillsMissingStreamsWithZeros) {
    PrimitiveElement* element = MakeElement(0);
    GeometryAccum::ImportGeometry mesh = Mesh({Stretch(0, 3)});
    mesh.normals = nullptr;
    Import({mesh});
    accum_.AccumulateElement(imports_, element, 15, Matrix3D());
    const GeometryAccum::Patch& patch = accum_.byMaterial[21].patches[0];
    std::vector<Vector3> positions(3), normals(3, Vector3(7, 7, 7));
    std::vector<Vector2> uv(3, Vector2(7, 7));
    std::vector<std::uint32_t> indices(3);
    GeometryAccum::BatchCursor cursor;
    cursor.positions = positions.data();
    cursor.normals = normals.data();
    cursor.textureCoordinates = uv.data();
    cursor.indices = indices.data();
    patch.Emit(cursor, 0);
    EXPECT_TRUE(normals[2].IsZero());
    EXPECT_EQ(uv[1].x, 0.0f);
    EXPECT_EQ(cursor.normals, normals.data() + 3);
    EXPECT_EQ(cursor.textureCoordinates, uv.data() + 3);
}

TEST_F(GeometryAccumTest, CornerTablesGoIntoABatchOnce) {
    PrimitiveElement* element = MakeElement(0);
    const std::uint32_t values[2] = {70, 71};
    const Vector3 vectors[1] = {Vector3(0, 0, 1)};
    std::vector<std::uint32_t> valueRefs(kMeshVertices, 1), vectorRefs(kMeshVertices, 0);
    GeometryAccum::ImportGeometry mesh = Mesh({Stretch(0, 2), Stretch(2, 2)});
    mesh.cornerValues = values;
    mesh.cornerValueCount = 2;
    mesh.cornerValueAdvance = 2;
    mesh.cornerVectors = vectors;
    mesh.cornerVectorCount = 1;
    mesh.cornerValueRefs = valueRefs.data();
    mesh.cornerVectorRefs = vectorRefs.data();
    Import({mesh});
    accum_.AccumulateElement(imports_, element, 15, Matrix3D());
    const GeometryAccum::AccumulatedPatch& entry = accum_.byMaterial[21];
    ASSERT_EQ(entry.patches.Size(), 2u);

    std::vector<Vector3> positions(4), cornerVectors(4);
    std::vector<std::uint32_t> indices(4), cornerValues(4, 0), valueOut(4), vectorOut(4);
    const auto cursorFor = [&]() {
        GeometryAccum::BatchCursor cursor;
        cursor.positions = positions.data();
        cursor.indices = indices.data();
        cursor.cornerValues = cornerValues.data();
        cursor.cornerVectors = cornerVectors.data();
        cursor.cornerValueRefs = valueOut.data();
        cursor.cornerVectorRefs = vectorOut.data();
        return cursor;
    };
    // Batch 0 on a geometry never emitted: no tables appended.
    GeometryAccum::BatchCursor first = cursorFor();
    for (const GeometryAccum::Patch& patch : entry.patches) patch.Emit(first, 0);
    EXPECT_EQ(first.cornerValueCount, 0u);
    EXPECT_EQ(first.cornerVectorCount, 0u);
    EXPECT_EQ(valueOut[3], 1u);

    // Batch 1: the tables go in once, however many patches follow.
    GeometryAccum::BatchCursor second = cursorFor();
    second.cornerValueCount = 5;
    for (const GeometryAccum::Patch& patch : entry.patches) patch.Emit(second, 1);
    EXPECT_EQ(second.cornerValueCount, 7u);
    EXPECT_EQ(second.cornerVectorCount, 1u);
    EXPECT_EQ(cornerValues[0], 70u);
    EXPECT_EQ(cornerValues[1], 71u);
    EXPECT_EQ(valueOut[0], 6u);  // base 5 + reference 1
    EXPECT_EQ(valueOut[3], 6u);
    EXPECT_EQ(vectorOut[2], 0u);
    EXPECT_EQ(imports_[kDesign].geometries[0].lastBatch, 1u);
}

TEST_F(GeometryAccumTest, BadSectionBlocksAddNothing) {
    struct Case {
        const char* name;
        std::vector<SectionSpec> sections;
        std::uint32_t cut = 0;  // bytes taken off the block's end
    };
    SectionSpec belowStretch = Stretch(100, 4);
    belowStretch.firstIndex = 0;  // indices 0..3 lie below the stretch's first vertex
    SectionSpec pastVertices = Stretch(198, 4);
    SectionSpec badReduced = Stretch(0, 4);
    badReduced.hasReduced = true;
    badReduced.reduced = SmallBlock();
    badReduced.reduced.indices = {0, 1, 3};
    const Case cases[] = {
        {"index below its stretch", {belowStretch}},
        {"stretch past the vertices", {pastVertices}},
        {"reduced index past its block", {badReduced}},
        {"record past the block", {Stretch(0, 4, {{{kVisibleField, 2}}})}, 4},
    };
    for (const Case& c : cases) {
        TraceHook::Instance()->ClearMemoryText();
        PrimitiveElement* element = MakeElement(0);
        GeometryAccum::ImportGeometry mesh = Mesh(c.sections);
        mesh.sectionDataSize -= c.cut;
        Import({mesh});
        GeometryAccum accum;
        accum.AccumulateElement(imports_, element, 15, Matrix3D());
        accum.AccumulateElement(imports_, element, 15, Matrix3D());
        ASSERT_EQ(accum.byMaterial.size(), 1u) << c.name;
        EXPECT_TRUE(accum.byMaterial[21].patches.IsEmpty()) << c.name;
        EXPECT_EQ(imports_[kDesign].geometries[0].sectionCheck, 2u) << c.name;
        const std::string trace = TraceText();
        EXPECT_NE(trace.find("Bad section records"), std::string::npos) << c.name;
        // Checked once: the second element adds no second line.
        EXPECT_EQ(trace.find("Bad section records"), trace.rfind("Bad section records")) << c.name;
    }
}

TEST_F(GeometryAccumTest, SoundBlockWithFieldsTheElementLacks) {
    PrimitiveElement* element = MakeElement(0);
    Import({Mesh({Stretch(0, 4, {{{kVisibleField, 1}}})})});
    RefPointer<Primitive> bare = test::MakePrimitive(kDesign);
    RefPointer<Brick> other = test::MakeBrick(bare, Matrix3D(), {21});
    accum_.AccumulateElement(imports_, test::ElementOf(other), 15, Matrix3D());
    EXPECT_TRUE(accum_.byMaterial[21].patches.IsEmpty());
    EXPECT_NE(TraceText().find("a connection field the element lacks"), std::string::npos);
    accum_.AccumulateElement(imports_, element, 15, Matrix3D());
    EXPECT_EQ(accum_.byMaterial[21].patches.Size(), 1u);
}

}  // namespace
}  // namespace Orvo
