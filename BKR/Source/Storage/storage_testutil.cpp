#include "BKR/Source/Storage/storage_testutil.h"

#include <cstring>
#include <string>

namespace Orvo::test {

void MemoryTreeTest::SetUp() {
    root_ = RootDirectory::Get();
    ASSERT_FALSE(root_.IsNull());
    memory_ = new MemoryProtocolDirectory(u"memory");
    ASSERT_TRUE(memory_->Mount(root_));
}

void MemoryTreeTest::TearDown() {
    memory_ = nullptr;
    root_ = nullptr;
}

void MemoryTreeTest::MakeFile(const char* path, const char* text) {
    const std::uint64_t size = std::strlen(text);
    RefPointer<File> file =
        memory_->OpenFileAtPath(String(path), OpenMode::kRead | OpenMode::kWrite, true, nullptr);
    ASSERT_FALSE(file.IsNull()) << path;
    ASSERT_TRUE(file->LockedSetSize(0));
    if (size != 0) {
        ASSERT_TRUE(file->LockedWrite(size, text));
    }
}

std::string MemoryTreeTest::ReadAll(const char* path) {
    RefPointer<File> file =
        memory_->OpenFileAtPath(String(path), OpenMode::kRead | OpenMode::kShareRead, false, nullptr);
    if (file.IsNull()) return "<none>";
    AString text;
    if (!ReadFileToString(file, text)) return "<unread>";
    return std::string(text.CStr(), text.Length());
}

}  // namespace Orvo::test
