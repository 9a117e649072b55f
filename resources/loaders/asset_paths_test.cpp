// Resource kinds from path suffixes, and the path length limit.
#include <gtest/gtest.h>

#include <string>

#include "client/core/log/global_log_capture_testutil.h"
#include "resources/loaders/asset_paths.h"

namespace {

struct KindCase {
    const char* path;
    std::uint32_t kind;
};

TEST(AssetPathsTest, KindComesFromTheFirstMatchingSuffix) {
    const KindCase cases[] = {
        {"models\\tree.nif", 3},
        {"models\\TREE.NIF", 3},
        {"anim\\hero.kfm", 4},
        {"anim\\hero_walk.kf", 10},
        {"t\\a.dds", 5},
        {"t\\a.BMP", 5},
        {"t\\a.png", 5},
        {"t\\a.tga", 5},
        {"maps\\z.zuz", 6},
        {"maps\\z.raw", 7},
        {"maps\\z.lvl", 8},
        {"physics\\rock.hkx", 9},
        {"ugc\\model.kbml", 2},
        {"seq\\a.seq", 1},
        {"maps\\z.zutriggers", 11},
        {"assets\\list.zal", 15},
        {"scripts\\a.scm", 2},
        {"readme.txt", 0},
        {".kf", 10},
        {"kf", 0},
        {"", 0},
        {"a.nif.bak", 0},
    };
    for (const KindCase& entry : cases) EXPECT_EQ(GetResourceKind(entry.path), entry.kind) << entry.path;
}

TEST(AssetPathsTest, NormalisingKeepsCaseAndALeadingPair) {
    EXPECT_EQ(NormalizeAssetPath("Anim//Hero/Walk.kf"), "Anim\\Hero\\Walk.kf");
    EXPECT_EQ(NormalizeAssetPath("\\\\server\\\\share/a.dds"), "\\\\server\\share\\a.dds");
}

TEST(AssetPathsTest, PathsOf260CharactersOrMoreAreRefusedWithALogLine) {
    GlobalLogCapture::Clear();
    EXPECT_TRUE(CheckAssetPathLength(std::string(259, 'a')));
    EXPECT_FALSE(CheckAssetPathLength(std::string(260, 'a')));
    if (GlobalLogCapture::Available()) EXPECT_EQ(GlobalLogCapture::AtLevel(3).size(), 1u);
}

TEST(AssetPathsTest, FolderAndFileName) {
    EXPECT_EQ(AssetFolderOf("trees\\oak.dds"), "trees\\");
    EXPECT_EQ(AssetFolderOf("a/b\\c.dds"), "a/b\\");
    EXPECT_EQ(AssetFolderOf("oak.dds"), "");
    EXPECT_EQ(AssetFileNameOf("a/b\\c.dds"), "c.dds");
    EXPECT_EQ(AssetFileNameOf("oak.dds"), "oak.dds");
}

}  // namespace
