#include <gtest/gtest.h>

#include <string>

#include "client/core/config/zat_cfg_interface.h"
#include "platform/win/win_testutil.h"

namespace {

class TextConfigTest : public ::testing::Test {
protected:
    bool Read(const std::string& content, NameValue& store) {
        m_folder.WriteFile("settings.cfg", content);
        return ZatCFGInterface::ReadTextConfig(m_folder.Win("settings.cfg"), store);
    }
    wintest::TempFolder m_folder;
};

TEST_F(TextConfigTest, ReadsLinesInTheTextFormAndSkipsComments) {
    NameValue store;
    EXPECT_TRUE(Read("# a comment=1:9\r\nA=1:5\r\nB=13:x\r\nC=0:y,D=7:1\nE=1:3", store));
    EXPECT_EQ(store.Count(), 5);
    EXPECT_EQ(store.GetInt32Value(u"A"), 5);
    EXPECT_EQ(store.GetStringValue(u"B"), "x\r");  // the carriage return stays in the value
    EXPECT_EQ(store.GetWStringValue(u"C"), u"y");
    EXPECT_TRUE(store.GetBoolValue(u"D"));
    EXPECT_EQ(store.GetInt32Value(u"E"), 3);  // a last line without a line feed counts
    EXPECT_FALSE(store.Has(u"# a comment"));
}

TEST_F(TextConfigTest, WhatCountsAsRead) {
    NameValue store;
    EXPECT_FALSE(ZatCFGInterface::ReadTextConfig(m_folder.Win("missing.cfg"), store));
    EXPECT_FALSE(Read("", store));
    EXPECT_FALSE(Read("#only\n#comments\n", store));
    EXPECT_TRUE(Read("\n", store));  // an empty line is a line
    EXPECT_TRUE(Read("no entries here\n", store));
    EXPECT_EQ(store.Count(), 0);
}

TEST_F(TextConfigTest, BytesAreCharacters) {
    NameValue store;
    EXPECT_TRUE(Read("K=0:caf\xE9\n", store));
    EXPECT_EQ(store.GetWStringValue(u"K"), u"caf\u00E9");
}

TEST_F(TextConfigTest, LongLinesNulBytesAndJunkAreCutLineByLine) {
    // A line of 5000 characters keeps its first 4095; the rest of the line is
    // not read as a line of its own.
    std::string longLine = "LONG=0:" + std::string(4088, 'a') + "NEXT=1:7" + std::string(900, 'b');
    std::string content = longLine + "\n";
    content += std::string("NUL=1:4\0HIDDEN=1:1,X=1:2", 24) + "\n";
    content += std::string("\xFF\xFE\x01\x02 junk \x80\x81\n", 13);
    content += "AFTER=1:9\n";
    NameValue store;
    EXPECT_TRUE(Read(content, store));
    EXPECT_EQ(store.GetWStringValue(u"LONG").size(), 4095u - 7u);
    EXPECT_FALSE(store.Has(u"NEXT"));
    EXPECT_EQ(store.GetInt32Value(u"NUL"), 4);
    EXPECT_FALSE(store.Has(u"HIDDEN"));
    EXPECT_FALSE(store.Has(u"X"));
    EXPECT_EQ(store.GetInt32Value(u"AFTER"), 9);
    EXPECT_EQ(store.Count(), 3);
}

}  // namespace
