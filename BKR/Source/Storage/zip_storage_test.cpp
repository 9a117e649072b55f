#include "BKR/Source/Storage/zip_storage.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "BKR/Source/Storage/storage_testutil.h"

namespace Orvo {
namespace {

void PutLE(std::string& out, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}
std::uint32_t GetLE(const std::string& s, std::size_t at, int width) {
    std::uint32_t v = 0;
    for (int i = 0; i < width; ++i) v |= std::uint32_t{static_cast<unsigned char>(s[at + i])} << (8 * i);
    return v;
}

// One member of a hand-made archive; data is stored unless `method` says
// otherwise (the bytes are written as given).
struct ZipTestMember {
    ZipTestMember(std::string n, std::string d) : name(std::move(n)), data(std::move(d)) {}
    std::string name;
    std::string data;
    std::uint16_t method = 0;
    std::uint16_t flags = 0;
    std::uint16_t madeBy = 20;
    std::uint32_t external = 0;
    std::int64_t sizeOverride = -1;  // uncompressed size claimed in both records
    std::uint32_t crcXor = 0;        // spoils the CRC in both records
    std::string localOverride;       // replaces the local header's 30 bytes when set
};

std::string BuildTestZip(const std::vector<ZipTestMember>& members, const std::string& comment = "",
                         int countDelta = 0) {
    std::string body, central;
    for (const ZipTestMember& m : members) {
        const auto crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(m.data.data()),
                                                          static_cast<uInt>(m.data.size()))) ^
                         m.crcXor;
        const std::uint32_t size = m.sizeOverride >= 0 ? static_cast<std::uint32_t>(m.sizeOverride)
                                                       : static_cast<std::uint32_t>(m.data.size());
        const auto offset = static_cast<std::uint32_t>(body.size());
        std::string local;
        PutLE(local, 0x04034b50, 4);
        PutLE(local, 20, 2);
        PutLE(local, m.flags, 2);
        PutLE(local, m.method, 2);
        PutLE(local, 0, 4);
        PutLE(local, crc, 4);
        PutLE(local, m.data.size(), 4);
        PutLE(local, size, 4);
        PutLE(local, m.name.size(), 2);
        PutLE(local, 0, 2);
        if (!m.localOverride.empty()) local = m.localOverride;
        body += local + m.name + m.data;
        PutLE(central, 0x02014b50, 4);
        PutLE(central, m.madeBy, 2);
        PutLE(central, 20, 2);
        PutLE(central, m.flags, 2);
        PutLE(central, m.method, 2);
        PutLE(central, 0, 4);
        PutLE(central, crc, 4);
        PutLE(central, m.data.size(), 4);
        PutLE(central, size, 4);
        PutLE(central, m.name.size(), 2);
        PutLE(central, 0, 6);
        PutLE(central, 0, 2);
        PutLE(central, m.external, 4);
        PutLE(central, offset, 4);
        central += m.name;
    }
    std::string out = body + central;
    PutLE(out, 0x06054b50, 4);
    PutLE(out, 0, 4);
    PutLE(out, members.size() + countDelta, 2);
    PutLE(out, members.size() + countDelta, 2);
    PutLE(out, central.size(), 4);
    PutLE(out, body.size(), 4);
    PutLE(out, comment.size(), 2);
    return out + comment;
}

class ZipStorageTest : public test::MemoryTreeTest {
protected:
    void PutArchive(const std::string& bytes, const char* name = "a.zip") {
        RefPointer<File> f = memory_->OpenFile(String(name), OpenMode::kWrite, true, nullptr);
        ASSERT_FALSE(f.IsNull());
        ASSERT_TRUE(f->LockedSetSize(0));
        if (!bytes.empty()) {
            ASSERT_TRUE(f->LockedWrite(bytes.size(), bytes.data()));
        }
    }
    RefPointer<Directory> Open(const char* name = "a.zip", bool create = false) {
        ZipStorageFactory factory;
        return RefPointer<Directory>(
            dynamic_cast<Directory*>(factory.Create(Directory::OpenArgs(memory_, String(name), create))));
    }
    std::string Bytes(const char* name = "a.zip") { return ReadAll(name); }
    std::string ReadMember(Directory* zip, const char* path) {
        RefPointer<File> f =
            zip->OpenFileAtPath(String(path), OpenMode::kRead | OpenMode::kShareRead, false, nullptr);
        if (f.IsNull()) return "<none>";
        AString text;
        if (!ReadFileToString(f, text)) return "<unread>";
        return std::string(text.CStr(), text.Length());
    }
    bool WriteMember(Directory* zip, const char* path, const std::string& data) {
        RefPointer<File> f =
            zip->OpenFileAtPath(String(path), OpenMode::kRead | OpenMode::kWrite, true, nullptr);
        return !f.IsNull() && f->LockedSetSize(0) &&
               (data.empty() || f->LockedWrite(data.size(), data.data()));
    }
};

TEST_F(ZipStorageTest, EmptyFileBecomesAnEmptyArchiveAndTakesAMember) {
    PutArchive("");
    RefPointer<Directory> zip = Open();
    ASSERT_FALSE(zip.IsNull());
    EXPECT_TRUE(zip->IsEmpty());
    EXPECT_EQ(std::u16string(zip->GetName().CStr()), u"a");
    EXPECT_NE(memory_->FindLiveChild(u"a.zip"), nullptr);
    RefPointer<File> x = zip->OpenFile(u"x", OpenMode::kRead | OpenMode::kWrite, true, nullptr);
    ASSERT_FALSE(x.IsNull());
    x = nullptr;
    zip = nullptr;
    const std::string bytes = Bytes();
    ASSERT_EQ(bytes.size(), 78u + 22u);
    EXPECT_EQ(GetLE(bytes, 0, 4), 0x04034b50u);
    EXPECT_EQ(GetLE(bytes, 26, 2), 1u);
    EXPECT_EQ(bytes[30], 'x');
    EXPECT_EQ(GetLE(bytes, 31, 4), 0x02014b50u);
    EXPECT_EQ(GetLE(bytes, 78, 4), 0x06054b50u);
    EXPECT_EQ(GetLE(bytes, 78 + 10, 2), 1u);
    EXPECT_EQ(GetLE(bytes, 78 + 12, 4), 47u);
    EXPECT_EQ(GetLE(bytes, 78 + 16, 4), 31u);

    PutArchive("", "b.zip");
    RefPointer<Directory> b = Open("b.zip");
    ASSERT_FALSE(b.IsNull());
    b = nullptr;
    EXPECT_EQ(Bytes("b.zip"), std::string("PK\x05\x06", 4) + std::string(18, '\0'));
}

TEST_F(ZipStorageTest, EndRecordSearch) {
    const std::string plain = BuildTestZip({{"data/bricks.xml", "<b/>"}});
    // Comments of every size up to the largest are found; the signature nearest
    // the end wins.
    for (std::size_t length : {std::size_t{0}, std::size_t{65513}, std::size_t{65535}}) {
        PutArchive(BuildTestZip({{"data/bricks.xml", "<b/>"}}, std::string(length, 'c')));
        RefPointer<Directory> zip = Open();
        ASSERT_FALSE(zip.IsNull()) << length;
        EXPECT_EQ(ReadMember(zip, "Data/Bricks.XML"), "<b/>");
    }
    std::string decoy = plain.substr(plain.size() - 22);
    PutArchive(BuildTestZip({{"data/bricks.xml", "<b/>"}}, std::string("xx") + decoy));
    EXPECT_TRUE(Open().IsNull());  // the decoy in the comment is taken and fails its checks
}

TEST_F(ZipStorageTest, BadArchivesAreRefused) {
    const std::string good = BuildTestZip({{"a.txt", "hello"}});
    std::vector<std::string> bad;
    bad.push_back(good.substr(0, good.size() - 1));  // truncated end record
    bad.push_back("abcd");
    {
        std::string s = good;
        s[s.size() - 22 + 4] = 1;  // this disk
        bad.push_back(s);
    }
    {
        std::string s = good;
        s[s.size() - 22 + 8] = 2;  // entries here differ from the total
        bad.push_back(s);
    }
    bad.push_back(BuildTestZip({{"a.txt", "hello"}, {"b.txt", "x"}}, "", 1));  // 3 counted, 2 found
    bad.push_back("junk" + good);                                              // data in front
    {
        // Central offset and size that meet the end record only modulo 2^32.
        std::string s = good;
        const std::size_t end = s.size() - 22;
        const std::uint32_t size = GetLE(s, end + 12, 4) + 0x80000000u;
        const std::uint32_t offset = GetLE(s, end + 16, 4) + 0x80000000u;
        for (int i = 0; i < 4; ++i) {
            s[end + 12 + i] = static_cast<char>(size >> (8 * i));
            s[end + 16 + i] = static_cast<char>(offset >> (8 * i));
        }
        bad.push_back(s);
    }
    {
        std::string s = good;
        s[s.size() - 22 - 5 - 46 + 28] = 100;  // name runs into the end record
        bad.push_back(s);
    }
    bad.push_back(BuildTestZip({{"/a.txt", "x"}}));
    bad.push_back(BuildTestZip({{"a//b.txt", "x"}}));
    bad.push_back(BuildTestZip({{"../up.txt", "x"}}));
    bad.push_back(BuildTestZip({{"a/./b.txt", "x"}}));
    bad.push_back(BuildTestZip({{"a\\b.txt", "x"}}));
    bad.push_back(BuildTestZip({{std::string("a\0b", 3), "x"}}));
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "d/";
    bad.push_back(BuildTestZip({{deep + "f", "x"}}));
    int index = 0;
    for (const std::string& bytes : bad) {
        PutArchive(bytes);
        EXPECT_TRUE(Open().IsNull()) << "case " << index;
        ++index;
    }
}

TEST_F(ZipStorageTest, MembersThatDoNotReadAreRefused) {
    std::string packed(64, '\0');
    ZipTestMember encrypted{"enc.txt", "hello"};
    encrypted.flags = 1;
    ZipTestMember method12{"m12.txt", "hello"};
    method12.method = 12;
    ZipTestMember claimsMore{"big.txt", "hello"};
    claimsMore.sizeOverride = 0x7FFFFFFF;
    claimsMore.method = 8;
    ZipTestMember unequal{"unequal.txt", "hello"};
    unequal.sizeOverride = 4;
    ZipTestMember badCrc{"crc.txt", "hello"};
    badCrc.crcXor = 1;
    badCrc.method = 0;
    ZipTestMember wrongLocal{"local.txt", "hello"};
    wrongLocal.localOverride = std::string(30, 'L');
    ZipTestMember fine{"fine.txt", "hello"};
    PutArchive(BuildTestZip({encrypted, method12, claimsMore, unequal, badCrc, wrongLocal, fine}));
    RefPointer<Directory> zip = Open();
    ASSERT_FALSE(zip.IsNull());
    for (const char* name : {"enc.txt", "m12.txt", "big.txt", "unequal.txt", "local.txt"}) {
        EXPECT_EQ(ReadMember(zip, name), "<none>") << name;
    }
    // A stored member read straight from the archive is not checked whole; a
    // loaded one is.
    RefPointer<File> crc = zip->OpenFile(u"crc.txt", OpenMode::kRead | OpenMode::kWrite, false, nullptr);
    EXPECT_TRUE(crc.IsNull());
    EXPECT_EQ(ReadMember(zip, "fine.txt"), "hello");
    DescriptorSet listed;
    zip->List(u"*", listed);
    EXPECT_EQ(listed.size(), 7u);

    // A deflated member whose stream ends early hands out nothing.
    std::string text(1000, 'a');
    uLongf packedLength = compressBound(text.size());
    std::string deflated(packedLength, '\0');
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(text.data());
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(deflated.data());
    z.avail_out = static_cast<uInt>(deflated.size());
    deflate(&z, Z_FINISH);
    deflated.resize(z.total_out);
    deflateEnd(&z);
    ZipTestMember shortStream{"short.txt", deflated};
    shortStream.method = 8;
    shortStream.sizeOverride = 1000;
    ZipTestMember longClaim{"long.txt", deflated};
    longClaim.method = 8;
    longClaim.sizeOverride = 1001;
    zip = nullptr;
    PutArchive(BuildTestZip({shortStream, longClaim}));
    zip = Open();
    ASSERT_FALSE(zip.IsNull());
    EXPECT_EQ(ReadMember(zip, "long.txt"), "<none>");
}

TEST_F(ZipStorageTest, TreeFromNames) {
    ZipTestMember dos{"ro.txt", "r"};
    dos.madeBy = 0;
    dos.external = 0x01;
    ZipTestMember unix{"x.sh", "s"};
    unix.madeBy = 0x0300;
    unix.external = 0x01C00000u;  // owner read, write, execute
    PutArchive(BuildTestZip({{"a/b.txt", "b"}, {"a", "file"}, {"d/", ""}, {"D/", ""}, dos, unix}));
    RefPointer<Directory> zip = Open();
    ASSERT_FALSE(zip.IsNull());
    std::uint8_t attributes = 0;
    ASSERT_TRUE(zip->GetElementAttributes(u"a", attributes));
    EXPECT_EQ(attributes, Attribute::kDirectory);  // implied, and the file "a" cannot be reached
    EXPECT_EQ(ReadMember(zip, "a/b.txt"), "b");
    EXPECT_EQ(ReadMember(zip, "a"), "<none>");
    ASSERT_TRUE(zip->GetElementAttributes(u"ro.txt", attributes));
    EXPECT_EQ(attributes, Attribute::kReadable);
    ASSERT_TRUE(zip->GetElementAttributes(u"x.sh", attributes));
    EXPECT_EQ(attributes,
              Attribute::kReadable | Attribute::kWritable | Attribute::kRemovable | Attribute::kExecutable);
    ASSERT_TRUE(zip->GetElementAttributes(u"d", attributes));
    EXPECT_EQ(attributes,
              Attribute::kDirectory | Attribute::kReadable | Attribute::kWritable | Attribute::kRemovable);
    // The walk never stops at a directory, and two objects share it.
    RefPointer<Directory> again = memory_->OpenDirectoryAtPath(u"a.zip", false);
    ASSERT_EQ(again.Get(), zip.Get());
    EXPECT_FALSE(zip->FindFirst());
    RefPointer<File> first = zip->OpenCurrent(OpenMode::kRead | OpenMode::kShareRead, nullptr);
    ASSERT_FALSE(first.IsNull());
    EXPECT_EQ(std::u16string(first->GetName().CStr()), u"ro.txt");
    EXPECT_FALSE(zip->FindNext());
    first = zip->OpenCurrent(OpenMode::kRead | OpenMode::kShareRead, nullptr);
    EXPECT_EQ(std::u16string(first->GetName().CStr()), u"x.sh");
    EXPECT_TRUE(zip->FindNext());
}

TEST_F(ZipStorageTest, ReadsSeeksAndWritesAtTheEnd) {
    PutArchive(BuildTestZip({{"m.txt", "0123456789"}}));
    RefPointer<Directory> zip = Open();
    RefPointer<File> f = zip->OpenFile(u"m.txt", OpenMode::kRead, false, nullptr);
    ASSERT_FALSE(f.IsNull());
    char buffer[16] = {};
    std::uint64_t done = 9;
    EXPECT_FALSE(f->LockedReadAt(8, 4, buffer, &done));
    EXPECT_EQ(done, 2u);
    EXPECT_FALSE(f->LockedReadAt(10, 1, buffer, &done));
    EXPECT_EQ(done, 0u);
    EXPECT_FALSE(f->LockedSeek(11));
    EXPECT_TRUE(f->LockedSeek(10));
    f = nullptr;
    f = zip->OpenFile(u"m.txt", OpenMode::kRead | OpenMode::kWrite, false, nullptr);
    ASSERT_FALSE(f.IsNull());
    EXPECT_TRUE(zip->OpenFile(u"m.txt", OpenMode::kWrite | OpenMode::kShareRead, false, nullptr).IsNull());
    EXPECT_FALSE(f->LockedWriteAt(11, 1, "x"));
    EXPECT_TRUE(f->LockedWriteAt(10, 2, "ab"));
    EXPECT_TRUE(f->LockedSetSize(5));
    EXPECT_TRUE(f->LockedSetSize(7));
    ASSERT_TRUE(f->LockedReadAt(0, 7, buffer));
    EXPECT_EQ(std::string(buffer, 7), std::string("01234\0\0", 7));
    f = nullptr;
    EXPECT_EQ(ReadMember(zip, "m.txt"), std::string("01234\0\0", 7));
}

TEST_F(ZipStorageTest, EditsShiftLaterMembersAndKeepAValidArchive) {
    std::string big;
    for (int i = 0; i < 40000; ++i) big.push_back(static_cast<char>('a' + (i * 7919 % 26)));
    ZipTestMember described{"first.bin", big};
    PutArchive(BuildTestZip({described, {"second.txt", "second"}, {"third/x.txt", "third"}}));
    RefPointer<Directory> zip = Open();
    ASSERT_FALSE(zip.IsNull());
    {
        RefPointer<File> f = zip->OpenFile(u"first.bin", OpenMode::kRead | OpenMode::kWrite, false, nullptr);
        ASSERT_FALSE(f.IsNull());
        ASSERT_TRUE(f->LockedWriteAt(100, 1, "Z"));
    }
    big[100] = 'Z';
    EXPECT_EQ(ReadMember(zip, "first.bin"), big);
    EXPECT_EQ(ReadMember(zip, "second.txt"), "second");
    EXPECT_EQ(ReadMember(zip, "third/x.txt"), "third");
    // Cut to nothing: stored, sizes and CRC 0.
    ASSERT_TRUE(WriteMember(zip, "second.txt", ""));
    ASSERT_TRUE(WriteMember(zip, "new/deeper.txt", "fresh"));
    EXPECT_TRUE(zip->RemoveAtPath(u"third", false));
    zip = nullptr;
    const std::string bytes = Bytes();
    zip = Open();
    ASSERT_FALSE(zip.IsNull());
    EXPECT_EQ(ReadMember(zip, "first.bin"), big);
    EXPECT_EQ(ReadMember(zip, "second.txt"), "");
    EXPECT_EQ(ReadMember(zip, "new/deeper.txt"), "fresh");
    EXPECT_FALSE(zip->Exists(u"third"));
    const std::size_t second = bytes.find("second.txt");
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(GetLE(bytes, second - 30 + 8, 2), 0u);   // method
    EXPECT_EQ(GetLE(bytes, second - 30 + 14, 4), 0u);  // CRC-32
    EXPECT_EQ(GetLE(bytes, second - 30 + 18, 4), 0u);
    EXPECT_EQ(GetLE(bytes, 8, 2), 8u);  // the big member is deflated now
}

TEST_F(ZipStorageTest, AMemberWhoseNameIsTakenStaysOwnedAndMovesWithEdits) {
    PutArchive(BuildTestZip({{"dup.txt", "first"}, {"DUP.txt", "second"}, {"after.txt", "after"}}));
    RefPointer<Directory> zip = Open();
    ASSERT_FALSE(zip.IsNull());
    EXPECT_EQ(ReadMember(zip, "dup.txt"), "first");  // the first in the central directory
    ASSERT_TRUE(WriteMember(zip, "dup.txt", std::string(3000, 'g')));
    ASSERT_TRUE(WriteMember(zip, "added.txt", "added"));
    EXPECT_TRUE(zip->Remove(u"after.txt", false));
    zip = nullptr;
    zip = Open();
    ASSERT_FALSE(zip.IsNull());
    EXPECT_EQ(ReadMember(zip, "dup.txt"), std::string(3000, 'g'));
    EXPECT_EQ(ReadMember(zip, "added.txt"), "added");
    EXPECT_FALSE(zip->Exists(u"after.txt"));
}

TEST_F(ZipStorageTest, TheLastWriterFlushesWhileAReaderStaysOpen) {
    PutArchive(BuildTestZip({{"m.txt", "old"}}));
    RefPointer<Directory> zip = Open();
    RefPointer<File> writer =
        zip->OpenFile(u"m.txt", OpenMode::kRead | OpenMode::kWrite | OpenMode::kShareRead, false, nullptr);
    ASSERT_FALSE(writer.IsNull());
    RefPointer<File> reader = zip->OpenFile(
        u"m.txt", OpenMode::kRead | OpenMode::kShareRead | OpenMode::kShareWrite, false, nullptr);
    ASSERT_FALSE(reader.IsNull());
    ASSERT_TRUE(writer->LockedSetSize(0));
    ASSERT_TRUE(writer->LockedWrite(3, "new"));
    writer = nullptr;
    char text[3] = {};
    EXPECT_TRUE(reader->LockedReadAt(0, 3, text));
    reader = nullptr;
    zip = nullptr;
    zip = Open();
    EXPECT_EQ(ReadMember(zip, "m.txt"), "new");
}

TEST_F(ZipStorageTest, NamesKeepTheirCharacters) {
    PutArchive("");
    RefPointer<Directory> zip = Open();
    const String name(u"br\u00e4ck \u6f22.txt");
    RefPointer<File> f = zip->OpenFile(name, OpenMode::kWrite, true, nullptr);
    ASSERT_FALSE(f.IsNull());
    f = nullptr;
    EXPECT_TRUE(
        zip->OpenFile(String(std::string(70000, 'n').c_str()), OpenMode::kWrite, true, nullptr).IsNull());
    EXPECT_TRUE(zip->OpenFile(u"..", OpenMode::kWrite, true, nullptr).IsNull());
    EXPECT_TRUE(zip->CreateDirectory(u"a\\b").IsNull());
    zip = nullptr;
    const std::string bytes = Bytes();
    EXPECT_EQ(GetLE(bytes, 6, 2) & 0x0800, 0x0800u);
    zip = Open();
    ASSERT_FALSE(zip.IsNull());
    EXPECT_TRUE(zip->IsFile(name));
    // Bytes that are not UTF-8 widen one by one.
    zip = nullptr;
    PutArchive(BuildTestZip({{"\xe4.txt", "x"}}));
    zip = Open();
    ASSERT_FALSE(zip.IsNull());
    EXPECT_TRUE(zip->IsFile(u"\u00e4.txt"));
}

TEST_F(ZipStorageTest, ReadOnlyArchiveFile) {
    PutArchive(BuildTestZip({{"m.txt", "m"}}));
    ASSERT_TRUE(memory_->SetElementAttributes(u"a.zip", Attribute::kReadable));
    RefPointer<Directory> zip = Open();
    ASSERT_FALSE(zip.IsNull());
    DescriptorSet listed;
    zip->List(u"*", listed);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.begin()->attributes, Attribute::kReadable);
    EXPECT_TRUE(zip->OpenFile(u"m.txt", OpenMode::kWrite, false, nullptr).IsNull());
    EXPECT_TRUE(zip->CreateDirectory(u"d").IsNull());
    EXPECT_FALSE(zip->Remove(u"m.txt", true));
    EXPECT_EQ(ReadMember(zip, "m.txt"), "m");
}

TEST_F(ZipStorageTest, RemoveRules) {
    PutArchive(BuildTestZip({{"d/f.txt", "f"}, {"g.txt", "g"}}));
    RefPointer<Directory> zip = Open();
    RefPointer<File> open =
        zip->OpenFileAtPath(u"d/f.txt", OpenMode::kRead | OpenMode::kShareRead, false, nullptr);
    RefPointer<Directory> d = zip->OpenDirectory(u"d");
    EXPECT_FALSE(zip->Remove(u"d", true));  // a live directory object uses it
    d = nullptr;
    EXPECT_FALSE(zip->Remove(u"d", true));  // an open member below it
    open = nullptr;
    EXPECT_TRUE(zip->Remove(u"d", false));
    EXPECT_TRUE(zip->Remove(u"g.txt", false));
    EXPECT_TRUE(zip->IsEmpty());
    zip = nullptr;
    EXPECT_EQ(Bytes(), std::string("PK\x05\x06", 4) + std::string(18, '\0'));
}

}  // namespace
}  // namespace Orvo
