#include "BKR/Source/Bricks/brick_matcher.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "BKR/Source/Bricks/brick_database.h"
#include "BKR/Source/Bricks/bricks_testutil.h"
#include "BKR/Source/Scene/brick.h"

namespace Orvo {
namespace {

enum MatcherMaterial : std::uint32_t {
    kWhite = 1,
    kRed = 2,
    kPaleGrey = 3,
    kClearWhite = 4,
    kBlack = 5,
    kUnknown = 999,
};

// A brick of one part per entry; each part's slots hold the given materials,
// and its decorations the given ones from slot 0.
struct PartSpec {
    std::uint32_t design;
    std::initializer_list<std::uint32_t> materials;
    std::initializer_list<std::uint32_t> decorations = {};
};

RefPointer<const AbstractBrick> MatcherBrick(std::uint32_t design, std::initializer_list<PartSpec> parts) {
    RefPointer<Brick> brick(new Brick(design));
    for (const PartSpec& spec : parts) {
        RefPointer<Part> part(new Part(spec.design, static_cast<std::uint32_t>(spec.materials.size()), 0));
        std::uint32_t slot = 0;
        for (std::uint32_t material : spec.materials) part->SetMaterial(slot++, material);
        slot = 0;
        for (std::uint32_t decoration : spec.decorations) part->SetDecoration(slot++, decoration);
        part->SetBrick(brick);
    }
    return brick.Get();
}

RefPointer<const AbstractBrick> Plain(std::uint32_t material, std::uint32_t design = 3001) {
    return MatcherBrick(design, {{design, {material, material}}});
}

class BrickMatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = test::BuildBrickArchive(
            {{"Materials.xml",
              "<Materials>"
              "<Material MatID=\"1\" Red=\"255\" Green=\"255\" Blue=\"255\" Alpha=\"255\"/>"
              "<Material MatID=\"2\" Red=\"255\" Green=\"0\" Blue=\"0\" Alpha=\"255\"/>"
              "<Material MatID=\"3\" Red=\"230\" Green=\"230\" Blue=\"230\" Alpha=\"255\"/>"
              "<Material MatID=\"4\" Red=\"255\" Green=\"255\" Blue=\"255\" Alpha=\"150\"/>"
              "<Material MatID=\"5\" Red=\"0\" Green=\"0\" Blue=\"0\" Alpha=\"255\"/>"
              "</Materials>"}});
        ASSERT_FALSE(root_.IsNull());
        database_ = new BrickDatabase(root_);
        matcher_ = new BrickMatcher(database_);
    }
    void Add(const RefPointer<const AbstractBrick>& brick) { matcher_->AddBrick(brick); }

    RefPointer<Directory> root_;
    RefPointer<BrickDatabase> database_;
    RefPointer<BrickMatcher> matcher_;
};

TEST_F(BrickMatcherTest, EmptySetMatchesNothing) {
    BrickMatcher::BrickArray candidates;
    EXPECT_FALSE(matcher_->MatchBrick(Plain(kWhite), candidates));
    EXPECT_TRUE(candidates.IsEmpty());

    BrickMatcher::BrickArray list;
    list.PushBack(Plain(kWhite));
    list.PushBack(Plain(kRed));
    BasicArray<BrickMatcher::Substitutions> substitutions;
    EXPECT_FALSE(matcher_->MatchBricks(list, substitutions));
    ASSERT_EQ(substitutions.Size(), 2u);
    EXPECT_EQ(substitutions[0].brick, list[0].Get());
    EXPECT_TRUE(substitutions[0].candidates.IsEmpty());
    EXPECT_EQ(substitutions[1].brick, list[1].Get());

    substitutions = BasicArray<BrickMatcher::Substitutions>();
    EXPECT_TRUE(matcher_->MatchBricks({}, substitutions));
    EXPECT_TRUE(substitutions.IsEmpty());
}

TEST_F(BrickMatcherTest, ExactMatchStillListsOtherColoursNearestFirst) {
    RefPointer<const AbstractBrick> black = Plain(kBlack), same = Plain(kWhite), grey = Plain(kPaleGrey);
    Add(black);
    Add(Plain(kWhite, 3002));  // another design: never a candidate
    Add(same);
    Add(grey);
    BrickMatcher::BrickArray candidates;
    EXPECT_TRUE(matcher_->MatchBrick(Plain(kWhite), candidates));
    ASSERT_EQ(candidates.Size(), 2u);
    EXPECT_EQ(candidates[0].Get(), grey.Get());
    EXPECT_EQ(candidates[1].Get(), black.Get());

    // Matched bricks go to the optional list; a reference brick serves many.
    BrickMatcher::BrickArray list, matched;
    list.PushBack(Plain(kWhite));
    list.PushBack(Plain(kWhite));
    BasicArray<BrickMatcher::Substitutions> substitutions;
    EXPECT_TRUE(matcher_->MatchBricks(list, substitutions, &matched));
    EXPECT_TRUE(substitutions.IsEmpty());
    EXPECT_EQ(matched.Size(), 2u);
}

TEST_F(BrickMatcherTest, RankingDecorationsThenTransparencyThenColour) {
    // Same colour, one decoration differs on surface 1.
    RefPointer<const AbstractBrick> decorated = MatcherBrick(3001, {{3001, {kWhite, kWhite}, {0, 55}}});
    RefPointer<const AbstractBrick> black = Plain(kBlack);
    RefPointer<const AbstractBrick> clear = Plain(kClearWhite);  // no colour distance, transparent
    Add(decorated);
    Add(clear);
    Add(black);
    BrickMatcher::BrickArray candidates;
    EXPECT_FALSE(matcher_->MatchBrick(Plain(kWhite), candidates));
    ASSERT_EQ(candidates.Size(), 3u);
    EXPECT_EQ(candidates[0].Get(), black.Get());
    EXPECT_EQ(candidates[1].Get(), clear.Get());
    EXPECT_EQ(candidates[2].Get(), decorated.Get());

    BrickMatcher::BrickDistance distance;
    EXPECT_EQ(matcher_->Compare(*black, *Plain(kWhite), distance), 1u);
    EXPECT_EQ(distance.decorationMismatches, 0u);
    EXPECT_EQ(distance.transparencyMismatches, 0u);
    EXPECT_FLOAT_EQ(distance.colourDistance, 6.0f);  // two slots, each 1 + 1 + 1
    BrickMatcher::BrickDistance other;
    EXPECT_EQ(matcher_->Compare(*Plain(kWhite, 3002), *Plain(kWhite), other), 2u);
    EXPECT_TRUE(other.IsZero());
}

TEST_F(BrickMatcherTest, TiesKeepSetOrder) {
    RefPointer<const AbstractBrick> first = Plain(kRed), second = Plain(kRed), third = Plain(kRed);
    Add(first);
    Add(second);
    Add(third);
    BrickMatcher::BrickArray candidates;
    EXPECT_FALSE(matcher_->MatchBrick(Plain(kWhite), candidates));
    ASSERT_EQ(candidates.Size(), 3u);
    EXPECT_EQ(candidates[0].Get(), first.Get());
    EXPECT_EQ(candidates[1].Get(), second.Get());
    EXPECT_EQ(candidates[2].Get(), third.Get());
}

TEST_F(BrickMatcherTest, WhatCountsAsEqual) {
    struct Case {
        const char* name;
        RefPointer<const AbstractBrick> reference;
        RefPointer<const AbstractBrick> brick;
    };
    const Case cases[] = {
        {"surface 0 decoration is ignored", MatcherBrick(3001, {{3001, {kWhite, kWhite}, {7}}}),
         MatcherBrick(3001, {{3001, {kWhite, kWhite}, {8}}})},
        {"unknown material is opaque white", Plain(kUnknown), Plain(kWhite)},
        {"slot 0 stands for an empty slot", MatcherBrick(3001, {{3001, {kRed, 0}}}), Plain(kRed)},
        {"a part without a partner adds nothing", MatcherBrick(3001, {{3001, {kRed, kRed}}}),
         MatcherBrick(3001, {{3001, {kRed, kRed}}, {4000, {kBlack}}})},
        {"missing reference slots are slot 0 and no decoration", MatcherBrick(3001, {{3001, {kRed}}}),
         MatcherBrick(3001, {{3001, {kRed, kRed, kRed}}})},
    };
    for (const Case& c : cases) {
        RefPointer<BrickMatcher> matcher(new BrickMatcher(database_));
        matcher->AddBrick(c.reference);
        matcher->AddBrick(nullptr);  // ignored
        EXPECT_EQ(matcher->bricks.Size(), 1u);
        BrickMatcher::BrickArray candidates;
        EXPECT_TRUE(matcher->MatchBrick(c.brick, candidates)) << c.name;
        EXPECT_TRUE(candidates.IsEmpty()) << c.name;
    }
}

TEST_F(BrickMatcherTest, MissingReferenceSlotHasNoDecoration) {
    Add(MatcherBrick(3001, {{3001, {kRed}}}));
    BrickMatcher::BrickArray candidates;
    EXPECT_FALSE(matcher_->MatchBrick(MatcherBrick(3001, {{3001, {kRed, kRed}, {0, 9}}}), candidates));
    ASSERT_EQ(candidates.Size(), 1u);
}

TEST(BrickMatcher, WithoutDatabaseEveryMaterialIsWhite) {
    BrickMatcher::BrickArray references;
    references.PushBack(Plain(kRed));
    references.PushBack(nullptr);
    RefPointer<BrickMatcher> matcher(new BrickMatcher(references, nullptr));
    EXPECT_EQ(matcher->bricks.Size(), 1u);
    BrickMatcher::BrickArray candidates;
    EXPECT_TRUE(matcher->MatchBrick(Plain(kBlack), candidates));
    EXPECT_FALSE(matcher->MatchBrick(nullptr, candidates));
}

}  // namespace
}  // namespace Orvo
