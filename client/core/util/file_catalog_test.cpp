#include "client/core/util/file_catalog.h"

#include <gtest/gtest.h>

#include "client/core/log/log_testutil.h"

namespace {

class FileCatalogTest : public ::testing::Test {
protected:
    std::string Folder() const { return m_temp.Host() + "/"; }
    void Write(const std::string& name, const std::string& content) const {
        WriteWholeFile(m_temp.HostFile(name), content);
    }

    LogTempFolder m_temp;
    FileCatalog m_catalog;
};

TEST_F(FileCatalogTest, ListsAndFindsThePackedFilesOfTheManifest) {
    Write("trunk.txt",
          "[version]\n1,a\n[files]\n"
          "client/res/scripts/a.lua,1,d,0,x,y\n"
          "client/res/scripts/B.LUA,1,d,0,x,y\n"
          "client/res/scripts/ai/c.lua,1,d,0,x,y\n"
          "client/res/scripts/notes.txt,1,d,0,x,y\n"
          "client/res/other/d.lua,1,d,0,x,y\n");
    ASSERT_TRUE(m_catalog.Open("trunk.txt", "hotfix.txt", Folder().c_str()));
    EXPECT_TRUE(m_catalog.IsOpen());

    std::list<std::string> names;
    m_catalog.ListFiles("scripts", "*.lua", false, names);
    EXPECT_EQ(names, (std::list<std::string>{"scripts\\a.lua", "scripts\\b.lua"}));
    names.clear();
    m_catalog.ListFiles("Scripts/", "", true, names);
    EXPECT_EQ(names.size(), 4u);
    names.clear();
    m_catalog.ListFiles("scripts", "?.LUA", true, names);
    EXPECT_EQ(names.size(), 3u);

    EXPECT_NE(m_catalog.Find("client/res/scripts/a.lua"), nullptr);
    EXPECT_EQ(m_catalog.Find("client/res/scripts/zz.lua"), nullptr);
    EXPECT_EQ(m_catalog.Find(""), nullptr);
}

TEST_F(FileCatalogTest, AMissingManifestLeavesTheCatalogClosed) {
    EXPECT_FALSE(m_catalog.Open("missing.txt", "hotfix.txt", Folder().c_str()));
    EXPECT_FALSE(m_catalog.IsOpen());
    EXPECT_FALSE(m_catalog.Open("", "hotfix.txt", Folder().c_str()));
}

}  // namespace
