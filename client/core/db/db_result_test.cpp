// The client-database row request and the WorldConfig readers against a fake
// game-object interface that keeps the receiver's contract.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "client/core/db/db_result.h"
#include "client/core/db/fake_database_testutil.h"
#include "client/core/db/world_config.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_5000.h"

namespace {

class DBResultTest : public ::testing::Test {
protected:
    void SetUp() override {
        FakeDBTable& world =
            database.AddTable("WorldConfig", {"id", "mail_base_fee", "mail_percent_attachment_fee",
                                              "defaultPropertyMaxHeight", "motd", "\xe9t\xe9"});
        DBRow& first = world.AddRow(1);
        FakeDBTable::SetInteger(first, "mail_base_fee", 25);
        FakeDBTable::SetFloat(first, "mail_percent_attachment_fee", 0.5f);
        FakeDBTable::SetInteger(first, "defaultPropertyMaxHeight", 40);  // an integer where a float is read
        FakeDBTable::SetText(first, "motd", "\xc3\xa9t\xc3\xa9");
        FakeDBTable::SetInteger(first, "\xe9t\xe9", 7);
        DBRow& second = world.AddRow(2);
        FakeDBTable::SetInteger(second, "mail_base_fee", 99);

        FakeDBTable& skills = database.AddTable("SkillBehavior", {"skillID", "cooldown"});
        FakeDBTable::SetFloat(skills.AddRow(10), "cooldown", 1.5f);
        FakeDBTable::SetFloat(skills.AddRow(11), "cooldown", 2.5f);
    }

    FakeGameObjDatabase database;
};

TEST_F(DBResultTest, ANewRequestAsksForNoKey) {
    DBTableQueryRequest request;
    EXPECT_EQ(request.m_id, 5001u);
    EXPECT_EQ(request.m_keyColumn, "id");
    EXPECT_EQ(request.m_key, -1);
    EXPECT_FALSE(request.m_firstRow);
    EXPECT_FALSE(request.m_reserved);
    EXPECT_EQ(request.m_result.m_table, nullptr);
    EXPECT_EQ(request.m_result.m_row, nullptr);
}

TEST_F(DBResultTest, FirstRowIgnoresTheKey) {
    DBTableQueryRequest request;
    request.m_tableName = "WorldConfig";
    request.m_firstRow = true;
    request.m_key = 2;
    ASSERT_TRUE(ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request));
    std::int32_t fee = 0;
    request.m_result.GetField("WorldConfig", "mail_base_fee", &fee);
    EXPECT_EQ(fee, 25);
}

TEST_F(DBResultTest, RowByKey) {
    DBTableQueryRequest request;
    request.m_tableName = "SkillBehavior";
    request.m_keyColumn = "skillID";
    request.m_key = 11;
    ASSERT_TRUE(ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request));
    float cooldown = 0.0f;
    request.m_result.GetField(nullptr, "cooldown", &cooldown);
    EXPECT_EQ(cooldown, 2.5f);

    request.m_key = 12;  // no such row
    ASSERT_TRUE(ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request));
    EXPECT_EQ(request.m_result.m_row, nullptr);
}

TEST_F(DBResultTest, KeyMinusOneAnswersTrueWithANullRowAndReadersDoNothing) {
    DBTableQueryRequest request;
    request.m_tableName = "WorldConfig";
    ASSERT_TRUE(ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request));
    EXPECT_EQ(request.m_result.m_row, nullptr);
    std::int32_t value = 17;
    float number = 1.25f;
    std::u16string text = u"kept";
    request.m_result.GetField(nullptr, "mail_base_fee", &value);
    request.m_result.GetField(nullptr, "mail_percent_attachment_fee", &number);
    request.m_result.GetField(nullptr, "motd", &text);
    EXPECT_EQ(value, 17);
    EXPECT_EQ(number, 1.25f);
    EXPECT_EQ(text, u"kept");
}

TEST_F(DBResultTest, UnknownTableGivesANullResult) {
    DBTableQueryRequest request;
    request.m_tableName = "NoSuchTable";
    request.m_firstRow = true;
    EXPECT_TRUE(ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request));
    EXPECT_EQ(request.m_result.m_table, nullptr);
    EXPECT_EQ(request.m_result.m_row, nullptr);
}

TEST_F(DBResultTest, ReadersTakeOnlyTheirOwnKind) {
    DBTableQueryRequest request;
    request.m_tableName = "WorldConfig";
    request.m_firstRow = true;
    ASSERT_TRUE(ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request));
    const DBResult& row = request.m_result;

    float asFloat = -3.0f;
    row.GetField(nullptr, "mail_base_fee", &asFloat);  // integer column
    EXPECT_EQ(asFloat, -3.0f);
    std::int32_t asInt = -3;
    row.GetField(nullptr, "mail_percent_attachment_fee", &asInt);  // float column
    EXPECT_EQ(asInt, -3);
    row.GetField(nullptr, "motd", &asInt);  // text column
    EXPECT_EQ(asInt, -3);
    std::u16string asText = u"default";
    row.GetField(nullptr, "mail_base_fee", &asText);
    EXPECT_EQ(asText, u"default");
    row.GetField(nullptr, "no_such_column", &asInt);
    EXPECT_EQ(asInt, -3);
}

TEST_F(DBResultTest, TextIsWidenedByteByByteWithoutUtf8Decoding) {
    DBTableQueryRequest request;
    request.m_tableName = "WorldConfig";
    request.m_firstRow = true;
    ASSERT_TRUE(ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request));
    std::u16string text;
    request.m_result.GetField(nullptr, "motd", &text);
    EXPECT_EQ(text, std::u16string(u"\u00c3\u00a9t\u00c3\u00a9"));
}

TEST_F(DBResultTest, NoDatabaseAnswersFalseAndANullResult) {
    database.m_loaded = false;
    DBTableQueryRequest request;
    request.m_tableName = "WorldConfig";
    request.m_firstRow = true;
    EXPECT_FALSE(ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request));
    EXPECT_EQ(request.m_result.m_row, nullptr);
    EXPECT_EQ(ReadWorldConfigInt(u"mail_base_fee", 3), 3);
    EXPECT_EQ(ReadWorldConfigFloat(u"mail_percent_attachment_fee", 0.25f), 0.25f);
}

TEST_F(DBResultTest, WorldConfigReadersUseTheFirstRow) {
    EXPECT_EQ(ReadWorldConfigInt(u"mail_base_fee", 0), 25);
    EXPECT_EQ(ReadWorldConfigFloat(u"mail_percent_attachment_fee", 0.0f), 0.5f);
    EXPECT_EQ(ReadWorldConfigFloat(u"no_such_column", 16.0f), 16.0f);
    // Nothing is cached: each call asks again.
    int before = database.m_queries;
    ReadWorldConfigInt(u"mail_base_fee", 0);
    ReadWorldConfigInt(u"mail_base_fee", 0);
    EXPECT_EQ(database.m_queries, before + 2);
}

TEST_F(DBResultTest, WorldConfigFloatOfAnIntegerColumnGivesTheDefault) {
    EXPECT_EQ(ReadWorldConfigFloat(u"defaultPropertyMaxHeight", 16.0f), 16.0f);
    EXPECT_EQ(ReadWorldConfigInt(u"mail_percent_attachment_fee", 4), 4);
}

TEST_F(DBResultTest, WorldConfigColumnNamesKeepTheLowByteOfEachCharacter) {
    // U+01E9 and U+03E9 narrow to 0xE9.
    EXPECT_EQ(ReadWorldConfigInt(u"\u01e9t\u03e9", 0), 7);
    EXPECT_EQ(ReadWorldConfigInt(nullptr, 5), 5);
}

TEST(DBResultNoInterfaceTest, WithoutAGameObjectInterfaceTheDefaultIsReturned) {
    ZatInterfaceManager::Get()->RemoveInterface(ZAT_MAIN_INTERFACE_GAMEOBJ);
    EXPECT_EQ(ReadWorldConfigInt(u"mail_base_fee", 9), 9);
}

}  // namespace
