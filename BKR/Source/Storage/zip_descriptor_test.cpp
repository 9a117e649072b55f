// Archives as other zip writers make them when they cannot seek back: every
// member followed by a data descriptor. Python's zipfile makes them and
// checks what the storage leaves after its edits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <string>

#include "BKR/Source/Storage/storage_testutil.h"
#include "BKR/Source/Storage/zip_storage.h"

namespace Orvo {
namespace {

namespace fs = std::filesystem;

const char kMakeStreamedZips[] = R"PY(
import sys, zipfile
class Pipe:
    def __init__(self, f): self.f = f
    def write(self, b): return self.f.write(b)
    def flush(self): self.f.flush()
    def seekable(self): return False
    def tell(self): raise OSError("pipe")
    def seek(self, *a): raise OSError("pipe")
def make(path, method):
    with open(path, "wb") as raw:
        with zipfile.ZipFile(Pipe(raw), "w", compression=method) as z:
            z.writestr("a.txt", "alpha " * 50)
            z.writestr("b.txt", "bravo " * 700)
            z.writestr("c/d.txt", "charlie")
make(sys.argv[1] + "/python.zip", zipfile.ZIP_DEFLATED)
make(sys.argv[1] + "/infozip.zip", zipfile.ZIP_STORED)
# Info-ZIP's pipe output keeps the descriptor but fills the sizes in the
# local header: do the same to the second archive.
data = bytearray(open(sys.argv[1] + "/infozip.zip", "rb").read())
z = zipfile.ZipFile(sys.argv[1] + "/infozip.zip")
for info in z.infolist():
    at = info.header_offset
    data[at + 18:at + 22] = info.compress_size.to_bytes(4, "little")
    data[at + 22:at + 26] = info.file_size.to_bytes(4, "little")
open(sys.argv[1] + "/infozip.zip", "wb").write(bytes(data))
)PY";

const char kCheckZip[] = R"PY(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None
got = {i.filename: z.read(i.filename).decode() for i in z.infolist()}
want = {"a.txt": "alpha " * 50, "b.txt": "rewritten", "added/": "", "added/e.txt": "echo"}
assert got == want, (sorted(got), sorted(want))
)PY";

class ZipDescriptorTest : public test::MemoryTreeTest {
protected:
    void SetUp() override {
        MemoryTreeTest::SetUp();
        if (std::system("python3 -c pass >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
        folder_ = fs::temp_directory_path() / ("zip_descriptor_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        WriteText(folder_ / "make.py", kMakeStreamedZips);
        WriteText(folder_ / "check.py", kCheckZip);
        ASSERT_EQ(Run("make.py", folder_.string()), 0);
    }
    void TearDown() override {
        if (!folder_.empty()) fs::remove_all(folder_);
        MemoryTreeTest::TearDown();
    }
    static void WriteText(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    int Run(const char* script, const std::string& argument) {
        const std::string command = "python3 '" + (folder_ / script).string() + "' '" + argument + "'";
        return std::system(command.c_str());
    }
    void CheckEdits(const char* name) {
        std::ifstream in(folder_ / name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 100u);
        {
            RefPointer<File> f = memory_->OpenFile(u"s.zip", OpenMode::kWrite, true, nullptr);
            ASSERT_TRUE(f->LockedSetSize(0));
            ASSERT_TRUE(f->LockedWrite(bytes.size(), bytes.data()));
        }
        ZipStorageFactory factory;
        RefPointer<Directory> zip(
            dynamic_cast<Directory*>(factory.Create(Directory::OpenArgs(memory_, u"s.zip", false))));
        ASSERT_FALSE(zip.IsNull()) << name;
        AString text;
        ASSERT_TRUE(ReadTextFile(Path(String(u"c/d.txt"), zip), text));
        EXPECT_STREQ(text.CStr(), "charlie");
        ASSERT_TRUE(ReadTextFile(Path(String(u"b.txt"), zip), text));
        EXPECT_EQ(text.Length(), 4200u);
        {
            RefPointer<File> added = zip->OpenFileAtPath(u"added/e.txt", OpenMode::kWrite, true, nullptr);
            ASSERT_FALSE(added.IsNull());
            ASSERT_TRUE(added->LockedWrite(4, "echo"));
        }
        {
            RefPointer<File> b = zip->OpenFile(u"b.txt", OpenMode::kRead | OpenMode::kWrite, false, nullptr);
            ASSERT_FALSE(b.IsNull());
            ASSERT_TRUE(b->LockedSetSize(0));
            ASSERT_TRUE(b->LockedWrite(9, "rewritten"));
        }
        ASSERT_TRUE(zip->RemoveAtPath(u"c", false));
        zip = nullptr;
        const std::string edited = ReadAll("s.zip");
        WriteText(folder_ / "edited.zip", edited);
        // The rewritten member lost its descriptor: bit 3 is clear in its local header.
        const std::size_t b = edited.find("b.txt");
        ASSERT_NE(b, std::string::npos);
        EXPECT_EQ(static_cast<unsigned char>(edited[b - 30 + 6]) & 0x08, 0);
        EXPECT_EQ(Run("check.py", (folder_ / "edited.zip").string()), 0) << name;
    }

    fs::path folder_;
};

TEST_F(ZipDescriptorTest, PythonStreamedArchiveTakesEdits) { CheckEdits("python.zip"); }

TEST_F(ZipDescriptorTest, InfoZipStyleArchiveWithSizesInTheLocalHeaderTakesEdits) {
    CheckEdits("infozip.zip");
}

}  // namespace
}  // namespace Orvo
