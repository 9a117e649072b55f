// The localizer's PlayerName and TargetName tokens asked of a fake
// game-object interface through the installed queries.
#include "client/core/app/localizer_object_queries.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "client/core/interface/fake_game_objects_testutil.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/locale/localizer.h"
#include "client/core/requests/requests_5000.h"
#include "messages/game_messages.h"
#include "messages/message_event.h"

namespace {

constexpr std::uint64_t kCharacter = 7;
constexpr std::uint64_t kControlled = 8;
constexpr std::uint64_t kTarget = 9;

class LocalizerObjectQueriesTest : public ::testing::Test {
protected:
    void SetUp() override { InstallLocalizerObjectQueries(); }
    void TearDown() override { RemoveLocalizerObjectQueries(); }

    // The game-object side: the character controls kControlled, whose
    // selection target is kTarget; names by object.
    void AnswerEverything(FakeGameObjects& objects) {
        objects.m_localCharacter = kCharacter;
        objects.m_otherHandler = [this](InterfaceMessage* message) {
            if (message->m_id == GetControlledIDRequest::kId) {
                auto* controlled = static_cast<GetControlledIDRequest*>(message);
                controlled->m_objectId = controlled->m_objectId == kCharacter ? kControlled : 0;
                return true;
            }
            if (message->m_id != MessageEventBase::kId) return false;
            auto* event = static_cast<MessageEventBase*>(message);
            GameMessage& game = event->GetGameMessage();
            sent.emplace_back(event->m_target, game.messageID);
            if (game.messageID == MsgGetName::kId) {
                const auto name = names.find(event->m_target);
                if (name == names.end()) return false;
                static_cast<MsgGetName&>(game).name = name->second;
                return true;
            }
            if (game.messageID == MsgGetPlayersTargetForSelection::kId && event->m_target == kControlled) {
                static_cast<MsgGetPlayersTargetForSelection&>(game).ID = kTarget;
                return true;
            }
            return false;
        };
    }

    std::map<std::uint64_t, std::u16string> names{{kCharacter, u"Hero"}, {kTarget, u"Spider"}};
    std::vector<std::pair<std::uint64_t, std::uint32_t>> sent;  // target, message id
};

TEST_F(LocalizerObjectQueriesTest, PlayerNameIsTheLocalCharactersName) {
    FakeGameObjects objects;
    AnswerEverything(objects);
    EXPECT_EQ(Localizer::Get()->GetTokenValue(0), u"Hero");
    EXPECT_EQ(sent, (std::vector<std::pair<std::uint64_t, std::uint32_t>>{{kCharacter, MsgGetName::kId}}));
}

TEST_F(LocalizerObjectQueriesTest, TargetNameIsTheNameOfTheControlledObjectsSelectionTarget) {
    FakeGameObjects objects;
    AnswerEverything(objects);
    EXPECT_EQ(Localizer::Get()->GetTokenValue(1), u"Spider");
    EXPECT_EQ(sent, (std::vector<std::pair<std::uint64_t, std::uint32_t>>{
                        {kControlled, MsgGetPlayersTargetForSelection::kId}, {kTarget, MsgGetName::kId}}));
}

TEST_F(LocalizerObjectQueriesTest, MessagesCarryTheirDefaultsWhenUnanswered) {
    MessageEvent<MsgGetName> name(1);
    EXPECT_EQ(name.m_message.name, u"");
    EXPECT_EQ(MsgGetName::kFlags, 0x7900u);
    MessageEvent<MsgGetPlayersTargetForSelection> target(1);
    EXPECT_EQ(target.m_message.ID, 0u);
    EXPECT_EQ(MsgGetPlayersTargetForSelection::kFlags, 0x7940u);
    EXPECT_STREQ(MsgGetPlayersTargetForSelection::Name(), "GetPlayersTargetForSelection");
}

TEST_F(LocalizerObjectQueriesTest, NamesStayEmptyWhenNobodyAnswers) {
    // No game-object interface at all.
    ASSERT_EQ(ZatInterfaceManager::Get()->GetInterface(ZAT_MAIN_INTERFACE_GAMEOBJ), nullptr);
    EXPECT_EQ(Localizer::Get()->GetTokenValue(0), u"");
    EXPECT_EQ(Localizer::Get()->GetTokenValue(1), u"");

    // An interface that knows the character but answers no game message.
    FakeGameObjects objects;
    objects.m_localCharacter = kCharacter;
    EXPECT_EQ(Localizer::Get()->GetTokenValue(0), u"");
    EXPECT_EQ(Localizer::Get()->GetTokenValue(1), u"");

    // A selection target without a name.
    AnswerEverything(objects);
    names.erase(kTarget);
    EXPECT_EQ(Localizer::Get()->GetTokenValue(1), u"");
    EXPECT_EQ(Localizer::Get()->GetTokenValue(0), u"Hero");
}

TEST_F(LocalizerObjectQueriesTest, RemovedQueriesSendNothing) {
    FakeGameObjects objects;
    AnswerEverything(objects);
    RemoveLocalizerObjectQueries();
    EXPECT_EQ(Localizer::Get()->GetTokenValue(0), u"");
    EXPECT_EQ(Localizer::Get()->GetTokenValue(1), u"");
    EXPECT_TRUE(sent.empty());
}

}  // namespace
