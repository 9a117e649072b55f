// Scene audio attributes files and voice-over paths.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <unistd.h>

#include "client/core/interface/interface_manager.h"
#include "client/core/util/text_convert.h"
#include "platform/win/win_testutil.h"
#include "resources/front/resmgr_interface.h"
#include "resources/loaders/scene_audio.h"

namespace {

TEST(SceneAudioTest, OnlyACueGivesEmptyNamesAndZeroNumbers) {
    const auto record = ParseSceneAudioAttributes("<SceneAudioAttributes musicCue=\"theme_01\"/>");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->musicCue, "theme_01");
    EXPECT_TRUE(record->musicParamName.empty());
    EXPECT_TRUE(record->guid2D.empty());
    EXPECT_EQ(record->musicParamValue, 0.0f);
    EXPECT_EQ(record->boredomTime, 0.0f);
}

TEST(SceneAudioTest, EveryAttributeIsRead) {
    const auto record = ParseSceneAudioAttributes(
        "<?xml version=\"1.0\"?>\n<SceneAudioAttributes musicCue=\"c\" musicParamName=\"p\" guid2D=\"{2}\" "
        "guid3D=\"{3}\" groupName=\"g\" programName=\"prog\" musicParamValue=\"0.25\" boredomTime=\"30\"/>");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->musicParamName, "p");
    EXPECT_EQ(record->guid2D, "{2}");
    EXPECT_EQ(record->guid3D, "{3}");
    EXPECT_EQ(record->groupName, "g");
    EXPECT_EQ(record->programName, "prog");
    EXPECT_FLOAT_EQ(record->musicParamValue, 0.25f);
    EXPECT_FLOAT_EQ(record->boredomTime, 30.0f);
}

TEST(SceneAudioTest, MalformedOrForeignDocumentsGiveNoRecord) {
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "<a>";
    for (int i = 0; i < 200; ++i) deep += "</a>";
    const std::string cases[] = {
        "",
        "<SceneAudioAttributes musicCue=\"x\"",
        "<Other musicCue=\"x\"/>",
        "<Outer><SceneAudioAttributes musicCue=\"x\"/></Outer>",
        deep,
        "<SceneAudioAttributes musicCue=\"" + std::string(kSceneAudioMaxBytes, 'x') + "\"/>",
    };
    for (const std::string& text : cases)
        EXPECT_EQ(ParseSceneAudioAttributes(text), nullptr) << text.substr(0, 40);
}

TEST(SceneAudioTest, FileThroughTheResourceManagerReplacesTheRecordOnlyWhenRead) {
    wintest::TempFolder folder;
    wintest::ScopedCwd cwd;
    ASSERT_EQ(chdir(folder.Host().c_str()), 0);
    folder.WriteFile("scene.xml", "<SceneAudioAttributes musicCue=\"cue\" boredomTime=\"5\"/>");
    folder.WriteFile("broken.xml", "<SceneAudioAttributes");
    ZatResMgr2Interface resmgr;
    ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(&resmgr));
    std::unique_ptr<SceneAudioAttributes> record;
    LoadSceneAudioAttributes(u"missing.xml", record);
    EXPECT_EQ(record, nullptr);
    LoadSceneAudioAttributes(u"scene.xml", record);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->musicCue, "cue");
    EXPECT_FLOAT_EQ(record->boredomTime, 5.0f);
    LoadSceneAudioAttributes(u"broken.xml", record);
    LoadSceneAudioAttributes(u"missing.xml", record);
    ZatInterfaceManager::Get()->RemoveInterface(1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->musicCue, "cue");
}

TEST(VoiceOverPathsTest, DefaultSegmentsMoveToTheLanguageFolder) {
    std::list<std::string> lines;
    EXPECT_EQ(LocalizeVoiceOverPaths("audio\\vo\\default\\intro.fsb\r\n"
                                     "a\\vo\\default\\b\\vo\\default\\c.fsb\r\n"
                                     "audio\\VO\\DEFAULT\\x.fsb\n\n"
                                     "music\\theme.fsb",
                                     lines, "german"),
              4u);
    EXPECT_EQ(lines,
              (std::list<std::string>{"audio\\vo\\german\\intro.fsb", "a\\vo\\german\\b\\vo\\german\\c.fsb",
                                      "audio\\VO\\DEFAULT\\x.fsb", "music\\theme.fsb"}));
}

TEST(VoiceOverPathsTest, DefaultLanguageChangesNothingAndNoTextCountsNothing) {
    std::list<std::string> lines;
    EXPECT_EQ(LocalizeVoiceOverPaths("a\\vo\\default\\b.fsb\r\nc\r\nd", lines, "default"), 3u);
    EXPECT_EQ(lines.front(), "a\\vo\\default\\b.fsb");
    std::list<std::string> none;
    EXPECT_EQ(LocalizeVoiceOverPaths(nullptr, none, "german"), 0u);
    EXPECT_TRUE(none.empty());
}

}  // namespace
