#include "client/core/util/manifest_file.h"

#include <gtest/gtest.h>

#include "client/core/log/log_testutil.h"

namespace {

const std::string kHead = "[version]\n42,first,second\n[files]\n";

class ManifestFileTest : public ::testing::Test {
protected:
    std::string Folder() const { return m_temp.Host() + "/"; }
    void Write(const std::string& name, const std::string& content) const {
        WriteWholeFile(m_temp.HostFile(name), content);
    }

    LogTempFolder m_temp;
    ManifestIndex m_index;
};

TEST_F(ManifestFileTest, HeaderAndFileLines) {
    Write("m.txt", kHead +
                       "Textures/A.DDS,1024,0123456789abcdef0123456789abcdef,512,x,y\r\n"
                       "five,1,2,3,4\n"
                       "seven,1,d,2,t1,t2,extra\n"
                       "a,,b,1,2,3,4\n"
                       "last,9,d9,8,u,v");  // no line feed at the end
    ASSERT_TRUE(ReadManifestFile(m_index, "m.txt", Folder().c_str()));
    EXPECT_EQ(m_index.m_headerNumber, 42u);
    EXPECT_EQ(m_index.m_headerText1, "first");
    EXPECT_EQ(m_index.m_headerText2, "second");
    EXPECT_EQ(m_index.m_records.size(), 4u);

    const ManifestRecord& a = m_index.m_records.at("textures\\a.dds");
    EXPECT_EQ(a.m_path, "textures\\a.dds");
    EXPECT_EQ(a.m_size, 1024u);
    EXPECT_EQ(a.m_digest, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(a.m_number, 512u);
    EXPECT_EQ(a.m_text1, "x");
    EXPECT_EQ(a.m_text2, "y");

    EXPECT_EQ(m_index.m_records.count("five"), 0u);
    EXPECT_EQ(m_index.m_records.at("seven").m_text2, "t2");
    // The empty column is dropped and the fields shift: a, b, 1, 2, 3, 4.
    const ManifestRecord& shifted = m_index.m_records.at("a");
    EXPECT_EQ(shifted.m_size, 0u);  // "b" is no number
    EXPECT_EQ(shifted.m_digest, "1");
    EXPECT_EQ(shifted.m_number, 2u);
    EXPECT_EQ(shifted.m_text2, "4");
    EXPECT_EQ(m_index.m_records.at("last").m_text2, "v");
}

TEST_F(ManifestFileTest, AShortHeaderFails) {
    Write("m.txt", "first line\nonly\n[files]\nx,1,d,2,a,b\n");
    EXPECT_FALSE(ReadManifestFile(m_index, "m.txt", Folder().c_str()));
    EXPECT_TRUE(m_index.m_records.empty());
    EXPECT_EQ(m_index.m_headerText1, "");
    Write("empty.txt", "");
    EXPECT_FALSE(ReadManifestFile(m_index, "empty.txt", Folder().c_str()));
    EXPECT_FALSE(ReadManifestFile(m_index, "missing.txt", Folder().c_str()));
}

TEST_F(ManifestFileTest, TwoFieldHeaderKeepsTheSecondText) {
    m_index.m_headerText2 = "kept";
    Write("m.txt", "x\n7,only\n");
    ASSERT_TRUE(ReadManifestFile(m_index, "m.txt", Folder().c_str()));
    EXPECT_EQ(m_index.m_headerNumber, 7u);
    EXPECT_EQ(m_index.m_headerText1, "only");
    EXPECT_EQ(m_index.m_headerText2, "kept");
}

TEST_F(ManifestFileTest, HotfixRecordAndHeaderWin) {
    Write("manifest.txt", kHead + "a.dds,1,d1,1,x,y\nb.dds,2,d2,2,x,y\n");
    Write("hotfix.txt", "h\n43,hot\nh\nA.DDS,10,d10,3,x,y\n");
    ASSERT_TRUE(ReadManifestAndHotfix(m_index, "manifest.txt", "hotfix.txt", Folder().c_str()));
    EXPECT_EQ(m_index.m_records.at("a.dds").m_size, 10u);
    EXPECT_EQ(m_index.m_records.at("a.dds").m_digest, "d10");
    EXPECT_EQ(m_index.m_records.at("b.dds").m_size, 2u);
    EXPECT_EQ(m_index.m_headerNumber, 43u);
    EXPECT_EQ(m_index.m_headerText1, "hot");
    EXPECT_EQ(m_index.m_headerText2, "second");

    ManifestIndex withoutHotfix;
    EXPECT_TRUE(ReadManifestAndHotfix(withoutHotfix, "manifest.txt", "nohotfix.txt", Folder().c_str()));
    EXPECT_EQ(withoutHotfix.m_records.size(), 2u);
    ManifestIndex withoutManifest;
    EXPECT_FALSE(ReadManifestAndHotfix(withoutManifest, "nomanifest.txt", "hotfix.txt", Folder().c_str()));
    EXPECT_TRUE(withoutManifest.m_records.empty());
}

TEST_F(ManifestFileTest, PathsThatLeaveTheResourceFolderAreSkipped) {
    Write("m.txt", kHead +
                       "../../evil.exe,1,d,1,x,y\n"
                       "client/res/../../evil.dll,1,d,1,x,y\n"
                       "/etc/passwd,1,d,1,x,y\n"
                       "C:/windows/x.dll,1,d,1,x,y\n"
                       "a/..b/c..d.dds,1,d,1,x,y\n");
    ASSERT_TRUE(ReadManifestFile(m_index, "m.txt", Folder().c_str()));
    ASSERT_EQ(m_index.m_records.size(), 1u);
    EXPECT_EQ(m_index.m_records.begin()->first, "a\\..b\\c..d.dds");
    EXPECT_FALSE(IsConfinedManifestPath(""));
    EXPECT_FALSE(IsConfinedManifestPath("a\\.."));
    EXPECT_TRUE(IsConfinedManifestPath("a\\...\\b"));
}

TEST_F(ManifestFileTest, OverlongLinesAreSkipped) {
    Write("m.txt", kHead + std::string(2100, 'p') + ",1,d,1,x,y\nok,1,d,1,x,y\n");
    ASSERT_TRUE(ReadManifestFile(m_index, "m.txt", Folder().c_str()));
    ASSERT_EQ(m_index.m_records.size(), 1u);
    EXPECT_EQ(m_index.m_records.count("ok"), 1u);
}

ManifestIndex ListingIndex() {
    ManifestIndex index;
    for (const char* path :
         {"client\\res\\textures\\a.dds", "client\\res\\textures\\sub\\b.dds", "client\\res\\textures\\c.png",
          "client\\res\\texturesx\\d.dds", "client\\res\\maps\\m.zip"}) {
        ManifestRecord record;
        record.m_path = path;
        index.m_records[path] = record;
    }
    return index;
}

TEST(ManifestIndex, ListsFilesOfAFolder) {
    const ManifestIndex index = ListingIndex();
    std::list<std::string> out;
    ListManifestFiles(index, "textures", "DDS", false, out);
    EXPECT_EQ(out, (std::list<std::string>{"textures\\a.dds"}));
    out.clear();
    ListManifestFiles(index, "Client/Res/Textures/", "dds", true, out);
    EXPECT_EQ(out, (std::list<std::string>{"textures\\a.dds", "textures\\sub\\b.dds"}));
    out.clear();
    ListManifestFiles(index, "textures", "", true, out);
    EXPECT_EQ(out.size(), 3u);
    out = {"kept"};
    ListManifestFiles(index, "", "", true, out);
    EXPECT_EQ(out, (std::list<std::string>{"kept"}));
}

TEST(ManifestIndex, FindsRecordsByTheirNormalisedPath) {
    const ManifestIndex index = ListingIndex();
    const ManifestRecord* record = FindManifestRecord(index, "Textures/A.DDS");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_path, "client\\res\\textures\\a.dds");
    EXPECT_EQ(FindManifestRecord(index, "textures\\none.dds"), nullptr);
    EXPECT_EQ(FindManifestRecord(index, ""), nullptr);
    EXPECT_EQ(FindManifestRecord(index, nullptr), nullptr);
}

}  // namespace
