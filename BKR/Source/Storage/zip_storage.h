#pragma once
// The zip storage: a zip archive lying in any file of the file system seen
// as a directory tree. Members are stored or deflated; the archive is edited
// in place (members added, rewritten and removed) and stays a valid zip file
// after every completed operation.
#include <cstdint>
#include <memory>
#include <vector>

#include "BKR/Source/Storage/file.h"

namespace Orvo {

class ZipStorageDirectory;

// What the storage knows of one member: its central record's fields, its
// place in the file, its contents while held in memory and its open handles.
class ZipFileHeader : public virtual Object {
public:
    struct FileDataSegment {
        std::uint32_t start = 0;
        std::uint32_t length = 0;
        std::unique_ptr<unsigned char[]> data;
    };

    std::uint32_t centralOffset = 0;
    std::uint16_t versionMadeBy = 20;
    std::uint16_t versionNeeded = 20;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t size = 0;
    std::uint32_t localOffset = 0;
    DirectoryElement::Times times;
    std::uint8_t attributes = 0;
    // Offset of the member data; 0 while the local header is not validated.
    std::uint32_t dataOffset = 0;
    std::vector<FileDataSegment> contents;
    bool loaded = false;  // the contents are in memory
    bool changed = false;
    std::uint32_t openCount = 0;
    std::uint32_t readOpens = 0;
    std::uint32_t writeOpens = 0;
    std::uint32_t noShareReadOpens = 0;
    std::uint32_t noShareWriteOpens = 0;

    bool HasDescriptor() const { return (flags & 0x0008) != 0; }
    void DropContents();
};

// One name of the member tree: a member, a directory entry, or a directory
// that member names only imply (no header).
class ZipTreeNode : public virtual Object {
public:
    using Children = BasicMap<String, RefPointer<ZipTreeNode>, StringCaseInsensitiveLess<String>>;

    ZipTreeNode(const String& name, ZipFileHeader* header, ZipTreeNode* parent)
        : name(name), header(header), parent(parent) {}

    ZipTreeNode* GetOrAddChild(const String& childName, ZipFileHeader* childHeader);
    void SetHeader(ZipFileHeader* h) { header = h; }
    String GetPath() const;
    std::uint8_t GetAttributes() const;
    bool IsDirectory() const { return (GetAttributes() & Attribute::kDirectory) != 0; }
    ZipTreeNode* Child(const String& childName) const;

    String name;
    RefPointer<ZipFileHeader> header;
    ZipTreeNode* parent;
    Children children;
    // The walk of FindFirst/FindNext, shared by every directory over the node:
    // the name of the child under the cursor (the next one is found by name,
    // so removals never leave the cursor dangling).
    String walkName;
    bool walkDone = true;
    bool walking = false;
};

class ZipStorageVolume : public virtual Object {
public:
    explicit ZipStorageVolume(File* archive);
    ~ZipStorageVolume() override;

    // Reads the archive (an empty file becomes an empty archive) and attaches
    // its root directory to `holder`. Once per volume.
    bool Open(const String& archiveName, Directory* holder);
    ZipTreeNode* AddEntry(const String& name, bool directory, ZipTreeNode* parent, std::uint32_t* localLength,
                          std::uint32_t* centralLength);
    bool RemoveEntry(ZipTreeNode* node);
    bool ResizeEntryData(ZipFileHeader* header, std::uint64_t length);
    bool WriteEndRecord();
    // The 22-byte end record nearest the end of the file within the largest
    // comment's reach.
    static bool FindEndRecord(File* file, unsigned char (&record)[22], std::uint64_t& offset);
    // Length of the whole local record (header, name, extra field, data and
    // data descriptor).
    bool GetLocalRecordSize(ZipFileHeader* header, std::uint64_t& length, std::uint16_t* nameLength = nullptr,
                            std::uint16_t* extraLength = nullptr);
    static std::uint8_t ConvertAttributes(std::uint8_t madeBy, std::uint32_t external);

    bool ReadAt(std::uint64_t position, std::uint64_t count, void* buffer);
    bool WriteAt(std::uint64_t position, std::uint64_t count, const void* buffer);
    bool MoveData(std::uint64_t from, std::uint64_t to, std::uint64_t count);

    // The archive file was opened for writing and no edit has failed since.
    bool IsWritable() const;
    // Called by every edit that fails part-way: the volume turns read-only.
    void MarkBroken() { broken_ = true; }
    // Checks the local header and finds the data offset.
    bool ValidateMember(ZipFileHeader* header);

    ZipTreeNode* GetRootNode() const { return rootNode_.Get(); }
    ZipStorageDirectory* GetRootDirectory() const { return rootDirectory_; }
    std::uint32_t GetEntryCount() const { return entryCount_; }
    std::uint32_t GetCentralOffset() const { return centralOffset_; }
    std::uint32_t GetCentralSize() const { return centralSize_; }
    std::uint32_t GetEndRecordOffset() const { return endRecordOffset_; }
    File* GetArchive() const { return archive_.Get(); }

private:
    friend class ZipStorageDirectory;

    // Length of the data descriptor behind the member's data (0 without one).
    bool DescriptorLength(ZipFileHeader* header, std::uint64_t dataEnd, std::uint32_t& length);
    bool ShiftLocalOffsets(ZipFileHeader* after, std::int64_t distance);
    bool PlaceName(const String& name, ZipFileHeader* header);
    void LinkHeader(ZipFileHeader* header);
    void UnlinkHeader(ZipFileHeader* header);

    ZipStorageDirectory* rootDirectory_ = nullptr;
    // Every header, owned here; the tree nodes hold them too. Data order is
    // ascending local-header offset, central order ascending record offset.
    std::vector<RefPointer<ZipFileHeader>> dataOrder_;
    std::vector<ZipFileHeader*> centralOrder_;
    RefPointer<ZipTreeNode> rootNode_;
    RefPointer<File> archive_;
    std::uint32_t appendOffset_ = 0;
    std::uint32_t centralOffset_ = 0;
    std::uint32_t centralEnd_ = 0;
    std::uint32_t endRecordOffset_ = 0;
    std::uint32_t centralSize_ = 0;
    std::uint16_t entryCount_ = 0;
    bool broken_ = false;
    bool opened_ = false;
};

class ZipStorageDirectory : public Directory {
public:
    ZipStorageDirectory(const String& name, Directory* parent, ZipStorageVolume* volume, ZipTreeNode* node);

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

    RefPointer<File> OpenMember(ZipTreeNode* node, std::uint8_t mode, const std::uint64_t* newSize);
    RefPointer<File> MakeMemberFile(ZipTreeNode* node, std::uint8_t mode, const std::uint64_t* newSize);
    ZipTreeNode* GetNode() const { return node_.Get(); }

private:
    bool RemoveChildren(ZipTreeNode* node, bool force);
    void SkipDirectories();

    RefPointer<ZipStorageVolume> volume_;
    RefPointer<ZipTreeNode> node_;
};

class ZipStorageFile : public File {
public:
    ZipStorageFile(Directory* parent, std::uint8_t mode, ZipStorageVolume* volume, ZipTreeNode* node);
    ~ZipStorageFile() override;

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

    // Brings the member's bytes into memory, checking their length and CRC-32.
    bool LoadData();
    // Writes the changed member back, deflated when that is smaller.
    bool Flush();
    void OnFinalRelease() override;

private:
    ZipFileHeader* Header() const { return node_->header.Get(); }

    RefPointer<ZipStorageVolume> volume_;
    RefPointer<ZipTreeNode> node_;
    std::uint64_t position_ = 0;
};

// Opens archives for the virtual file system from Directory::OpenArgs.
class ZipStorageFactory : public SpecificObjectFactory {
public:
    Object* Create(const ObjectFactoryArgs& args) override;
};

// The zip format's CRC-32 (reflected 0xEDB88320), continued from `crc`.
std::uint32_t ZipCrc32(std::uint32_t crc, const void* bytes, std::size_t count);

}  // namespace Orvo
