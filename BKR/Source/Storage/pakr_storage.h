#pragma once
// The Pakr storage: a Pakr archive seen as a directory tree. Every change
// reaches the archive file before its operation returns.
#include <cstdint>
#include <memory>

#include "BKR/Source/Storage/pakr_archive.h"

namespace Orvo {

class PakrStorageDirectory;

class PakrStorageVolume : public virtual Object {
public:
    explicit PakrStorageVolume(PakrFile* file) : file_(file) {}
    ~PakrStorageVolume() override;

    // Reads (or with `create` makes) the archive and attaches its root
    // directory to `holder`. Once per volume.
    bool Open(bool create, const String& archiveName, Directory* holder);

    bool IsWritable() const;
    // Flags as callers see them: without writable and removable when the
    // archive file is read-only.
    std::uint8_t Reported(std::uint8_t attributes) const;

    PakrStorageDirectory* GetRootDirectory() const { return rootDirectory_; }
    MonolithTree* GetTree() const { return tree_.get(); }
    std::uint16_t GetVersion() const { return version_; }
    std::uint32_t GetFlags() const { return flags_; }

private:
    std::uint16_t version_ = 1;
    std::uint32_t flags_ = 0;
    PakrStorageDirectory* rootDirectory_ = nullptr;
    std::unique_ptr<MonolithTree> tree_;
    RefPointer<PakrChunk> root_;
    RefPointer<PakrFile> file_;
};

class PakrStorageDirectory : public Directory {
public:
    PakrStorageDirectory(const String& name, Directory* parent, PakrStorageVolume* volume,
                         MonolithTreeDirectory* entry, PakrChunk* contents);

    bool SetAttributes(std::uint8_t attributes) override;
    std::uint8_t GetAttributes() override;
    bool SetTimes(const Times& times) override;
    Times GetTimes() override;
    bool SetInfo(std::uint8_t attributes, const Times& times) override;
    bool SetElementAttributes(const String& name, std::uint8_t attributes) override;
    bool GetElementAttributes(const String& name, std::uint8_t& attributes) override;
    bool SetElementTimes(const String& name, const Times& times) override;
    bool GetElementTimes(const String& name, Times& times) override;
    RefPointer<Directory> OpenDirectory(const String& name) override;
    RefPointer<Directory> CreateDirectory(const String& name) override;
    RefPointer<File> OpenFile(const String& name, std::uint8_t mode, bool create,
                              const std::uint64_t* newSize) override;
    bool Remove(const String& name, bool force) override;
    bool IsEmpty() override;
    bool Exists(const String& name) override;
    bool IsFile(const String& name) override;
    void List(const String& pattern, DescriptorSet& out) override;
    bool FindFirst() override;
    RefPointer<File> OpenCurrent(std::uint8_t mode, const std::uint64_t* newSize) override;
    bool FindNext() override;
    bool IsWalkDone() override;
    bool IsWalking() override;
    void EndWalk() override;

    RefPointer<File> OpenMember(MonolithTreeFile* file, std::uint64_t index, std::uint8_t mode,
                                const std::uint64_t* newSize);
    MonolithTreeDirectory* GetEntry() const { return entry_; }

private:
    void SkipDirectories();

    RefPointer<PakrStorageVolume> volume_;
    MonolithTreeDirectory* entry_;
    RefPointer<PakrChunk> contents_;
};

class PakrStorageFile : public File {
public:
    PakrStorageFile(Directory* parent, std::uint8_t mode, PakrStorageVolume* volume, MonolithTreeFile* entry,
                    PakrChunk* contents);
    ~PakrStorageFile() override;

    bool SetAttributes(std::uint8_t attributes) override;
    std::uint8_t GetAttributes() override;
    bool SetTimes(const Times& times) override;
    Times GetTimes() override;
    bool SetInfo(std::uint8_t attributes, const Times& times) override;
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
    RefPointer<PakrStorageVolume> volume_;
    MonolithTreeFile* entry_;
    RefPointer<PakrChunk> contents_;
    std::uint64_t position_ = 0;
};

// Opens Pakr archives for the virtual file system from Directory::OpenArgs.
class PakrStorageFactory : public SpecificObjectFactory {
public:
    Object* Create(const ObjectFactoryArgs& args) override;
};

}  // namespace Orvo
