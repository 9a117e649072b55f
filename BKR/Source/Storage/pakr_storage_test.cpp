#include "BKR/Source/Storage/pakr_storage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BKR/Source/Storage/storage_testutil.h"

namespace Orvo {
namespace {

std::uint64_t GetBE(const std::string& s, std::size_t at, int width) {
    std::uint64_t v = 0;
    for (int i = 0; i < width; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}
void PutBE(std::string& s, std::size_t at, std::uint64_t value, int width) {
    for (int i = width - 1; i >= 0; --i, value >>= 8) s[at + i] = static_cast<char>(value);
}

class PakrStorageTest : public test::MemoryTreeTest {
protected:
    RefPointer<Directory> Open(const char* name, bool create) {
        PakrStorageFactory factory;
        return RefPointer<Directory>(
            dynamic_cast<Directory*>(factory.Create(Directory::OpenArgs(memory_, String(name), create))));
    }
    void Put(const char* name, const std::string& bytes) {
        RefPointer<File> f = memory_->OpenFile(String(name), OpenMode::kWrite, true, nullptr);
        ASSERT_FALSE(f.IsNull());
        ASSERT_TRUE(f->LockedSetSize(0));
        if (!bytes.empty()) {
            ASSERT_TRUE(f->LockedWrite(bytes.size(), bytes.data()));
        }
    }
    std::string NewArchiveBytes() {
        RefPointer<Directory> made = Open("new.pkr", true);
        EXPECT_FALSE(made.IsNull());
        made = nullptr;
        return ReadAll("new.pkr");
    }
};

TEST_F(PakrStorageTest, NewArchiveLayout) {
    const std::string bytes = NewArchiveBytes();
    ASSERT_EQ(bytes.size(), 124u);
    EXPECT_EQ(bytes.substr(0, 4), "PAKR");
    EXPECT_EQ(GetBE(bytes, 4, 8), 124u);
    EXPECT_EQ(GetBE(bytes, 12, 2), 1u);
    EXPECT_EQ(GetBE(bytes, 14, 4), 0u);
    // The root chunk (1, 1) holds the header (26), the contents (20) and the tree (40).
    EXPECT_EQ(GetBE(bytes, 18, 4), 0x00010001u);
    EXPECT_EQ(GetBE(bytes, 22, 8), 106u);
    EXPECT_EQ(GetBE(bytes, 38, 4), 0x00010002u);
    EXPECT_EQ(GetBE(bytes, 42, 8), 26u);
    EXPECT_EQ(GetBE(bytes, 58, 2), 1u);  // version
    EXPECT_EQ(GetBE(bytes, 64, 4), 0x00010003u);
    EXPECT_EQ(GetBE(bytes, 68, 8), 20u);
    EXPECT_EQ(GetBE(bytes, 84, 4), 0x00010005u);
    EXPECT_EQ(GetBE(bytes, 88, 8), 40u);
    EXPECT_EQ(GetBE(bytes, 104, 2), 1u);   // root record: tag 1
    EXPECT_EQ(GetBE(bytes, 112, 8), 20u);  // stored size
    EXPECT_EQ(GetBE(bytes, 120, 4), 0u);   // no children
}

TEST_F(PakrStorageTest, ChunkGrowthAndRemoval) {
    Put("c.pkr", "");
    RefPointer<File> f = memory_->OpenFile(u"c.pkr", OpenMode::kRead | OpenMode::kWrite, false, nullptr);
    RefPointer<PakrFile> pakr(new PakrFile);
    ASSERT_TRUE(pakr->Load(f, true));
    RefPointer<PakrChunk> outer = pakr->CreateChild(1, 3, 0);
    RefPointer<PakrChunk> first = outer->CreateChild(1, 4, kChunkLeaf, 20);
    ASSERT_FALSE(first.IsNull());
    EXPECT_EQ(outer->DataLength(), 40u);
    RefPointer<PakrChunk> second = outer->CreateChild(1, 4, kChunkLeaf, 100);
    ASSERT_FALSE(second.IsNull());
    EXPECT_EQ(outer->DataLength(), 160u);
    EXPECT_EQ(second->Position(), 40u);
    EXPECT_EQ(second->Header().size, 120u);
    // Three levels deep: the middle chunk's growth moves the later sibling.
    RefPointer<PakrChunk> middle = outer->CreateChild(1, 3, 0);
    RefPointer<PakrChunk> leaf = middle->CreateChild(1, 4, kChunkLeaf, 0);
    RefPointer<PakrChunk> last = outer->CreateChild(1, 4, kChunkLeaf, 4);
    ASSERT_TRUE(last->WriteData(0, 4, "tail"));
    const std::uint64_t before = f->LockedGetSize();
    ASSERT_TRUE(leaf->WriteData(0, 8, "grown up"));
    EXPECT_EQ(f->LockedGetSize(), before + 8);
    char tail[4];
    ASSERT_TRUE(last->ReadData(0, 4, tail));
    EXPECT_EQ(std::string(tail, 4), "tail");
    EXPECT_EQ(middle->Header().size, 20u + 28u);
    EXPECT_EQ(outer->Header().size, 20u + 40u + 120u + 48u + 24u);
    // Removal waits for the chunk object to go, then shifts later open children.
    EXPECT_FALSE(outer->RemoveChild(1, 0, 0));
    const std::uint64_t lastPosition = last->Position();
    second = nullptr;
    ASSERT_TRUE(outer->RemoveChild(1, 0, 0));
    EXPECT_EQ(last->Position(), lastPosition - 120);
    ASSERT_TRUE(last->ReadData(0, 4, tail));
    EXPECT_EQ(std::string(tail, 4), "tail");
    leaf = nullptr;
    middle = nullptr;
    last = nullptr;
    first = nullptr;
    outer = nullptr;
    pakr = nullptr;
    f = nullptr;
    const std::string bytes = ReadAll("c.pkr");
    EXPECT_EQ(GetBE(bytes, 4, 8), bytes.size());
}

TEST_F(PakrStorageTest, FilesDirectoriesAndTheWalk) {
    RefPointer<Directory> made = Open("Bricks.pkr", true);
    ASSERT_FALSE(made.IsNull());
    EXPECT_EQ(std::u16string(made->GetName().CStr()), u"Bricks");
    EXPECT_NE(memory_->FindLiveChild(u"Bricks.pkr"), nullptr);
    ASSERT_FALSE(made->CreateDirectory(u"a").IsNull());
    ASSERT_FALSE(made->CreateDirectory(u"data").IsNull());
    EXPECT_TRUE(made->CreateDirectory(u"DATA").IsNull());
    const std::uint64_t ten = 10;
    RefPointer<File> f = made->OpenFile(u"f.bin", OpenMode::kRead | OpenMode::kWrite, true, &ten);
    ASSERT_FALSE(f.IsNull());
    EXPECT_FALSE(f->LockedWriteAt(11, 1, "x"));
    ASSERT_TRUE(f->LockedWriteAt(10, 5, "12345"));
    EXPECT_EQ(f->LockedGetSize(), 15u);
    EXPECT_FALSE(made->Remove(u"f.bin", true));  // open
    f = nullptr;
    ASSERT_FALSE(made->OpenDirectory(u"DATA").IsNull());
    RefPointer<File> inner = made->OpenFileAtPath(u"data/x.txt", OpenMode::kWrite, true, nullptr);
    ASSERT_FALSE(inner.IsNull());
    ASSERT_TRUE(inner->LockedWrite(2, "xy"));
    EXPECT_FALSE(made->Remove(u"data", true));  // a file below is open
    inner = nullptr;
    EXPECT_TRUE(made->FindFirst() == false);
    RefPointer<File> current = made->OpenCurrent(OpenMode::kRead, nullptr);
    ASSERT_FALSE(current.IsNull());
    EXPECT_EQ(std::u16string(current->GetName().CStr()), u"f.bin");
    current = nullptr;
    made = nullptr;

    // The tree records the file as 40 + 2 x 5 bytes with stored size 35.
    const std::string bytes = ReadAll("Bricks.pkr");
    const std::size_t name = bytes.find(std::string("\0f\0.\0b\0i\0n\0\0", 12));
    ASSERT_NE(name, std::string::npos);
    EXPECT_EQ(GetBE(bytes, name + 12, 8), 35u);

    made = Open("Bricks", false);
    ASSERT_FALSE(made.IsNull());
    AString text;
    ASSERT_TRUE(ReadTextFile(Path(String(u"data/x.txt"), made), text));
    EXPECT_STREQ(text.CStr(), "xy");
    ASSERT_TRUE(ReadTextFile(Path(String(u"f.bin"), made), text));
    EXPECT_EQ(text.Length(), 15u);
    EXPECT_EQ(std::string(text.CStr() + 10, 5), "12345");
    // Removal without force takes the removable flag.
    ASSERT_TRUE(made->SetElementAttributes(
        u"a", Attribute::kDirectory | Attribute::kReadable | Attribute::kWritable));
    EXPECT_FALSE(made->Remove(u"a", false));
    EXPECT_TRUE(made->Remove(u"a", true));
    EXPECT_TRUE(made->Remove(u"data", false));
    EXPECT_FALSE(made->Exists(u"data"));
    ASSERT_TRUE(ReadTextFile(Path(String(u"f.bin"), made), text));
    EXPECT_EQ(text.Length(), 15u);
}

TEST_F(PakrStorageTest, UpperCaseSuffixNamesTheRootAndTheMount) {
    RefPointer<Directory> made = Open("BRICKS.PKR", true);
    ASSERT_FALSE(made.IsNull());
    EXPECT_EQ(std::u16string(made->GetName().CStr()), u"BRICKS");
    Directory* mounted = memory_->FindLiveChild(u"BRICKS.pkr");
    EXPECT_EQ(mounted, made.Get());
}

TEST_F(PakrStorageTest, TheWalkSkipsDirectoriesAndKeepsTheIndex) {
    RefPointer<Directory> made = Open("w.pkr", true);
    ASSERT_FALSE(made->CreateDirectory(u"d1").IsNull());
    ASSERT_FALSE(made->CreateDirectory(u"d2").IsNull());
    RefPointer<File> f = made->OpenFile(u"third", OpenMode::kWrite, true, nullptr);
    ASSERT_TRUE(f->LockedWrite(5, "third"));
    f = nullptr;
    EXPECT_FALSE(made->FindFirst());
    f = made->OpenCurrent(OpenMode::kRead, nullptr);
    ASSERT_FALSE(f.IsNull());
    char text[5];
    ASSERT_TRUE(f->LockedRead(5, text));
    EXPECT_EQ(std::string(text, 5), "third");
    EXPECT_TRUE(made->FindNext());
}

TEST_F(PakrStorageTest, ReadOnlyArchive) {
    RefPointer<Directory> made = Open("r.pkr", true);
    RefPointer<File> f = made->OpenFile(u"f", OpenMode::kWrite, true, nullptr);
    f = nullptr;
    made = nullptr;
    ASSERT_TRUE(memory_->SetElementAttributes(u"r.pkr", Attribute::kReadable));
    made = Open("r.pkr", false);
    ASSERT_FALSE(made.IsNull());
    std::uint8_t attributes = 0;
    ASSERT_TRUE(made->GetElementAttributes(u"f", attributes));
    EXPECT_EQ(attributes, Attribute::kReadable);
    EXPECT_TRUE(made->OpenFile(u"f", OpenMode::kWrite, false, nullptr).IsNull());
    EXPECT_TRUE(made->CreateDirectory(u"d").IsNull());
    EXPECT_FALSE(made->Remove(u"f", true));
    EXPECT_FALSE(made->OpenFile(u"f", OpenMode::kRead, false, nullptr).IsNull());
}

TEST_F(PakrStorageTest, LittleEndianTree) {
    std::string bytes = NewArchiveBytes();
    PutBE(bytes, 60, 1, 4);  // archive header flags: bit 0
    // The empty root record, little-endian.
    const std::string record(
        "\x01\x00\x00\x00\x00\x00\x00\x00\x14\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 20);
    bytes.replace(104, 20, record);
    Put("le.pkr", bytes);
    RefPointer<Directory> made = Open("le.pkr", false);
    ASSERT_FALSE(made.IsNull());
    RefPointer<File> f = made->OpenFile(u"n", OpenMode::kWrite, true, nullptr);
    ASSERT_FALSE(f.IsNull());
    f = nullptr;
    made = nullptr;
    const std::string after = ReadAll("le.pkr");
    EXPECT_EQ(GetBE(after, 4, 8), after.size());  // chunk and file headers stay big-endian
    EXPECT_NE(after.find(std::string("\x01\x00", 2)), std::string::npos);
    EXPECT_NE(after.find(std::string("\x02\x00\x07\x00\x00\x00n\x00\x00\x00", 10)), std::string::npos);
    made = Open("le.pkr", false);
    ASSERT_FALSE(made.IsNull());
    EXPECT_TRUE(made->IsFile(u"N"));
}

TEST_F(PakrStorageTest, DamagedArchivesAreRefused) {
    const std::string good = NewArchiveBytes();
    // A tree with one file "f" (tag 2) whose chunk exists.
    std::string withFile;
    {
        RefPointer<Directory> made = Open("one.pkr", true);
        RefPointer<File> f = made->OpenFile(u"f", OpenMode::kWrite, true, nullptr);
        ASSERT_TRUE(f->LockedWrite(3, "abc"));
        f = nullptr;
        made = nullptr;
        withFile = ReadAll("one.pkr");
    }
    const std::size_t fileRecord = withFile.find(std::string("\0\x02\0\0\0\x07\0f\0\0", 10));
    ASSERT_NE(fileRecord, std::string::npos);
    std::vector<std::pair<const char*, std::string>> cases;
    auto edit = [&](const char* what, const std::string& base, std::size_t at, std::uint64_t value,
                    int width) {
        std::string s = base;
        PutBE(s, at, value, width);
        cases.emplace_back(what, s);
    };
    edit("magic", good, 0, 0x50414B53, 4);
    edit("version", good, 12, 2, 2);
    edit("size one off", good, 4, 125, 8);
    edit("root chunk of 0", good, 22, 0, 8);
    edit("root chunk of 19", good, 22, 19, 8);
    edit("root chunk too long", good, 22, 107, 8);
    edit("inner chunk of 0", good, 42, 0, 8);
    edit("archive version", good, 58, 2, 2);
    edit("tree tag 2 at the root", good, 104, 2, 2);
    edit("stored size under 20", good, 112, 19, 8);
    edit("child tag 3", withFile, fileRecord, 3, 2);
    edit("data length 2^64 - 1", withFile, fileRecord + 10, ~0ull, 8);
    edit("name with a slash", withFile, fileRecord + 6, '/', 2);
    {
        std::string s = good;
        PutBE(s, 120, 1, 4);  // a child that the data does not hold
        cases.emplace_back("missing child", s);
    }
    for (const auto& [what, bytes] : cases) {
        Put("bad.pkr", bytes);
        EXPECT_TRUE(Open("bad.pkr", false).IsNull()) << what;
    }
    // A name without its zero unit ends at the end of the data; the file whose
    // tree and chunk disagree on the length does not open.
    std::string lengthOff = withFile;
    PutBE(lengthOff, fileRecord + 10, 24, 8);
    Put("len.pkr", lengthOff);
    RefPointer<Directory> opened = Open("len.pkr", false);
    ASSERT_FALSE(opened.IsNull());
    EXPECT_TRUE(opened->Exists(u"f"));
    EXPECT_TRUE(opened->OpenFile(u"f", OpenMode::kRead, false, nullptr).IsNull());
}

TEST_F(PakrStorageTest, NameWithoutItsZeroUnitEndsWithTheData) {
    Put("t.pkr", "");
    RefPointer<File> f = memory_->OpenFile(u"t.pkr", OpenMode::kRead | OpenMode::kWrite, false, nullptr);
    RefPointer<PakrFile> pakr(new PakrFile);
    ASSERT_TRUE(pakr->Load(f, true));
    RefPointer<PakrChunk> chunk = pakr->CreateChild(1, 5, kChunkLeaf);
    const unsigned char record[] = {0, 1, 0, 0, 0, 3, 0, 'A', 0, 'B'};
    ASSERT_TRUE(chunk->WriteData(0, sizeof(record), record));
    MonolithTree tree(chunk, false, 1000);
    // The name ends with the data; the stored size is then missing, so the
    // record (and the archive) is refused.
    EXPECT_FALSE(tree.Load());
    EXPECT_EQ(std::u16string(tree.GetRoot()->name.CStr()), u"AB");
    EXPECT_EQ(tree.GetRoot()->attributes & Attribute::kWritable, Attribute::kWritable);
}

TEST_F(PakrStorageTest, DeepTreesAreRefused) {
    RefPointer<Directory> made = Open("deep.pkr", true);
    RefPointer<Directory> d = made;
    for (std::uint32_t i = 0; i < kMonolithMaxDepth; ++i) {
        d = d->CreateDirectory(u"d");
        ASSERT_FALSE(d.IsNull()) << i;
    }
    EXPECT_TRUE(d->CreateDirectory(u"d").IsNull());
    d = nullptr;
    made = nullptr;
    EXPECT_FALSE(Open("deep.pkr", false).IsNull());
}

}  // namespace
}  // namespace Orvo
