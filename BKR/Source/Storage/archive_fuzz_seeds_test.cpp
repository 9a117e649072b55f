// The committed fuzz seeds of the archive readers are archives the storages
// write themselves. ZAT_WRITE_FUZZ_SEEDS=1 rewrites them after a writer change.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "BKR/Source/Foundation/foundation_testutil.h"
#include "BKR/Source/Storage/storage_testutil.h"
#include "BKR/Source/Storage/pakr_storage.h"
#include "BKR/Source/Storage/zip_storage.h"

namespace Orvo {
namespace {

class ArchiveFuzzSeeds : public test::MemoryTreeTest {
protected:
    RefPointer<Directory> OpenZip(const char16_t* name) {
        ZipStorageFactory factory;
        return RefPointer<Directory>(
            dynamic_cast<Directory*>(factory.Create(Directory::OpenArgs(memory_, String(name), true))));
    }
    RefPointer<Directory> OpenPakr(const char16_t* name) {
        PakrStorageFactory factory;
        return RefPointer<Directory>(
            dynamic_cast<Directory*>(factory.Create(Directory::OpenArgs(memory_, String(name), true))));
    }
    void Write(Directory* archive, const char16_t* path, const std::string& bytes) {
        RefPointer<File> f = archive->OpenFileAtPath(String(path), OpenMode::kWrite, true, nullptr);
        ASSERT_FALSE(f.IsNull());
        if (!bytes.empty()) {
            ASSERT_TRUE(f->LockedWrite(bytes.size(), bytes.data()));
        }
    }
    // Fills an archive with what the brick database holds: folders, a
    // compressible text, a few binary bytes, an empty file, a removed member
    // and a name beyond ASCII.
    void FillSample(Directory* archive) {
        std::string text;
        for (int i = 0; i < 40; ++i) text += "<Primitive><Bone/></Primitive>\n";
        Write(archive, u"Primitives/3001.xml", text);
        Write(archive, u"info.xml", std::string("\x01\x93\x22\xff\x10\x00q", 7));
        ASSERT_FALSE(archive->CreateDirectory(u"Empty").IsNull());
        Write(archive, u"gone.txt", "gone");
        ASSERT_TRUE(archive->Remove(u"gone.txt", true));
        Write(archive, u"n\u00e4me.txt", "");
    }
    void Compare(const char* folderName, const char* fileName, const std::string& bytes) {
        test::ExpectCommittedSeed(std::filesystem::path(ZAT_SOURCE_DIR) / "BKR/Source/Storage" / folderName,
                                  fileName, bytes);
    }
};

TEST_F(ArchiveFuzzSeeds, ZipSeedsMatchTheWriter) {
    RefPointer<Directory> empty = OpenZip(u"empty.zip");
    ASSERT_FALSE(empty.IsNull());
    RefPointer<Directory> sample = OpenZip(u"sample.zip");
    ASSERT_FALSE(sample.IsNull());
    FillSample(sample);
    empty = nullptr;
    sample = nullptr;
    Compare("bkr_zip_fuzz_corpus", "empty.zip", ReadAll("empty.zip"));
    Compare("bkr_zip_fuzz_corpus", "sample.zip", ReadAll("sample.zip"));
}

TEST_F(ArchiveFuzzSeeds, PakrSeedsMatchTheWriter) {
    RefPointer<Directory> empty = OpenPakr(u"empty.pkr");
    ASSERT_FALSE(empty.IsNull());
    RefPointer<Directory> sample = OpenPakr(u"sample.pkr");
    ASSERT_FALSE(sample.IsNull());
    FillSample(sample);
    empty = nullptr;
    sample = nullptr;
    Compare("bkr_pakr_fuzz_corpus", "empty.pkr", ReadAll("empty.pkr"));
    Compare("bkr_pakr_fuzz_corpus", "sample.pkr", ReadAll("sample.pkr"));
}

}  // namespace
}  // namespace Orvo
