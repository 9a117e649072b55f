#pragma once
// A fresh "memory" tree mounted under the root for one test.
#include <gtest/gtest.h>

#include "BKR/Source/Storage/memory_storage.h"

namespace Orvo::test {

class MemoryTreeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `text` into a new file at `path` below "memory".
    void MakeFile(const char* path, const char* text);
    std::string ReadAll(const char* path);

    RefPointer<Directory> root_;
    RefPointer<MemoryProtocolDirectory> memory_;
};

}  // namespace Orvo::test
