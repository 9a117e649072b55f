#include "client/core/namevalue/namevalue_iterator.h"

#include <gtest/gtest.h>

namespace {

TEST(NameValueIterator, WalksInKeyOrderAndStopsAtTheEnd) {
    NameValue store;
    store.SetFloat(u"b", 1.5f);
    store.SetWString(u"a", u"text");
    store.SetUInt64(u"c", 5);

    NameValueIterator it;
    it.Begin(&store);
    ASSERT_FALSE(it.AtEnd());
    EXPECT_EQ(it.Key(), u"a");
    EXPECT_EQ(it.GetString(), "text");
    EXPECT_EQ(it.GetFloat(), 0.0f);
    EXPECT_TRUE(it.Next());
    EXPECT_EQ(it.Key(), u"b");
    EXPECT_EQ(it.Entry().Kind(), NameValueEntry::kFloat);
    EXPECT_EQ(it.GetFloat(), 1.5f);
    EXPECT_EQ(it.GetString(), "");
    EXPECT_TRUE(it.Next());
    EXPECT_EQ(it.Key(), u"c");
    EXPECT_EQ(it.GetUInt64(), 5u);
    EXPECT_TRUE(it.Next());
    EXPECT_TRUE(it.AtEnd());
    EXPECT_FALSE(it.Next());
    EXPECT_TRUE(it.AtEnd());
    // At the end the key is empty and the entry is the shared invalid one.
    EXPECT_EQ(it.Key(), u"");
    EXPECT_EQ(&it.Entry(), &NameValue::SharedInvalidEntry());
}

TEST(NameValueIterator, EmptyAndNullStoresStartAtTheEnd) {
    NameValue empty;
    NameValueIterator onEmpty(&empty);
    EXPECT_TRUE(onEmpty.AtEnd());
    EXPECT_FALSE(onEmpty.Next());

    NameValueIterator onNull(nullptr);
    EXPECT_TRUE(onNull.AtEnd());
    EXPECT_FALSE(onNull.Next());
    EXPECT_EQ(onNull.GetUInt64(), 0u);

    NameValueIterator unset;
    EXPECT_TRUE(unset.AtEnd());
}

TEST(NameValueIterator, BeginRestarts) {
    NameValue store;
    store.SetInt32(u"x", 1);
    NameValueIterator it(&store);
    it.Next();
    ASSERT_TRUE(it.AtEnd());
    it.Begin(&store);
    EXPECT_EQ(it.Key(), u"x");
}

}  // namespace
