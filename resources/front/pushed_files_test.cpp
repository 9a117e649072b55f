#include "resources/front/pushed_files.h"

#include <gtest/gtest.h>

namespace pushed_files_test {

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::vector<std::uint8_t> Record(const std::u16string& name, const std::string& data) {
    std::vector<std::uint8_t> out;
    PutU32(out, static_cast<std::uint32_t>(name.size() * 2));
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    for (char16_t c : name) {
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(PushedFilesTest, ListsOfRecords) {
    std::vector<std::uint8_t> bytes = {9, 2, 0};  // one byte before the offset, count 2
    const auto a = Record(u"a.txt", "hello");
    const auto b = Record(u"sub/b.bin", std::string("\0\1", 2));
    bytes.insert(bytes.end(), a.begin(), a.end());
    bytes.insert(bytes.end(), b.begin(), b.end());
    std::vector<NiRefPtr<PushedFileRecord>> records;
    EXPECT_EQ(ReadPushedFileList(records, bytes.data(), bytes.size(), 1), bytes.size());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->name, u"a.txt");
    EXPECT_EQ(std::string(records[0]->data.begin(), records[0]->data.end()), "hello");
    EXPECT_EQ(records[1]->name, u"sub/b.bin");
    EXPECT_EQ(records[1]->data.size(), 2u);
}

TEST(PushedFilesTest, CountsAndRecordsThatDoNotFit) {
    std::vector<NiRefPtr<PushedFileRecord>> records;
    const std::vector<std::uint8_t> two = {5, 0};
    EXPECT_EQ(ReadPushedFileList(records, two.data(), two.size(), 0), 0u);  // exactly two bytes: count 0
    EXPECT_TRUE(records.empty());

    // The name length runs past the bytes: the record uses nothing.
    std::vector<std::uint8_t> bad;
    PutU32(bad, 100);
    PutU32(bad, 0);
    PushedFileRecord record;
    EXPECT_EQ(ReadPushedFileRecord(bad.data(), bad.size(), record), 0u);
    EXPECT_EQ(ReadPushedFileRecord(bad.data(), 7, record), 0u);
    std::vector<std::uint8_t> badData;
    PutU32(badData, 2);
    PutU32(badData, 0xFFFFFFFFu);
    badData.push_back('x');
    badData.push_back(0);
    EXPECT_EQ(ReadPushedFileRecord(badData.data(), badData.size(), record), 0u);

    // Two records announced, the first does not fit: both read the same bytes
    // and stay empty.
    std::vector<std::uint8_t> list = {2, 0};
    list.insert(list.end(), bad.begin(), bad.end());
    EXPECT_EQ(ReadPushedFileList(records, list.data(), list.size(), 0), 2u);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[0]->name.empty());
    EXPECT_TRUE(records[1]->data.empty());
    EXPECT_EQ(ReadPushedFileList(records, list.data(), list.size(), 99), 99u);
}

TEST(PushedFilesTest, LongNamesAreCutAndNamesAreConfined) {
    const std::u16string longName(300, u'n');
    const auto bytes = Record(longName, "");
    PushedFileRecord record;
    EXPECT_EQ(ReadPushedFileRecord(bytes.data(), bytes.size(), record), bytes.size());
    EXPECT_EQ(record.name.size(), 259u);
    EXPECT_EQ(ConfinedPushedFileName(record), record.name);
    for (const char16_t* name : {u"../x", u"/etc/passwd", u"c:\\x", u"a\\..\\..\\b", u""}) {
        record.name = name;
        EXPECT_EQ(ConfinedPushedFileName(record), u"") << static_cast<int>(record.name.size());
    }
}

}  // namespace pushed_files_test
