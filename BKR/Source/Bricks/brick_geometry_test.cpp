#include "BKR/Source/Bricks/brick_geometry.h"

#include <gtest/gtest.h>

#include <string>

#include "BKR/Source/Bricks/bricks_testutil.h"

namespace Orvo {
namespace {

using test::FileBytes;
using test::MakeByteFile;
using test::PutF32;
using test::PutU32;

std::string Header(std::uint32_t v, std::uint32_t i, std::uint32_t flags) {
    std::string out = "10GB";
    PutU32(out, v);
    PutU32(out, i);
    PutU32(out, flags);
    return out;
}

// Two vertices, three indices: positions, normals, texture coordinates and indices.
std::string FixedBlocks(std::uint32_t flags) {
    std::string out = Header(2, 3, flags);
    for (int i = 0; i < 6; ++i) PutF32(out, static_cast<float>(i));
    if ((flags & 0x02) != 0)
        for (int i = 0; i < 6; ++i) PutF32(out, 0.5f * static_cast<float>(i));
    if ((flags & 0x01) != 0)
        for (int i = 0; i < 4; ++i) PutF32(out, 0.25f * static_cast<float>(i));
    PutU32(out, 0);
    PutU32(out, 1);
    PutU32(out, 1);
    return out;
}

// The 0x04 block for two vertices: vertex 0 has one pair, vertex 1 two.
std::string RecordBlock() {
    std::string data;
    PutU32(data, 1);
    PutU32(data, 0);
    PutF32(data, 1.0f);
    PutU32(data, 2);
    PutU32(data, 0);
    PutF32(data, 0.5f);
    PutU32(data, 1);
    PutF32(data, 0.5f);
    std::string out;
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    out += data;
    PutU32(out, 0);
    PutU32(out, 12);
    return out;
}

std::string ExtraBlock() {
    std::string out;
    PutU32(out, 77);
    PutU32(out, 5);
    out += "extra";
    return out;
}

std::string CornerBlocks() {
    std::string out;
    PutU32(out, 2);  // 0x10: two values, then one entry per index
    for (int i = 0; i < 2 + 3; ++i) PutU32(out, 9);
    PutU32(out, 1);  // 0x20: one vector, then one entry per index
    for (int i = 0; i < 3; ++i) PutF32(out, 1.0f);
    for (int i = 0; i < 3; ++i) PutU32(out, 0);
    return out;
}

TEST(BrickGeometry, FlagsZeroFileIsHeaderPositionsAndIndices) {
    const std::string bytes = FixedBlocks(0);
    EXPECT_EQ(bytes.size(), 16u + 12u * 2u + 4u * 3u);
    RefPointer<BrickGeometry> g(new BrickGeometry);
    RefPointer<File> file = MakeByteFile(bytes);
    ASSERT_TRUE(g->Read(file));
    EXPECT_EQ(g->vertexCount, 2u);
    EXPECT_EQ(g->indexCount, 3u);
    EXPECT_EQ(g->normals, nullptr);
    EXPECT_EQ(g->textureCoordinates, nullptr);
    EXPECT_EQ(g->positions[1].z, 5.0f);
    RefPointer<File> out = MakeByteFile("");
    ASSERT_TRUE(g->Write(out));
    EXPECT_EQ(FileBytes(out), bytes);
}

TEST(BrickGeometry, CornerBlocksAreSkippedAndRecordsAndExtraRewrittenByteForByte) {
    const std::string read = FixedBlocks(0x3F | 0xC0) + CornerBlocks() + RecordBlock() + ExtraBlock();
    RefPointer<BrickGeometry> g(new BrickGeometry);
    RefPointer<File> file = MakeByteFile(read);
    ASSERT_TRUE(g->Read(file));
    EXPECT_EQ(g->cornerValues, nullptr);
    EXPECT_EQ(g->cornerVectors, nullptr);
    EXPECT_EQ(g->extraValue, 77u);
    ASSERT_EQ(g->GetWeightCount(1), 2u);
    std::uint32_t bone = 0;
    float weight = 0;
    g->GetWeight(1, 1, bone, weight);
    EXPECT_EQ(bone, 1u);
    EXPECT_EQ(weight, 0.5f);
    RefPointer<File> out = MakeByteFile("");
    ASSERT_TRUE(g->Write(out));
    EXPECT_EQ(FileBytes(out), FixedBlocks(0x0F) + RecordBlock() + ExtraBlock());
}

TEST(BrickGeometry, EmptyMeshReads) {
    RefPointer<BrickGeometry> g(new BrickGeometry);
    RefPointer<File> file = MakeByteFile(Header(0, 0, 0));
    EXPECT_TRUE(g->Read(file));
    EXPECT_EQ(g->vertexCount, 0u);
}

TEST(BrickGeometry, EveryPrefixIsRefused) {
    const std::string full = FixedBlocks(0x3F) + CornerBlocks() + RecordBlock() + ExtraBlock();
    for (std::size_t n = 0; n < full.size(); ++n) {
        RefPointer<BrickGeometry> g(new BrickGeometry);
        RefPointer<File> file = MakeByteFile(full.substr(0, n));
        EXPECT_FALSE(g->Read(file)) << n;
    }
}

TEST(BrickGeometry, BodyWithoutItsArraysIsRefused) {
    RefPointer<BrickGeometry> g(new BrickGeometry);
    RefPointer<File> file = MakeByteFile(FixedBlocks(0x02).substr(16));
    EXPECT_FALSE(g->ReadBody(file, 0x02));
    ASSERT_TRUE(g->Allocate(2, 3, 0));
    EXPECT_FALSE(g->ReadBody(file, 0x02));
}

TEST(BrickGeometry, DamagedFilesAreRefused) {
    std::string badIndex = FixedBlocks(0);
    badIndex[badIndex.size() - 4] = 2;  // index 2 of two vertices
    std::string badOffset = FixedBlocks(0x04) + RecordBlock();
    badOffset[badOffset.size() - 4] = 24;  // the record would start at S
    std::string badPairs = FixedBlocks(0x04) + RecordBlock();
    badPairs[16 + 24 + 12 + 4 + 12] = 3;  // vertex 1 claims three pairs
    std::string bigExtra = FixedBlocks(0x08);
    PutU32(bigExtra, 0);
    PutU32(bigExtra, 0xFFFFFFFF);
    const std::string cases[] = {
        "10G",
        "XXGB" + FixedBlocks(0).substr(4),
        Header(0xFFFFFFFF, 0xFFFFFFFF, 0x03),  // counts a 16-byte file cannot hold
        Header(0x10000000, 0, 0),
        badIndex,
        badOffset,
        badPairs,
        bigExtra,
    };
    for (const std::string& bytes : cases) {
        RefPointer<BrickGeometry> g(new BrickGeometry);
        RefPointer<File> file = MakeByteFile(bytes);
        EXPECT_FALSE(g->Read(file)) << bytes.size();
    }
}

}  // namespace
}  // namespace Orvo
