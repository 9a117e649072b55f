#include <gtest/gtest.h>

#include <map>
#include <string>

#include "client/core/namevalue/namevalue.h"

namespace {

// Key -> value text with code, for comparing whole stores.
std::map<std::u16string, std::u16string> NameValueStoreContent(const NameValue& store) {
    std::map<std::u16string, std::u16string> content;
    for (const auto& [key, entry] : store.Entries()) content[key] = store.GetValueText(key.c_str(), true);
    return content;
}

using NameValueContent = std::map<std::u16string, std::u16string>;

NameValue NameValuePrefixedSource() {
    NameValue source;
    source.SetInt32(u"P", 1);    // the prefix itself
    source.SetInt32(u"Px", 2);   // under the prefix
    source.SetInt32(u"P.y", 3);  // under the prefix
    source.SetInt32(u"Q", 4);    // outside
    source.SetInt32(u"O", 5);    // outside, before the prefix
    return source;
}

TEST(NameValueCopy, CopyWithoutPrefixCopiesEverythingAndReplacesEqualKeys) {
    NameValue source = NameValuePrefixedSource();
    NameValue destination;
    destination.SetWString(u"Q", u"old");
    destination.SetWString(u"keep", u"kept");
    source.CopyTo(destination);
    EXPECT_EQ(NameValueStoreContent(destination), (NameValueContent{{u"O", u"1:5"},
                                                                    {u"P", u"1:1"},
                                                                    {u"P.y", u"1:3"},
                                                                    {u"Px", u"1:2"},
                                                                    {u"Q", u"1:4"},
                                                                    {u"keep", u"0:kept"}}));
    EXPECT_EQ(source.Count(), 5);

    // The strip flag means nothing without a prefix: the empty key is copied.
    NameValue withEmptyKey;
    withEmptyKey.SetInt32(u"", 9);
    NameValue target;
    withEmptyKey.CopyTo(target, nullptr, true);
    EXPECT_EQ(target.GetInt32Value(u""), 9);
}

TEST(NameValueCopy, CopyWithPrefix) {
    NameValue source = NameValuePrefixedSource();

    NameValue stripped;
    source.CopyTo(stripped, u"P", true);
    EXPECT_EQ(NameValueStoreContent(stripped), (NameValueContent{{u".y", u"1:3"}, {u"x", u"1:2"}}));

    NameValue kept;
    source.CopyTo(kept, u"P", false);
    EXPECT_EQ(NameValueStoreContent(kept),
              (NameValueContent{{u"P", u"1:1"}, {u"P.y", u"1:3"}, {u"Px", u"1:2"}}));

    NameValue none;
    source.CopyTo(none, u"R", true);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(source.Count(), 5);
}

TEST(NameValueCopy, SpecifiedPrefixCase) {
    // Entries P (the prefix itself), P followed by x, and one outside the prefix.
    NameValue source;
    source.SetInt32(u"spawner.", 1);
    source.SetInt32(u"spawner.x", 2);
    source.SetInt32(u"other", 3);

    NameValue copy;
    source.CopyTo(copy, u"spawner.", true);
    EXPECT_EQ(NameValueStoreContent(copy), (NameValueContent{{u"x", u"1:2"}}));

    NameValue moved;
    source.MoveTo(moved, u"spawner.", true);
    EXPECT_EQ(NameValueStoreContent(moved), (NameValueContent{{u"x", u"1:2"}}));
    EXPECT_EQ(NameValueStoreContent(source), (NameValueContent{{u"other", u"1:3"}}));
}

TEST(NameValueCopy, MoveEmptiesTheSelection) {
    NameValue source = NameValuePrefixedSource();
    NameValue destination;
    source.MoveTo(destination, u"P", false);
    EXPECT_EQ(NameValueStoreContent(destination),
              (NameValueContent{{u"P", u"1:1"}, {u"P.y", u"1:3"}, {u"Px", u"1:2"}}));
    EXPECT_EQ(NameValueStoreContent(source), (NameValueContent{{u"O", u"1:5"}, {u"Q", u"1:4"}}));

    NameValue all;
    source.MoveTo(all);
    EXPECT_EQ(source.Count(), 0);
    EXPECT_EQ(NameValueStoreContent(all), (NameValueContent{{u"O", u"1:5"}, {u"Q", u"1:4"}}));

    // Strings move with their blocks intact.
    NameValue texts;
    texts.SetWString(u"t.a", u"alpha");
    NameValue target;
    texts.MoveTo(target, u"t.", true);
    EXPECT_EQ(target.GetWStringValue(u"a"), u"alpha");
}

TEST(NameValueCopy, CopyAndMoveOntoTheSameStore) {
    NameValue store = NameValuePrefixedSource();
    store.CopyTo(store);
    EXPECT_EQ(NameValueStoreContent(store), NameValueStoreContent(NameValuePrefixedSource()));

    store.CopyTo(store, u"P", true);
    EXPECT_EQ(store.GetInt32Value(u"x"), 2);
    EXPECT_EQ(store.GetInt32Value(u".y"), 3);
    EXPECT_EQ(store.GetInt32Value(u"Px"), 2);
    EXPECT_EQ(store.Count(), 7);

    NameValue moving = NameValuePrefixedSource();
    moving.MoveTo(moving);
    EXPECT_EQ(NameValueStoreContent(moving),
              NameValueStoreContent(NameValuePrefixedSource()));  // nothing lost

    moving.MoveTo(moving, u"P", true);  // renames the entries below the prefix
    EXPECT_EQ(NameValueStoreContent(moving),
              (NameValueContent{{u".y", u"1:3"}, {u"O", u"1:5"}, {u"Q", u"1:4"}, {u"x", u"1:2"}}));
}

TEST(NameValueCopy, UpdateExistingWritesOnlySharedKeysThatDiffer) {
    NameValue settings;
    settings.SetInt32(u"same", 1);
    settings.SetInt32(u"changed", 1);
    settings.SetWString(u"text", u"abc");
    settings.SetInt32(u"onlyHere", 5);

    NameValue request;
    request.SetUInt32(u"same", 1);  // int32 1 and uint32 1 are equal
    request.SetFloat(u"changed", 1.0f);
    request.SetString(u"text", "abc");  // same text, narrow
    request.SetInt32(u"default", 7);

    EXPECT_TRUE(settings.UpdateExisting(request));
    EXPECT_EQ(NameValueStoreContent(request),
              (NameValueContent{
                  {u"changed", u"1:1"}, {u"default", u"1:7"}, {u"same", u"5:1"}, {u"text", u"13:abc"}}));
    EXPECT_FALSE(settings.Has(u"default"));
    EXPECT_FALSE(settings.UpdateExisting(request));  // nothing left to change
}

TEST(NameValueCopy, UpdateExistingSpecifiedCases) {
    NameValue mine;
    mine.SetInt32(u"k", 1);
    NameValue other;
    other.SetUInt32(u"k", 1);
    EXPECT_FALSE(mine.UpdateExisting(other));
    EXPECT_EQ(other.GetTypeCode(u"k"), 5);

    other.SetFloat(u"k", 1.0f);
    EXPECT_TRUE(mine.UpdateExisting(other));
    EXPECT_EQ(other.GetTypeCode(u"k"), 1);
    EXPECT_EQ(other.GetInt32Value(u"k"), 1);

    NameValue empty;
    EXPECT_FALSE(empty.UpdateExisting(other));
}

TEST(NameValueCopy, RemoveByPrefix) {
    NameValue store = NameValuePrefixedSource();
    EXPECT_EQ(store.RemoveByPrefix(u"P"), 3);
    EXPECT_EQ(NameValueStoreContent(store), (NameValueContent{{u"O", u"1:5"}, {u"Q", u"1:4"}}));
    EXPECT_EQ(store.RemoveByPrefix(u"P"), 0);
    EXPECT_EQ(store.RemoveByPrefix(u"q"), 0);  // case-sensitive
    EXPECT_EQ(store.RemoveByPrefix(u""), 2);   // every key begins with the empty prefix
    EXPECT_EQ(store.Count(), 0);
}

}  // namespace
