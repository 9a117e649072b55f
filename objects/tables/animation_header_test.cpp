// The name list of an animation header text.
#include "objects/tables/animation_header.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

TEST(AnimationHeader, EntriesAfterTheBraceLineUntilAnotherLine) {
    AnimationHeader header;
    ASSERT_TRUE(
        header.ParseAnimationHeader("enum Anims\r\n  skipped = 4\r\n    {\r\n    idle = 1\r\n\r\n\twalk = "
                                    "2,\r\n    run =\t-3\r\n    }\r\n"
                                    "    late = 9\r\n"));
    ASSERT_NE(header.m_names, nullptr);
    EXPECT_EQ(*header.m_names, (std::map<std::string, std::int32_t>{{"idle", 1}, {"run", -3}, {"walk", 2}}));
    Names names;
    header.ListAnimationHeaderNames(names);
    EXPECT_EQ(names, (Names{"idle", "run", "walk"}));
}

TEST(AnimationHeader, WithoutTheBraceLineNothingIsAdded) {
    AnimationHeader header;
    EXPECT_TRUE(header.ParseAnimationHeader("idle = 1\r\n  {\r\nwalk = 2"));
    ASSERT_NE(header.m_names, nullptr);
    EXPECT_TRUE(header.m_names->empty());
    // Lines end at "\r\n" only: a lone "\n" keeps the brace line from matching.
    EXPECT_TRUE(header.ParseAnimationHeader("    {\nidle = 1\r\n"));
    EXPECT_TRUE(header.m_names->empty());
}

TEST(AnimationHeader, EntryLines) {
    struct Case {
        std::string line;
        bool ok;
        const char* name;
        std::int32_t number;
    };
    const Case cases[] = {
        {" idle = 1", true, "idle", 1},
        {"idle=1", false, "", 0},  // the name takes the "=" too
        {"idle =1 trailing", true, "idle", 1},
        {"idle = x", false, "", 0},
        {"idle", false, "", 0},
        {"   ", false, "", 0},
        {"big = 99999999999", true, "big", 2147483647},
        {std::string(1023, 'n') + " = 5", true, "", 5},
        {std::string(1024, 'n') + " = 5", false, "", 0},
        {std::string("nu\0l = 5", 8), false, "", 0},
    };
    for (const Case& c : cases) {
        std::string name = "unchanged";
        std::int32_t number = -7;
        EXPECT_EQ(ParseAnimationHeaderEntry(c.line, name, number), c.ok) << c.line.substr(0, 20);
        if (!c.ok) {
            EXPECT_EQ(name, "unchanged");
            continue;
        }
        EXPECT_EQ(number, c.number);
        if (*c.name != '\0') EXPECT_EQ(name, c.name);
    }
}

TEST(AnimationHeader, ALongNameEndsTheList) {
    AnimationHeader header;
    header.ParseAnimationHeader("    {\r\na = 1\r\n" + std::string(5000, 'x') + " = 2\r\nb = 3\r\n");
    EXPECT_EQ(*header.m_names, (std::map<std::string, std::int32_t>{{"a", 1}}));
}

}  // namespace
