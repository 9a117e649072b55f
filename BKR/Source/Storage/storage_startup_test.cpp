#include "BKR/Source/Storage/storage_startup.h"

#include <gtest/gtest.h>

#include <string>

#include "BKR/Source/Storage/file.h"
#include "BKR/Source/Storage/pakr_storage.h"
#include "BKR/Source/Storage/zip_storage.h"

namespace Orvo {
namespace {

// Archive bytes as the storages write them: a zip or Pakr archive with one
// member, made under "memory".
std::string ArchiveWithMember(bool pakr) {
    std::string bytes;
    {
        EXPECT_TRUE(RegisterStorageFactories());
        RefPointer<Directory> root = RootDirectory::Get();
        RefPointer<Directory> memory = root->OpenDirectoryAtPath(u"memory", false);
        EXPECT_FALSE(memory.IsNull());
        const char* name = pakr ? "made.pkr" : "made.zip";
        const Directory::OpenArgs args(memory, String(name), true);
        RefPointer<Directory> archive(dynamic_cast<Directory*>(pakr ? PakrStorageFactory().Create(args)
                                                                    : ZipStorageFactory().Create(args)));
        EXPECT_FALSE(archive.IsNull());
        RefPointer<File> info = archive->OpenFileAtPath(u"data/info.xml", OpenMode::kWrite, true, nullptr);
        EXPECT_TRUE(info->LockedWrite(6, "<info>"));
        info = nullptr;
        archive = nullptr;
        RefPointer<File> f = memory->OpenFile(String(name), OpenMode::kRead, false, nullptr);
        bytes.resize(f->LockedGetSize());
        EXPECT_TRUE(f->LockedRead(bytes.size(), bytes.data()));
    }
    StopStorage();
    return bytes;
}

TEST(StorageStartupTest, OpensZipAndPakrBytesAndShutsDown) {
    for (bool pakr : {false, true}) {
        const std::string bytes = ArchiveWithMember(pakr);
        ASSERT_GT(bytes.size(), 22u);
        RefPointer<Directory> archive = StartStorage(bytes.data(), bytes.size());
        ASSERT_FALSE(archive.IsNull()) << pakr;
        AString text;
        ASSERT_TRUE(ReadTextFile(Path(String(u"Data/Info.xml"), archive), text));
        EXPECT_STREQ(text.CStr(), "<info>");
        // The archive's bytes belong to the caller: nothing opens them for writing.
        EXPECT_TRUE(archive->OpenFileAtPath(u"data/info.xml", OpenMode::kWrite, false, nullptr).IsNull());
        EXPECT_NE(RootDirectory::Get()->FindLiveChild(u"memory"), nullptr);
        archive = nullptr;
        StopStorage();
        EXPECT_EQ(RootDirectory::Get()->FindLiveChild(u"memory"), nullptr);
        ObjectRegistry::Instance()->Clear();
    }
}

TEST(StorageStartupTest, BytesThatAreNoArchiveGiveNothing) {
    static const char junk[] = "not an archive at all, neither zip nor pakr";
    EXPECT_TRUE(StartStorage(junk, sizeof(junk)).IsNull());
    EXPECT_EQ(ObjectRegistry::Instance()->Size(), 0u);
    // A second registration of the same factories is refused.
    EXPECT_TRUE(RegisterStorageFactories());
    EXPECT_FALSE(RegisterStorageFactories());
    StopStorage();
}

}  // namespace
}  // namespace Orvo
