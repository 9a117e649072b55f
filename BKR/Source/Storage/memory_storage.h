#pragma once
// The in-memory storage: a tree of nodes under a protocol directory, with
// directory and file objects over the nodes.
#include <cstdint>

#include "BKR/Source/Storage/file.h"

namespace Orvo {

class MemoryDirectoryNode : public virtual Object {
public:
    MemoryDirectoryNode(const String& name, bool directory, MemoryDirectoryNode* parent);
    ~MemoryDirectoryNode() override;

    bool IsDirectory() const { return (attributes & Attribute::kDirectory) != 0; }
    // Frees (when owned) and forgets the data.
    void DropData();
    // Makes room for `needed` bytes, keeping the first `keep`; false when the
    // size cannot be held in 32 bits.
    bool Grow(std::uint64_t needed, std::uint32_t keep);
    // This node or any below it has an open file.
    bool HasOpenFiles() const;

    std::uint32_t openCount = 0;
    std::uint32_t readOpens = 0;
    std::uint32_t writeOpens = 0;
    std::uint32_t noShareReadOpens = 0;
    std::uint32_t noShareWriteOpens = 0;
    unsigned char* data = nullptr;
    std::uint32_t size = 0;
    std::uint32_t capacity = 0;
    bool ownsData = true;
    String name;
    MemoryDirectoryNode* parent;
    BasicMap<String, RefPointer<MemoryDirectoryNode>, StringCaseInsensitiveLess<String>> children;
    DirectoryElement::Times times;
    std::uint8_t attributes;
};

class MemoryFile;

class MemoryDirectory : public Directory {
public:
    MemoryDirectory(const String& name, Directory* parent, MemoryDirectoryNode* node);

    bool SetAttributes(std::uint8_t attributes) override;
    std::uint8_t GetAttributes() override;
    bool SetTimes(const Times& times) override;
    Times GetTimes() override;
    bool SetElementAttributes(const String& name, std::uint8_t attributes) override;
    bool GetElementAttributes(const String& name, std::uint8_t& attributes) override;
    bool SetElementTimes(const String& name, const Times& times) override;
    bool GetElementTimes(const String& name, Times& times) override;
    RefPointer<Directory> OpenDirectory(const String& name) override;
    RefPointer<Directory> CreateDirectory(const String& name) override;
    RefPointer<File> OpenFile(const String& name, std::uint8_t mode, bool create,
                              const std::uint64_t* newSize) override;
    bool Remove(const String& name, bool force) override;
    bool Rename(const String& oldName, const String& newName) override;
    bool IsEmpty() override;
    bool Exists(const String& name) override;
    bool IsFile(const String& name) override;
    void List(const String& pattern, DescriptorSet& out) override;

    // A read-only file over the caller's bytes, without a copy; null when a
    // file of the generated name exists.
    RefPointer<File> WrapBytes(const void* data, std::uint64_t count);
    MemoryFile* NewWrappedFile(const void* data, std::uint64_t count);

    MemoryDirectoryNode* GetNode() const { return node_.Get(); }

private:
    MemoryDirectoryNode* Child(const String& name) const;
    bool RemoveNode(MemoryDirectoryNode* node, bool force);

    RefPointer<MemoryDirectoryNode> node_;
};

class MemoryProtocolDirectory : public MemoryDirectory {
public:
    explicit MemoryProtocolDirectory(const String& name);
};

class MemoryFile : public File {
public:
    MemoryFile(Directory* parent, std::uint8_t mode, MemoryDirectoryNode* node);
    ~MemoryFile() override;

    bool SetAttributes(std::uint8_t attributes) override;
    std::uint8_t GetAttributes() override;
    bool SetTimes(const Times& times) override;
    Times GetTimes() override;

    bool Read(std::uint64_t count, void* buffer, std::uint64_t* done) override;
    bool ReadAt(std::uint64_t position, std::uint64_t count, void* buffer, std::uint64_t* done) override;
    bool Write(std::uint64_t count, const void* buffer, std::uint64_t* done) override;
    bool WriteAt(std::uint64_t position, std::uint64_t count, const void* buffer,
                 std::uint64_t* done) override;
    bool SetSize(std::uint64_t size) override;
    std::uint64_t GetSize() override;
    bool Seek(std::uint64_t position) override;
    std::uint64_t GetPosition() override;

private:
    std::uint32_t position_ = 0;
    RefPointer<MemoryDirectoryNode> node_;
};

// Makes the "memory" directory under the root at its first registration, and
// wraps bytes as files of it.
class MemoryStorageFactory : public SpecificObjectFactory {
public:
    // Factories are never unregistered: "memory" leaves the root when its
    // factory goes, with the object factory.
    ~MemoryStorageFactory() override;
    Object* Create(const ObjectFactoryArgs& args) override;
    bool OnRegister() override;
    void OnUnregister() override;

private:
    RefPointer<MemoryProtocolDirectory> memory_;
};

// Wraps the bytes as a file of "memory" and points `path` at it.
bool WrapMemoryFile(const void* data, std::uint64_t count, Path& path);

}  // namespace Orvo
