// The shared helpers: name rules, text numbers, key characters, skill-bar
// actions, the approach of two values, the activation state, the name sets
// and the bubble-buff expiry.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/interface/interface_manager.h"
#include "messages/message_event.h"
#include "objects/helpers/bubble_buff_timer.h"
#include "objects/helpers/name_rules.h"
#include "objects/helpers/name_set_table.h"
#include "objects/helpers/object_helpers.h"

namespace {

NameRules LetterRules() {
    NameRules rules;
    for (char16_t c = u'a'; c <= u'z'; ++c) {
        rules.m_allowed.push_back(c);
        rules.m_counted.push_back(c);
    }
    for (char16_t c = u'0'; c <= u'9'; ++c) rules.m_allowed.push_back(c);
    return rules;
}

TEST(NameRules, LengthSpacesAndCountedCharacters) {
    const NameRules rules = LetterRules();
    const struct {
        std::u16string name;
        bool valid;
    } cases[] = {
        {u"ab", false},
        {u"abc", true},
        {std::u16string(24, u'a'), true},
        {std::u16string(25, u'a'), false},
        {u"ab cd", false},
        {u"123", false},  // allowed, but nothing counted
        {u"12a", true},
        {u"abC", false},  // not allowed
        {u"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(rules.IsValidName(c.name.c_str()), c.valid) << c.name.size();
    EXPECT_FALSE(rules.IsValidName(nullptr));
}

TEST(ObjectHelpers, TextNumberKeyCharactersAndSkillBar) {
    EXPECT_EQ(TextNumber("42abc"), 42);
    EXPECT_EQ(TextNumber("42!"), 0);
    EXPECT_EQ(TextNumber("-7"), -7);
    EXPECT_EQ(TextNumber("none"), 0);
    EXPECT_EQ(TextNumber("99999999999999999999"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(TextNumber("-99999999999999999999"), std::numeric_limits<std::int32_t>::min());

    std::string key = "Chat_Window";
    for (char& c : key) c = KeyCharLower(c);
    EXPECT_EQ(key, "chat-window");

    EXPECT_FALSE(IsSkillBarAction(55));
    EXPECT_TRUE(IsSkillBarAction(56));
    EXPECT_TRUE(IsSkillBarAction(65));
    EXPECT_FALSE(IsSkillBarAction(66));
    EXPECT_TRUE(Contains(3, {1, 3}));
    EXPECT_FALSE(Contains(3, {}));
    EXPECT_STREQ(reinterpret_cast<const char*>(ModeAnimationName(24)),
                 reinterpret_cast<const char*>(u"jetpack-turn-right"));
    EXPECT_EQ(ModeAnimationName(25)[0], u'\0');
}

TEST(ObjectHelpers, ApproachAndActivation) {
    ApproachValue2D value;
    value.target[0] = 10.0f;
    value.target[1] = -4.0f;
    value.ApproachTarget2D(0.5f, 1.0f);
    EXPECT_FLOAT_EQ(value.value[0], 5.0f);
    value.ApproachTarget2D(3.0f, 1.0f);
    EXPECT_EQ(value.value[0], 10.0f);
    EXPECT_EQ(value.value[1], -4.0f);

    ActivationState state;
    state.Request();
    EXPECT_TRUE(state.IsRequested());
    state.Stop();
    state.Request();
    EXPECT_EQ(state.state, 3u);
    state.state = 2;
    state.Request();
    EXPECT_TRUE(state.IsRequested());
}

TEST(NameSetTable, ListsOfValidSetsOnly) {
    NameSetTable table;
    table.sets.resize(2);
    table.sets[0].valid = 1;
    table.sets[0].parts[2] = {u"Bricks", u"Studs"};
    const std::u16string* begin = nullptr;
    const std::u16string* end = nullptr;
    ASSERT_TRUE(table.GetNameList(begin, end, 0, 2));
    EXPECT_EQ(end - begin, 2);
    EXPECT_EQ(table.GetNameCount(0, 2), 2u);
    EXPECT_FALSE(table.GetNameList(begin, end, 1, 0));  // invalid set
    EXPECT_FALSE(table.GetNameList(begin, end, 2, 0));  // past the end
    EXPECT_FALSE(table.GetNameList(begin, end, 0, 3));
    EXPECT_EQ(table.GetNameCount(0, 3), 0u);
}

TEST(BubbleBuffTimer, ExpiresOnlyWhileTimed) {
    int deactivations = 0;
    ScopedAnsweringInterface gameObjects(ZAT_MAIN_INTERFACE_GAMEOBJ, [&](InterfaceMessage* message) {
        if (message->m_id == MessageEventBase::kId) ++deactivations;
        return true;
    });
    BubbleBuffTimer timer;
    timer.objectId = 5;
    timer.state = 1;
    timer.endTime = 100.0f;
    timer.Update(50.0f);
    EXPECT_EQ(timer.endTime, 0.0f);
    EXPECT_EQ(deactivations, 0);

    timer.state = BubbleBuffTimer::kTimedBubbleActive;
    timer.Update(60.0f);  // end time 0: due at once
    EXPECT_EQ(deactivations, 1);
    timer.endTime = 200.0f;
    timer.Update(100.0f);
    EXPECT_EQ(deactivations, 1);
    timer.Update(200.0f);
    EXPECT_EQ(deactivations, 2);
    timer.objectId = 0;
    EXPECT_FALSE(timer.Deactivate());
}

}  // namespace
