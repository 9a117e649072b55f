// The database interface and the result keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "resources/fdb/zat_db_interface.h"

namespace {

TEST(ZatDBInterfaceTest, ClaimsEveryMessageAtSlot3) {
    std::unique_ptr<ZatInterface> db(CreateZatDBInterface());
    EXPECT_EQ(db->GetInterfaceIndex(), 3u);
    EXPECT_TRUE(db->HandleMessage(nullptr));
}

TEST(ZatDBInterfaceTest, ResultKeys) {
    EXPECT_EQ(ResultRowKey(2, 5, u"name"), u"Result[2].Row[5].name");
    EXPECT_EQ(ResultRowKey(2, 5, nullptr), u"Result[2].Row[5]");
    EXPECT_EQ(ResultRowCountKey(7), u"Result[7].RowCount");
    EXPECT_EQ(ResultCountKey(), u"Result.Count");
    EXPECT_EQ(LastKeyComponent(u"Result[2].Row[5].name"), u"name");
    EXPECT_EQ(LastKeyComponent(u"plain"), u"plain");
    EXPECT_EQ(ResultRowKey(1, 1, std::u16string(2000, u'x').c_str()).size(), 1023u);
}

}  // namespace
