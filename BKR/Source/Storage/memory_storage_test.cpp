#include "BKR/Source/Storage/memory_storage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "BKR/Source/Storage/storage_testutil.h"

namespace Orvo {
namespace {

using test::MemoryTreeTest;
constexpr std::uint8_t kRW = OpenMode::kRead | OpenMode::kWrite;

TEST_F(MemoryTreeTest, ReadSeekAndSize) {
    RefPointer<File> f = memory_->OpenFile(u"f", kRW, true, nullptr);
    ASSERT_FALSE(f.IsNull());
    char buffer[16] = {};
    std::uint64_t done = 99;
    EXPECT_TRUE(f->Read(0, buffer, &done));   // nothing asked
    EXPECT_FALSE(f->Read(1, buffer, &done));  // never written
    EXPECT_EQ(done, 0u);
    ASSERT_TRUE(f->Write(5, "hello", &done));
    EXPECT_EQ(done, 5u);
    EXPECT_EQ(f->GetSize(), 5u);
    EXPECT_TRUE(f->Seek(5));
    EXPECT_FALSE(f->Seek(6));
    EXPECT_TRUE(f->Read(0, buffer, nullptr));
    ASSERT_TRUE(f->Seek(3));
    EXPECT_FALSE(f->Read(10, buffer, &done));  // reads what is there
    EXPECT_EQ(done, 2u);
    EXPECT_EQ(std::string(buffer, 2), "lo");
    EXPECT_EQ(f->GetPosition(), 5u);
    ASSERT_TRUE(f->Write(3, "!!!", nullptr));  // at the end: extends
    EXPECT_EQ(f->GetSize(), 8u);
    ASSERT_TRUE(f->SetSize(2));
    EXPECT_EQ(f->GetPosition(), 2u);
    ASSERT_TRUE(f->SetSize(0));
    EXPECT_EQ(f->GetPosition(), 0u);
    EXPECT_FALSE(f->SetSize(0x100000000ull));
    // Positions and sizes stay within 32 bits; a write past that changes nothing.
    ASSERT_TRUE(f->Write(4, "abcd", nullptr));
    EXPECT_FALSE(f->WriteAt(4, 0xFFFFFFFFull, "x", &done));
    EXPECT_FALSE(f->Write(0xFFFFFFFFFFFFFFFFull, "x", nullptr));
    EXPECT_EQ(f->GetSize(), 4u);
    EXPECT_EQ(f->GetPosition(), 4u);
}

TEST_F(MemoryTreeTest, AccessFollowsTheOpenMode) {
    MakeFile("f", "abc");
    RefPointer<File> reader = memory_->OpenFile(u"f", OpenMode::kRead | OpenMode::kShareRead, false, nullptr);
    char c;
    EXPECT_FALSE(reader->Write(1, "x", nullptr));
    EXPECT_FALSE(reader->SetSize(1));
    reader = nullptr;
    RefPointer<File> writer = memory_->OpenFile(u"f", OpenMode::kWrite, false, nullptr);
    EXPECT_FALSE(writer->Read(1, &c, nullptr));
    const std::uint64_t size = 1;
    EXPECT_TRUE(memory_->OpenFileAtPath(u"g", OpenMode::kRead, true, &size).IsNull());  // size without write
}

TEST_F(MemoryTreeTest, SharingTable) {
    MakeFile("f", "abc");
    constexpr std::uint8_t R = OpenMode::kRead, W = OpenMode::kWrite, SR = OpenMode::kShareRead,
                           SW = OpenMode::kShareWrite;
    struct Case {
        std::uint8_t first;
        std::uint8_t second;
        bool allowed;
    } cases[] = {
        {R | SR, R | SR, true},
        {R | SR, R, false},
        {R, R | SR, false},
        {W, R | SR, false},
        {W | SR, R | SR, false},
        {W | SR, R | SR | SW, true},
        {W | SR, W | SR, false},
        {W | SR | SW, W | SR | SW, true},
        {R | SR | SW, W | SR | SW, true},
        {R | SR, W | SR, false},
        {R | SR | SW, R | SR, true},
    };
    for (const Case& c : cases) {
        RefPointer<File> first = memory_->OpenFile(u"f", c.first, false, nullptr);
        ASSERT_FALSE(first.IsNull()) << int(c.first);
        RefPointer<File> second = memory_->OpenFile(u"f", c.second, false, nullptr);
        EXPECT_EQ(!second.IsNull(), c.allowed) << int(c.first) << " then " << int(c.second);
    }
    // Releases undid every count: an exclusive open works again.
    EXPECT_FALSE(memory_->OpenFile(u"f", R | W, false, nullptr).IsNull());
}

TEST_F(MemoryTreeTest, WrappedBytes) {
    static const char bytes[] = "archive bytes";
    RefPointer<File> wrap = memory_->WrapBytes(bytes, sizeof bytes);
    ASSERT_FALSE(wrap.IsNull());
    const String name = wrap->GetName();
    EXPECT_EQ(name.Length(), 12u);  // eight address bytes
    EXPECT_EQ(name.Find(u'/'), kNoPosition);
    EXPECT_TRUE(
        memory_
            ->OpenFile(name, OpenMode::kRead | OpenMode::kShareRead | OpenMode::kShareWrite, false, nullptr)
            .IsNull());
    EXPECT_TRUE(memory_->WrapBytes(bytes, sizeof bytes).IsNull());  // same name
    EXPECT_FALSE(memory_->WrapBytes(bytes + 1, 3).IsNull());        // neighbour address, own name
    char out[sizeof bytes];
    EXPECT_TRUE(wrap->Read(sizeof bytes, out, nullptr));
    EXPECT_STREQ(out, bytes);
    EXPECT_FALSE(wrap->Write(1, "x", nullptr));
    wrap = nullptr;
    // Released: readers may come, writers never (the bytes are the caller's).
    EXPECT_FALSE(memory_->OpenFile(name, OpenMode::kRead | OpenMode::kShareRead, false, nullptr).IsNull());
    EXPECT_TRUE(memory_->OpenFile(name, kRW, false, nullptr).IsNull());
    EXPECT_TRUE(
        memory_
            ->OpenFile(name, OpenMode::kWrite | OpenMode::kShareRead | OpenMode::kShareWrite, false, nullptr)
            .IsNull());
    EXPECT_TRUE(memory_->Remove(name, false));
}

TEST_F(MemoryTreeTest, RemoveRules) {
    MakeFile("d/a", "1");
    MakeFile("d/b", "2");
    {
        RefPointer<File> open =
            memory_->OpenFileAtPath(u"d/b", OpenMode::kRead | OpenMode::kShareRead, false, nullptr);
        // The open file holds its directory object, a live child: nothing goes.
        EXPECT_FALSE(memory_->Remove(u"d", true));
        EXPECT_TRUE(memory_->IsFileAtPath(u"d/a"));
        EXPECT_TRUE(memory_->IsFileAtPath(u"d/b"));
    }
    ASSERT_TRUE(memory_->SetAttributesAtPath(u"d/b", Attribute::kReadable));
    EXPECT_FALSE(memory_->Remove(u"d", false));
    EXPECT_TRUE(memory_->Remove(u"d", true));
    EXPECT_FALSE(memory_->Exists(u"d"));
    EXPECT_FALSE(memory_->Remove(u"d", true));
    EXPECT_FALSE(memory_->SetAttributes(Attribute::kReadable));  // directory bit cannot change
}

TEST_F(MemoryTreeTest, LockedMoveOverlappingRanges) {
    for (int direction = 0; direction < 2; ++direction) {
        std::vector<unsigned char> data(300000);
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 7 + i / 251);
        RefPointer<File> f = memory_->OpenFile(u"m", kRW, true, nullptr);
        ASSERT_TRUE(f->SetSize(0));
        ASSERT_TRUE(f->Write(data.size(), data.data(), nullptr));
        const std::uint64_t from = direction == 0 ? 1000 : 100000, to = direction == 0 ? 150000 : 1000;
        const std::uint64_t count = 200000;
        std::vector<unsigned char> expected = data;
        expected.resize(std::max<std::size_t>(data.size(), to + count));
        std::vector<unsigned char> temp(data.begin() + from, data.begin() + from + count);
        std::copy(temp.begin(), temp.end(), expected.begin() + to);
        ASSERT_TRUE(File::LockedMove(f, from, to, count));
        std::vector<unsigned char> got(f->GetSize());
        ASSERT_EQ(got.size(), expected.size());
        ASSERT_TRUE(f->ReadAt(0, got.size(), got.data(), nullptr));
        EXPECT_EQ(got, expected) << direction;
    }
}

// A file that claims any size and reads nothing.
class ClaimingFile : public File {
public:
    explicit ClaimingFile(std::uint64_t size) : size_(size) {}
    bool Read(std::uint64_t, void*, std::uint64_t*) override { return false; }
    bool ReadAt(std::uint64_t, std::uint64_t, void*, std::uint64_t*) override { return false; }
    bool Write(std::uint64_t, const void*, std::uint64_t*) override { return false; }
    bool WriteAt(std::uint64_t, std::uint64_t, const void*, std::uint64_t*) override { return false; }
    bool SetSize(std::uint64_t) override { return false; }
    std::uint64_t GetSize() override { return size_; }
    bool Seek(std::uint64_t) override { return false; }
    std::uint64_t GetPosition() override { return 0; }

private:
    std::uint64_t size_;
};

TEST(ReadFileToStringTest, RefusesClaimedSizesATextCannotHold) {
    AString out("kept");
    for (std::uint64_t size : {0xFFFFFFFFull, 0x100000000ull, 0xFFFFFFFFFFFFFFFFull}) {
        RefPointer<File> f(new ClaimingFile(size));
        EXPECT_FALSE(ReadFileToString(f, out));
        EXPECT_STREQ(out.CStr(), "kept");
    }
    RefPointer<File> small(new ClaimingFile(10));
    EXPECT_FALSE(ReadFileToString(small, out));
    EXPECT_STREQ(out.CStr(), "kept");
}

TEST_F(MemoryTreeTest, ReadFileToStringNeedsTheStart) {
    MakeFile("t", "text");
    RefPointer<File> f = memory_->OpenFile(u"t", OpenMode::kRead | OpenMode::kShareRead, false, nullptr);
    AString out;
    ASSERT_TRUE(ReadFileToString(f, out));
    EXPECT_STREQ(out.CStr(), "text");
    EXPECT_FALSE(ReadFileToString(f, out));
}

TEST(MemoryStorageFactoryTest, WrapsBytesUnderMemory) {
    RefPointer<ObjectFactory> factory = ObjectFactory::Instance();
    RefPointer<MemoryStorageFactory> storage(new MemoryStorageFactory);
    ASSERT_TRUE(factory->Register(typeid(MemoryDirectory), storage, typeid(Directory), 1));
    ASSERT_TRUE(factory->Register(typeid(MemoryFile), storage, typeid(File)));
    storage = nullptr;
    static const char bytes[] = "abc";
    Path path;
    ASSERT_TRUE(WrapMemoryFile(bytes, 3, path));
    EXPECT_TRUE(path.GetString(true).EqualsNoCase(String(u"memory/"), 0, 7));
    AString text;
    ASSERT_TRUE(ReadTextFile(path, text));
    EXPECT_STREQ(text.CStr(), "abc");
    Path again;
    EXPECT_FALSE(WrapMemoryFile(bytes, 3, again));
    RefPointer<Directory> root = RootDirectory::Get();
    EXPECT_NE(root->FindLiveChild(u"memory"), nullptr);
    factory = nullptr;
    path = Path();
    root = nullptr;
    ObjectRegistry::Instance()->Clear();
    EXPECT_EQ(RootDirectory::Get()->FindLiveChild(u"memory"), nullptr);
}

TEST(MemoryStorageFactoryTest, MemoryLeavesTheRootWithItsFactoryWhileFilesStayOpen) {
    RefPointer<ObjectFactory> factory = ObjectFactory::Instance();
    RefPointer<MemoryStorageFactory> storage(new MemoryStorageFactory);
    ASSERT_TRUE(factory->Register(typeid(MemoryDirectory), storage, typeid(Directory), 1));
    storage = nullptr;
    factory = nullptr;
    RefPointer<Directory> root = RootDirectory::Get();
    Directory* memory = root->FindLiveChild(u"memory");
    ASSERT_NE(memory, nullptr);
    RefPointer<File> held = memory->OpenFile(u"kept.txt", OpenMode::kRead | OpenMode::kWrite, true, nullptr);
    ASSERT_FALSE(held.IsNull());
    ASSERT_TRUE(held->LockedWrite(2, "hi"));
    root = nullptr;
    ObjectRegistry::Instance()->Clear();
    // The open file keeps its directory, but no path reaches "memory" any more.
    EXPECT_EQ(RootDirectory::Get()->FindLiveChild(u"memory"), nullptr);
    EXPECT_FALSE(RootDirectory::Get()->ExistsAtPath(u"memory/kept.txt"));
    char text[2] = {};
    EXPECT_TRUE(held->LockedReadAt(0, 2, text));
    EXPECT_EQ(text[1], 'i');
    held = nullptr;
    ObjectRegistry::Instance()->Clear();
}

}  // namespace
}  // namespace Orvo
