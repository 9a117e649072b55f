#include "BKR/Source/Storage/directory.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "BKR/Source/Storage/memory_storage.h"
#include "BKR/Source/Storage/storage_testutil.h"

namespace Orvo {
namespace {

using test::MemoryTreeTest;

TEST(MatchWildcardTest, GlobTable) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"", "*", true},
        {"anything", "*", true},
        {"", "", true},
        {"a", "", false},
        {"101.xml", "*.xml", true},
        {"101.XML", "*.xml", true},
        {"a.xml.xml", "*.xml", true},
        {"a.xml.txt", "*.xml", false},
        {"xaxbxb", "*a*b", true},
        {"xaxbxc", "*a*b", false},
        {"AB", "ab", true},
        {"abc", "ab", false},
        {"a", "a*", true},
        {"ABcd", "ab*", true},
        {"xab", "ab*", false},
        {"aaa", "a*a", true},
        {"a", "a*a", false},
        {"abcabd", "*ab?", false},
        {"mississippi", "m*iss*pi", true},
        {"x", "**x**", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchWildcard(String(c.name), String(c.pattern)), c.match) << c.name << " ~ " << c.pattern;
    }
}

TEST(PathSplitTest, NormalisesComponents) {
    struct Case {
        const char* path;
        std::vector<std::u16string> expected;
    } cases[] = {
        {"a/./b/../c", {u"a", u"c"}},
        {"a/..", {}},
        {"a/../..", {u".."}},
        {"../x", {u"..", u"x"}},
        {"", {}},
        {"/a", {u"", u"a"}},
        {"a//b", {u"a", u"", u"b"}},
        {"a/", {u"a", u""}},
    };
    for (const Case& c : cases) {
        BasicArray<String> parts;
        Directory::SplitPath(String(c.path), parts);
        std::vector<std::u16string> got;
        for (const String& p : parts) got.emplace_back(p.CStr(), p.Length());
        EXPECT_EQ(got, c.expected) << c.path;
    }
}

TEST_F(MemoryTreeTest, ResolvesNormalisedPaths) {
    ASSERT_FALSE(memory_->OpenDirectoryAtPath(u"a/b", true).IsNull());
    ASSERT_FALSE(memory_->OpenDirectoryAtPath(u"a/c", true).IsNull());
    RefPointer<Directory> found;
    ASSERT_TRUE(memory_->ResolveDirectory(u"a/./b/../c", found));
    EXPECT_EQ(std::u16string(found->GetName(true).CStr()), u"memory/a/c");
    ASSERT_TRUE(memory_->ResolveDirectory(u"a/..", found));
    EXPECT_EQ(found.Get(), memory_.Get());
    EXPECT_FALSE(root_->ResolveDirectory(u"../x", found));
    EXPECT_TRUE(found.IsNull());
    // Case-insensitive among the live children.
    ASSERT_TRUE(root_->ResolveDirectory(u"MEMORY/A", found));
}

TEST_F(MemoryTreeTest, EmptyComponentsNameNothing) {
    MakeFile("dir/x.xml", "1");
    for (const char* path : {"/dir/x.xml", "dir//x.xml", "dir/x.xml/", "dir/"}) {
        EXPECT_TRUE(memory_->OpenFileAtPath(String(path), OpenMode::kRead, false, nullptr).IsNull()) << path;
        EXPECT_FALSE(memory_->ExistsAtPath(String(path))) << path;
    }
    // Creation never makes an element with an empty or dotted name.
    EXPECT_TRUE(memory_->OpenFileAtPath(u"dir//y", OpenMode::kWrite, true, nullptr).IsNull());
    EXPECT_TRUE(memory_->OpenFileAtPath(u"dir/", OpenMode::kWrite, true, nullptr).IsNull());
    EXPECT_TRUE(memory_->OpenDirectoryAtPath(u"/z", true).IsNull());
    EXPECT_FALSE(memory_->ExistsAtPath(u""));
    const char16_t nul[] = {u'a', 0, u'b'};
    EXPECT_TRUE(memory_->OpenFileAtPath(String(nul, 3), OpenMode::kWrite, true, nullptr).IsNull());
}

TEST_F(MemoryTreeTest, PathChange) {
    MakeFile("x.xml", "abc");
    Path path;
    ASSERT_TRUE(path.Change(u"MEMORY/x.xml"));
    EXPECT_EQ(std::u16string(path.GetString(true).CStr()), u"memory/x.xml");
    EXPECT_TRUE(path.IsFile());
    AString text;
    ASSERT_TRUE(ReadTextFile(path, text));
    EXPECT_STREQ(text.CStr(), "abc");

    ASSERT_TRUE(path.Change(u".."));  // names "memory" itself
    EXPECT_EQ(std::u16string(path.GetName().CStr()), u"memory");
    EXPECT_EQ(path.GetDirectory(), root_.Get());

    Path loose;
    EXPECT_FALSE(loose.Change(u".."));
    EXPECT_FALSE(loose.Change(u"memory/missing/x"));
    EXPECT_TRUE(loose.GetName().IsEmpty());
}

TEST_F(MemoryTreeTest, RemoveAtPathRefusesLiveChildren) {
    RefPointer<Directory> sub = memory_->OpenDirectoryAtPath(u"sub", true);
    ASSERT_FALSE(sub.IsNull());
    EXPECT_FALSE(memory_->RemoveAtPath(u"sub", true));
    EXPECT_FALSE(memory_->Remove(u"sub", true));  // the direct call refuses too
    sub = nullptr;
    EXPECT_TRUE(memory_->RemoveAtPath(u"sub", true));
    EXPECT_FALSE(memory_->ExistsAtPath(u"sub"));
}

TEST_F(MemoryTreeTest, TwoObjectsOverOneDirectoryKeepTheFirstListed) {
    RefPointer<Directory> first = memory_->OpenDirectoryAtPath(u"d", true);
    RefPointer<Directory> second = memory_->OpenDirectory(u"d");
    ASSERT_FALSE(second.IsNull());
    EXPECT_EQ(memory_->FindLiveChild(u"d"), first.Get());
    second = nullptr;  // must not unlist the first
    EXPECT_EQ(memory_->FindLiveChild(u"d"), first.Get());
    EXPECT_FALSE(memory_->RemoveAtPath(u"d", true));
    first = nullptr;
    EXPECT_EQ(memory_->FindLiveChild(u"d"), nullptr);
}

TEST_F(MemoryTreeTest, CopyRules) {
    MakeFile("a.txt", "source");
    MakeFile("b.txt", "target");
    EXPECT_FALSE(memory_->Copy(u"a.txt", memory_, u"b.txt", false, false));
    EXPECT_EQ(ReadAll("b.txt"), "target");

    ASSERT_TRUE(memory_->SetAttributesAtPath(u"b.txt", Attribute::kReadable | Attribute::kRemovable));
    EXPECT_FALSE(memory_->Copy(u"a.txt", memory_, u"b.txt", true, false));
    std::uint8_t attributes = 0;
    ASSERT_TRUE(memory_->SetAttributesAtPath(
        u"a.txt", Attribute::kReadable | Attribute::kWritable | Attribute::kHidden));
    EXPECT_TRUE(memory_->Copy(u"a.txt", memory_, u"b.txt", true, true));
    EXPECT_EQ(ReadAll("b.txt"), "source");
    ASSERT_TRUE(memory_->GetAttributesAtPath(u"b.txt", attributes));
    EXPECT_EQ(attributes, Attribute::kReadable | Attribute::kWritable | Attribute::kHidden);
}

TEST_F(MemoryTreeTest, CopyDirectoryCopiesTreeButNeverIntoItself) {
    MakeFile("src/one.txt", "1");
    MakeFile("src/deep/two.txt", "22");
    EXPECT_TRUE(memory_->Copy(u"src", memory_, u"dst", false, false));
    EXPECT_EQ(ReadAll("dst/one.txt"), "1");
    EXPECT_EQ(ReadAll("dst/deep/two.txt"), "22");
    RefPointer<Directory> src = memory_->OpenDirectoryAtPath(u"src", false);
    EXPECT_FALSE(memory_->Copy(u"src", src, u"inner", false, false));
    EXPECT_FALSE(memory_->Copy(u"src", memory_, u"SRC", false, false));
    EXPECT_FALSE(src->Exists(u"inner"));
}

TEST_F(MemoryTreeTest, RenameAndMove) {
    MakeFile("a.txt", "x");
    EXPECT_FALSE(root_->Rename(u"memory", u"other"));
    EXPECT_TRUE(memory_->Rename(u"a.txt", u"b.txt"));
    EXPECT_EQ(ReadAll("b.txt"), "x");
    MakeFile("c.txt", "y");
    EXPECT_FALSE(memory_->Rename(u"b.txt", u"C.TXT"));
    RefPointer<Directory> d = memory_->OpenDirectoryAtPath(u"d", true);
    EXPECT_FALSE(memory_->Rename(u"d", u"e"));
    EXPECT_TRUE(memory_->Move(u"c.txt", d, u"c2.txt", false, false));
    EXPECT_EQ(ReadAll("d/c2.txt"), "y");
    EXPECT_FALSE(memory_->Exists(u"c.txt"));
}

TEST_F(MemoryTreeTest, FindListsFilesAndLiveChildren) {
    MakeFile("z.xml", "");
    MakeFile("A.xml", "");
    MakeFile("b.txt", "");
    RefPointer<Directory> mounted(new MemoryProtocolDirectory(u"m.xml"));
    ASSERT_TRUE(mounted->Mount(memory_));
    DescriptorSet found;
    root_->Find(u"memory/*.xml", found);
    std::vector<std::u16string> names;
    for (const Descriptor& d : found) names.emplace_back(d.name.CStr());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"A.xml", u"m.xml", u"z.xml"}));
    EXPECT_FALSE(mounted->Mount(memory_));
    RefPointer<Directory> twin(new MemoryProtocolDirectory(u"M.XML"));
    EXPECT_FALSE(twin->Mount(memory_));
    EXPECT_FALSE(root_->Mount(memory_));
    EXPECT_TRUE(mounted->AddAlias(u"alias"));
    EXPECT_EQ(memory_->FindLiveChild(u"ALIAS"), mounted.Get());
    mounted = nullptr;
    EXPECT_EQ(memory_->FindLiveChild(u"alias"), nullptr);
}

TEST_F(MemoryTreeTest, WalkVisitsFilesInNameOrder) {
    MakeFile("w/b.xml", "b");
    MakeFile("w/A.xml", "a");
    ASSERT_FALSE(memory_->OpenDirectoryAtPath(u"w/sub", true).IsNull());
    RefPointer<Directory> w = memory_->OpenDirectoryAtPath(u"w", false);
    std::vector<std::u16string> seen;
    {
        ScopedDirectoryWalk walk(w);
        for (bool done = w->IsWalkDone(); !done; done = w->FindNext()) {
            RefPointer<File> f = w->OpenCurrent(OpenMode::kRead | OpenMode::kShareRead, nullptr);
            ASSERT_FALSE(f.IsNull());
            seen.emplace_back(f->GetName().CStr());
        }
    }
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"A.xml", u"b.xml"}));
    EXPECT_FALSE(w->IsWalking());
    // The lock is free again: another thread can take it.
    std::thread other([] { FileLockGuard g(FileLock()); });
    other.join();

    RefPointer<Directory> only = memory_->OpenDirectoryAtPath(u"w/sub", false);
    ASSERT_FALSE(only.IsNull());
    ASSERT_FALSE(only->OpenDirectoryAtPath(u"x", true).IsNull());
    EXPECT_TRUE(only->LockedFindFirst());
    only->EndWalkAndUnlock();
}

TEST_F(MemoryTreeTest, CreateUniqueFile) {
    RefPointer<File> a = memory_->CreateUniqueFile(u"tmp/.kbml", OpenMode::kRead, nullptr);
    RefPointer<File> b = memory_->CreateUniqueFile(u"tmp/.kbml", OpenMode::kRead, nullptr);
    ASSERT_FALSE(a.IsNull());
    ASSERT_FALSE(b.IsNull());
    const String name = a->GetName();
    EXPECT_EQ(name.Length(), 36u + 5u);
    EXPECT_TRUE(name.EndsWith(String(u".kbml")));
    EXPECT_NE(std::u16string(name.CStr()), std::u16string(b->GetName().CStr()));
    EXPECT_TRUE(a->LockedWrite(3, "abc"));
    // The root never makes files: the attempt ends.
    EXPECT_TRUE(root_->CreateUniqueFile(u"x", OpenMode::kRead, nullptr).IsNull());
}

TEST_F(MemoryTreeTest, ThreadsWorkingOnTheTreeAtOnce) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([this, t] {
            for (int i = 0; i < 50; ++i) {
                AString n;
                n.Append("t");
                n.AppendNumber(static_cast<std::uint32_t>(t));
                n.Append("/f");
                n.AppendNumber(static_cast<std::uint32_t>(i));
                RefPointer<File> f = memory_->OpenFileAtPath(String(n), OpenMode::kWrite, true, nullptr);
                ASSERT_FALSE(f.IsNull());
                ASSERT_TRUE(f->LockedWrite(1, "x"));
                f = nullptr;
                RefPointer<Directory> d = memory_->OpenDirectoryAtPath(String(n).Substring(0, 2), false);
                ASSERT_FALSE(d.IsNull());
            }
        });
    }
    for (auto& t : threads) t.join();
    DescriptorSet found;
    memory_->Find(u"t0/*", found);
    EXPECT_EQ(found.size(), 50u);
}

}  // namespace
}  // namespace Orvo
