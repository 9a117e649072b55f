#include "engine/system/file_search_path.h"
#include "engine/system/file_stream.h"
#include "engine/system/path.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string Standardized(const char* pcPath, bool* pbChanged = nullptr) {
    std::string k(pcPath);
    bool b = NiStandardizePath(k.data());
    if (pbChanged) {
        *pbChanged = b;
    }
    return k.c_str();
}

std::string Normalized(const char* pcPath) {
    std::string k(pcPath);
    NiNormalizePath(k.data());
    return k.c_str();
}

TEST(PathTest, Standardize) {
    bool bChanged = false;
    EXPECT_EQ(Standardized("a//b/c", &bChanged), "a\\b\\c");
    EXPECT_TRUE(bChanged);
    EXPECT_EQ(Standardized("\\\\server\\share", &bChanged), "\\\\server\\share");
    EXPECT_FALSE(bChanged);
    EXPECT_EQ(Standardized("a\\b", &bChanged), "a\\b");
    EXPECT_FALSE(bChanged);
    EXPECT_EQ(Standardized("a\\\\\\b"), "a\\b");
}

TEST(PathTest, Normalize) {
    struct Case {
        const char* pcIn;
        const char* pcOut;
    };
    for (Case k : {Case{"a\\b\\..\\c\\.\\d", "a\\c\\d"}, Case{"c:\\x\\..\\y", "c:\\y"},
                   Case{"..\\a\\..\\b", "..\\b"}, Case{"a/./b//c/", "a\\b\\c\\"},
                   Case{"\\\\srv\\share\\a\\..\\b", "\\\\srv\\share\\b"}, Case{"a\\..\\..\\b", "..\\b"}}) {
        EXPECT_EQ(Normalized(k.pcIn), k.pcOut) << k.pcIn;
    }
}

TEST(PathTest, RootsAndKinds) {
    EXPECT_STREQ(NiSkipPathRoot("\\\\server\\share\\x"), "share\\x");
    EXPECT_STREQ(NiSkipPathRoot("\\abc"), "abc");
    EXPECT_STREQ(NiSkipPathRoot("C:\\abc"), "abc");
    EXPECT_STREQ(NiSkipPathRoot("c:abc"), "abc");
    EXPECT_STREQ(NiSkipPathRoot("abc"), "abc");
    EXPECT_TRUE(NiIsRelativePath("a"));
    EXPECT_TRUE(NiIsRelativePath("ab\\c"));
    EXPECT_FALSE(NiIsRelativePath("\\a"));
    EXPECT_FALSE(NiIsRelativePath("z:x"));
    EXPECT_TRUE(NiIsCleanAbsolutePath("c:\\a\\b"));
    EXPECT_FALSE(NiIsCleanAbsolutePath("c:\\a\\..\\b"));
    EXPECT_FALSE(NiIsCleanAbsolutePath("c:\\a//b"));
    EXPECT_FALSE(NiIsCleanAbsolutePath("a\\b"));
}

TEST(PathTest, RelativeFromAbsolute) {
    char acOut[NI_MAX_PATH];
    EXPECT_GT(NiConvertToRelativePath(acOut, sizeof(acOut), "c:\\x\\y\\z.nif", "c:\\x\\w"), 0u);
    EXPECT_STREQ(acOut, ".\\..\\y\\z.nif");
    EXPECT_GT(NiConvertToRelativePath(acOut, sizeof(acOut), "c:\\x\\y\\z.nif", "c:\\x"), 0u);
    EXPECT_STREQ(acOut, ".\\y\\z.nif");
    EXPECT_EQ(NiConvertToRelativePath(acOut, sizeof(acOut), "c:\\x\\y", "d:\\x"), 0u);
    EXPECT_STREQ(acOut, "");
}

TEST(PathTest, MergeAndAbsolute) {
    char acOut[NI_MAX_PATH];
    EXPECT_EQ(NiMergePath(acOut, sizeof(acOut), "..\\b\\c.nif", "c:\\root\\a"), 15u);
    EXPECT_STREQ(acOut, "c:\\root\\b\\c.nif");
    char acSmall[8];
    EXPECT_EQ(NiMergePath(acSmall, sizeof(acSmall), "long\\name", "c:\\root"), 0u);
    EXPECT_STREQ(acSmall, "");

    char acPath[NI_MAX_PATH] = "sub\\f.nif";
    EXPECT_GT(NiConvertToAbsolutePath(acPath, sizeof(acPath), "c:\\base\\"), 0u);
    EXPECT_STREQ(acPath, "c:\\base\\sub\\f.nif");
    char acLong[NI_MAX_PATH];
    std::string kLongBase = "c:\\" + std::string(270, 'x');
    std::snprintf(acLong, sizeof(acLong), "f");
    EXPECT_EQ(NiConvertToAbsolutePath(acLong, sizeof(acLong), kLongBase.c_str()), 0u);
    EXPECT_STREQ(acLong, "");
}

TEST(PathTest, SplitAndMake) {
    NiPathParts kParts;
    NiSplitPath("c:\\dir\\sub\\name.ext", kParts);
    EXPECT_STREQ(kParts.m_acDrive, "c:");
    EXPECT_STREQ(kParts.m_acDir, "\\dir\\sub\\");
    EXPECT_STREQ(kParts.m_acFName, "name");
    EXPECT_STREQ(kParts.m_acExt, ".ext");
    std::snprintf(kParts.m_acSubDir, sizeof(kParts.m_acSubDir), "extra");
    char acOut[NI_MAX_PATH];
    ASSERT_TRUE(NiMakePath(kParts, acOut, sizeof(acOut)));
    EXPECT_STREQ(acOut, "c:\\dir\\sub\\extra\\name.ext");
    char acSmall[10] = "keep";
    EXPECT_FALSE(NiMakePath(kParts, acSmall, sizeof(acSmall)));
    EXPECT_STREQ(acSmall, "keep");

    NiPathParts kBare;
    std::snprintf(kBare.m_acFName, sizeof(kBare.m_acFName), "a");
    std::snprintf(kBare.m_acExt, sizeof(kBare.m_acExt), "nif");
    ASSERT_TRUE(NiMakePath(kBare, acOut, sizeof(acOut)));
    EXPECT_STREQ(acOut, "a.nif");
}

TEST(PathTest, ContentPathsAreConfined) {
    struct Case {
        const char* pcIn;
        const char* pcOut;  // null: refused
    };
    for (Case k :
         {Case{"textures\\a.dds", "textures\\a.dds"},
          Case{"C:\\Art\\textures\\a.dds", "Art\\textures\\a.dds"},
          Case{"\\\\server\\share\\a.dds", "share\\a.dds"}, Case{"/abs/a.dds", "abs\\a.dds"},
          Case{"a\\..\\b.dds", "b.dds"}, Case{"..\\b.dds", nullptr}, Case{"a\\..\\..\\b.dds", nullptr},
          Case{"c:..\\x", nullptr}, Case{".\\x.dds", "x.dds"}, Case{"", nullptr}}) {
        char acOut[NI_MAX_PATH];
        bool bOk = NiConfineContentPath(k.pcIn, acOut, sizeof(acOut));
        if (k.pcOut) {
            EXPECT_TRUE(bOk) << k.pcIn;
            EXPECT_STREQ(acOut, k.pcOut) << k.pcIn;
        } else {
            EXPECT_FALSE(bOk) << k.pcIn;
        }
    }
}

TEST(FileSearchPathTest, CandidatesInOrder) {
    NiFileSearchPath::SetDefaultPath("defaults");
    NiFileSearchPath kSearch;
    kSearch.SetReferencePath("c:\\game\\models\\tree.nif");
    EXPECT_STREQ(kSearch.GetReferencePath(), "c:\\game\\models\\");
    kSearch.SetFilePath("tex/bark.dds");
    std::vector<std::string> kSeen;
    char acPath[NI_MAX_PATH];
    while (kSearch.GetNextSearchPath(acPath, sizeof(acPath))) {
        kSeen.push_back(acPath);
    }
    EXPECT_EQ(kSeen, (std::vector<std::string>{"tex\\bark.dds", "bark.dds", "c:\\game\\models\\tex\\bark.dds",
                                               "c:\\game\\models\\bark.dds", "defaults\\bark.dds"}));
    kSearch.Reset();
    EXPECT_TRUE(kSearch.GetNextSearchPath(acPath, sizeof(acPath)));
    NiFileSearchPath::SetDefaultPath(nullptr);
}

TEST(FileSearchPathTest, EscapingNameGivesNoCandidate) {
    NiFileSearchPath kSearch;
    kSearch.SetReferencePath("models\\tree.nif");
    kSearch.SetFilePath("..\\..\\secret.txt");
    char acPath[NI_MAX_PATH];
    EXPECT_FALSE(kSearch.GetNextSearchPath(acPath, sizeof(acPath)));
}

TEST(PathTest, CreateDirectoryTree) {
    std::string kRoot = std::string(::testing::TempDir()) + "ni_tree_" + std::to_string(getpid());
    std::string kDeep = kRoot + "/a/b/c";
    EXPECT_TRUE(NiCreateDirectoryTree(kDeep.c_str()));
    EXPECT_TRUE(NiFileStream::DirectoryExists(kDeep.c_str()));
    EXPECT_TRUE(NiCreateDirectoryTree(kDeep.c_str()));
    rmdir(kDeep.c_str());
    rmdir((kRoot + "/a/b").c_str());
    rmdir((kRoot + "/a").c_str());
    rmdir(kRoot.c_str());
    EXPECT_FALSE(NiCreateDirectoryTree(std::string(300, 'x').c_str()));
}

}  // namespace
