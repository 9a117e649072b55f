#pragma once
// The Pakr archive: a nested chunk file (an 18-byte file header, then chunks
// of a 20-byte header and a data area of plain bytes or further chunks) that
// is read and written in place, and the directory tree serialised into one of
// its chunks.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "BKR/Source/Storage/file.h"
#include "BKR/Source/Storage/stream.h"

namespace Orvo {

struct ChunkHeader {
    std::uint16_t type[2] = {0, 0};
    std::uint64_t size = 0;
    std::uint32_t flags = 0;
    std::uint32_t reserved = 0;

    bool IsLeaf() const { return (flags & 1) != 0; }
};

inline constexpr std::uint32_t kChunkLeaf = 1;
inline constexpr std::uint64_t kChunkHeaderLength = 20;
inline constexpr std::uint64_t kPakrFileHeaderLength = 18;

class PakrFile;

class PakrChunk : public virtual Object {
public:
    PakrChunk(PakrFile* file, PakrChunk* parent, std::uint64_t position, const ChunkHeader& header);
    ~PakrChunk() override;

    virtual RefPointer<PakrChunk> CreateChild(std::uint16_t type, std::uint16_t kind, std::uint32_t flags,
                                              std::uint64_t initialLength = 0);
    virtual RefPointer<PakrChunk> OpenChild(std::uint64_t index, std::uint16_t type, std::uint16_t kind);
    virtual bool RemoveChild(std::uint64_t index, std::uint16_t type, std::uint16_t kind);
    virtual bool WriteHeader();
    virtual bool Resize(std::uint64_t length);
    virtual bool MoveInParent(std::uint64_t from, std::uint64_t to, std::uint64_t count);
    virtual bool ReadInParent(std::uint64_t position, std::uint64_t count, void* buffer, std::uint64_t* done);
    virtual bool WriteInParent(std::uint64_t position, std::uint64_t count, const void* buffer,
                               std::uint64_t* done);

    bool ReadData(std::uint64_t position, std::uint64_t count, void* buffer, std::uint64_t* done = nullptr);
    bool WriteData(std::uint64_t position, std::uint64_t count, const void* buffer,
                   std::uint64_t* done = nullptr);
    bool MoveData(std::uint64_t from, std::uint64_t to, std::uint64_t count);
    bool SetLeafSize(std::uint64_t length);
    // The index-th child matching the type filter (0, 0 matches every child).
    // A child header under 20 bytes or running past this chunk's data ends
    // the search with a failure.
    bool FindChild(std::uint64_t index, std::uint16_t type, std::uint16_t kind, std::uint64_t& position,
                   ChunkHeader& header);
    bool ReadChildHeader(std::uint64_t position, ChunkHeader& header);
    void ShiftOpenChildren(std::uint64_t position, std::int64_t distance);

    std::uint64_t DataLength() const { return header_.size - headerLength_; }
    const ChunkHeader& Header() const { return header_; }
    std::uint64_t Position() const { return position_; }

protected:
    ChunkHeader header_;
    std::uint64_t headerLength_ = kChunkHeaderLength;
    RefPointer<PakrChunk> parent_;
    PakrFile* file_;
    std::uint64_t position_ = 0;
    BasicMap<std::uint64_t, PakrChunk*> openChildren_;
    std::vector<std::pair<std::uint64_t, ChunkHeader>> headerCache_;
};

class PakrFile : public PakrChunk {
public:
    PakrFile();

    bool Open(Path path, std::uint8_t mode, bool create);
    bool Load(File* file, bool create);

    bool WriteHeader() override;
    bool Resize(std::uint64_t length) override;
    bool MoveInParent(std::uint64_t from, std::uint64_t to, std::uint64_t count) override;
    bool ReadInParent(std::uint64_t position, std::uint64_t count, void* buffer,
                      std::uint64_t* done) override;
    bool WriteInParent(std::uint64_t position, std::uint64_t count, const void* buffer,
                       std::uint64_t* done) override;

    File* GetFile() const { return archive_.Get(); }

private:
    RefPointer<File> archive_;
};

class MonolithTree;
class MonolithTreeDirectory;

// One name of the tree; owned by its parent directory entry or by the tree.
class MonolithTreeEntry {
public:
    MonolithTreeEntry(MonolithTree* tree, MonolithTreeDirectory* parent, bool directory);
    virtual ~MonolithTreeEntry() = default;
    MonolithTreeEntry(const MonolithTreeEntry&) = delete;
    MonolithTreeEntry& operator=(const MonolithTreeEntry&) = delete;

    // Reads the record after its tag; `depth` counts the directories above.
    virtual bool Read(Stream& stream, std::uint32_t depth);
    virtual void Write(Stream& stream);
    // Bytes of the serialised record, children included.
    virtual std::uint64_t GetStoredSize();
    // Rewrites the whole tree.
    virtual bool SaveTree();

    static std::uint32_t ReadName(Stream& stream, String& name);
    static std::uint32_t WriteName(Stream& stream, const String& name);

    bool IsDirectory() const { return (attributes & Attribute::kDirectory) != 0; }

    std::uint8_t attributes = 0;
    String name;
    std::uint64_t dataLength = 0;
    DirectoryElement::Times times;
    MonolithTree* tree;
    MonolithTreeDirectory* parent;
};

class MonolithTreeFile : public MonolithTreeEntry {
public:
    MonolithTreeFile(MonolithTree* tree, MonolithTreeDirectory* parent)
        : MonolithTreeEntry(tree, parent, false) {}

    bool Read(Stream& stream, std::uint32_t depth) override;
    void Write(Stream& stream) override;
    std::uint64_t GetStoredSize() override;
    virtual bool SetDataSize(std::uint64_t size);
    virtual std::uint64_t GetDataSize() const { return dataLength; }

    std::uint32_t openCount = 0;
    std::uint32_t readOpens = 0;
    std::uint32_t writeOpens = 0;
    std::uint32_t noShareReadOpens = 0;
    std::uint32_t noShareWriteOpens = 0;
};

class MonolithTreeDirectory : public MonolithTreeEntry {
public:
    MonolithTreeDirectory(MonolithTree* tree, MonolithTreeDirectory* parent)
        : MonolithTreeEntry(tree, parent, true) {}

    bool Read(Stream& stream, std::uint32_t depth) override;
    void Write(Stream& stream) override;
    std::uint64_t GetStoredSize() override;

    // The first child of that name (compared without regard to case).
    MonolithTreeEntry* FindEntry(const String& childName, std::uint64_t& index) const;
    void RemoveEntry(std::uint64_t index);
    std::uint32_t Depth() const;

    std::vector<std::unique_ptr<MonolithTreeEntry>> children;
    std::uint64_t walkIndex = 0;
    bool walking = false;
};

// Directories nest no deeper than this below the root.
inline constexpr std::uint32_t kMonolithMaxDepth = 256;

class MonolithTree {
public:
    MonolithTree(PakrChunk* chunk, bool littleEndian, std::uint64_t sizeLimit);

    bool Load();
    bool Save();

    MonolithTreeDirectory* GetRoot() const { return root_.get(); }
    // No entry may claim more data than the archive file holds.
    std::uint64_t SizeLimit() const { return sizeLimit_; }

private:
    std::unique_ptr<MonolithTreeDirectory> root_;
    bool littleEndian_;
    RefPointer<PakrChunk> chunk_;
    std::uint64_t sizeLimit_;
};

}  // namespace Orvo
