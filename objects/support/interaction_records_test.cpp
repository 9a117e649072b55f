#include "objects/support/interaction_records.h"

#include <gtest/gtest.h>

#include <vector>

TEST(InteractionRecords, Defaults) {
    const PreconditionResult result;
    EXPECT_EQ(result.m_preconditionId, -1);
    EXPECT_EQ(result.m_iconId, -1);
    EXPECT_EQ(result.m_type, 0u);
    EXPECT_EQ(result.m_targetCount, 0u);
    EXPECT_EQ(result.m_targetKOT, -1);
    EXPECT_FALSE(result.m_failed);
    EXPECT_TRUE(result.m_failedOverall);

    const InteractionChoice choice;
    EXPECT_EQ(choice.m_type, -1);
    EXPECT_EQ(choice.m_imageId, -1);
    for (float component : choice.m_color) EXPECT_EQ(component, 1.0f);

    const InteractionIconRecord icon;
    EXPECT_EQ(icon.m_offset, 5.0f);
    EXPECT_TRUE(icon.m_clickable);
    EXPECT_EQ(icon.m_iconTemplateWord, -1);
    EXPECT_EQ(icon.m_verticalPosition, 1);
    EXPECT_EQ(icon.m_horizontalPosition, 0);
}

TEST(InteractionRecords, CopyKeepsEveryColourComponent) {
    InteractionChoice choice;
    choice.m_description = u"Talk";
    choice.m_color[3] = 0.25f;
    InteractionChoice copy;
    copy = choice;
    choice.m_description[0] = u'W';
    EXPECT_EQ(copy.m_description, u"Talk");
    EXPECT_EQ(copy.m_color[3], 0.25f);
}

TEST(InteractionRecords, InsertingCopiesOfAnElementOfTheSameArray) {
    std::vector<PreconditionResult> results(2);
    results[0].m_reason = u"too far";
    results[0].m_preconditionId = 8;
    results.shrink_to_fit();
    // The value lives inside the storage that moves.
    results.insert(results.begin() + 1, 3, results[0]);
    ASSERT_EQ(results.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(results[i].m_reason, u"too far");
        EXPECT_EQ(results[i].m_preconditionId, 8);
    }
    EXPECT_EQ(results[4].m_preconditionId, -1);
}
