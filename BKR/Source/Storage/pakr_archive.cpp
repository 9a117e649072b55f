#include "BKR/Source/Storage/pakr_archive.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "BKR/Source/Storage/zip_names.h"

namespace Orvo {

namespace {

void EncodeChunkHeader(const ChunkHeader& h, unsigned char (&bytes)[20]) {
    Stream s(bytes, sizeof(bytes), true);
    s.WriteUInt16(h.type[0]).WriteUInt16(h.type[1]).PutUInt64(h.size).PutUInt32(h.flags).PutUInt32(
        h.reserved);
}

bool Matches(const ChunkHeader& h, std::uint16_t type, std::uint16_t kind) {
    return (type == 0 && kind == 0) || (h.type[0] == type && h.type[1] == kind);
}

}  // namespace

// ---------------------------------------------------------------- chunks

PakrChunk::PakrChunk(PakrFile* file, PakrChunk* parent, std::uint64_t position, const ChunkHeader& header)
    : header_(header), parent_(parent), file_(file), position_(position) {}

PakrChunk::~PakrChunk() {
    if (!parent_.IsNull()) {
        auto it = parent_->openChildren_.find(position_);
        if (it != parent_->openChildren_.end() && it->second == this) parent_->openChildren_.erase(it);
    }
}

bool PakrChunk::ReadData(std::uint64_t position, std::uint64_t count, void* buffer, std::uint64_t* done) {
    if (done != nullptr) *done = 0;
    const std::uint64_t length = DataLength();
    const std::uint64_t n = position >= length ? 0 : std::min(count, length - position);
    if (n == 0) return count == 0;
    std::uint64_t got = 0;
    const bool ok = ReadInParent(position_ + headerLength_ + position, n, buffer, &got);
    if (done != nullptr) *done = got;
    return ok && got == count;
}

bool PakrChunk::WriteData(std::uint64_t position, std::uint64_t count, const void* buffer,
                          std::uint64_t* done) {
    if (done != nullptr) *done = 0;
    if (position > DataLength() || position + count < position) return false;
    if (position + count > DataLength() && !Resize(position + count)) return false;
    return WriteInParent(position_ + headerLength_ + position, count, buffer, done);
}

bool PakrChunk::MoveData(std::uint64_t from, std::uint64_t to, std::uint64_t count) {
    headerCache_.clear();
    const std::uint64_t base = position_ + headerLength_;
    return MoveInParent(base + from, base + to, count);
}

bool PakrChunk::MoveInParent(std::uint64_t from, std::uint64_t to, std::uint64_t count) {
    return parent_->MoveData(from, to, count);
}

bool PakrChunk::ReadInParent(std::uint64_t position, std::uint64_t count, void* buffer, std::uint64_t* done) {
    return parent_->ReadData(position, count, buffer, done);
}

bool PakrChunk::WriteInParent(std::uint64_t position, std::uint64_t count, const void* buffer,
                              std::uint64_t* done) {
    return parent_->WriteData(position, count, buffer, done);
}

bool PakrChunk::WriteHeader() {
    const std::uint64_t parentLength = parent_->DataLength();
    if (position_ > parentLength) return false;
    if (position_ + kChunkHeaderLength > parentLength && !parent_->Resize(position_ + kChunkHeaderLength))
        return false;
    unsigned char bytes[20];
    EncodeChunkHeader(header_, bytes);
    return parent_->WriteData(position_, sizeof(bytes), bytes);
}

bool PakrChunk::Resize(std::uint64_t length) {
    const std::uint64_t old = DataLength();
    if (length == old) return true;
    // Sizes stay far from the 64-bit edge, so the signed distance is exact.
    if (length > (1ull << 62)) return false;
    const std::int64_t distance = static_cast<std::int64_t>(length) - static_cast<std::int64_t>(old);
    const std::uint64_t end = position_ + header_.size;
    headerCache_.clear();
    PakrChunk* p = parent_;
    const std::uint64_t parentLength = p->DataLength();
    if (end > parentLength) return false;
    if (distance > 0) {
        const auto d = static_cast<std::uint64_t>(distance);
        if (!p->Resize(parentLength + d) || !p->MoveData(end, end + d, parentLength - end)) return false;
    } else {
        const auto d = static_cast<std::uint64_t>(-distance);
        if (!p->MoveData(end, end - d, parentLength - end) || !p->Resize(parentLength - d)) return false;
    }
    header_.size = kChunkHeaderLength + length;
    if (!WriteHeader()) return false;
    p->ShiftOpenChildren(position_, distance);
    return true;
}

bool PakrChunk::SetLeafSize(std::uint64_t length) { return header_.IsLeaf() && Resize(length); }

bool PakrChunk::ReadChildHeader(std::uint64_t position, ChunkHeader& header) {
    const std::uint64_t length = DataLength();
    if (position > length || length - position < kChunkHeaderLength) return false;
    unsigned char bytes[20];
    if (!ReadData(position, sizeof(bytes), bytes)) return false;
    Stream s(bytes, sizeof(bytes), true);
    s.ReadUInt16(header.type[0]);
    s.ReadUInt16(header.type[1]);
    s.ReadUInt64(header.size);
    s.ReadUInt32(header.flags);
    s.ReadUInt32(header.reserved);
    // A chunk smaller than its header or running past this one is damage.
    return header.size >= kChunkHeaderLength && header.size <= length - position;
}

bool PakrChunk::FindChild(std::uint64_t index, std::uint16_t type, std::uint16_t kind,
                          std::uint64_t& position, ChunkHeader& header) {
    if (header_.IsLeaf() || DataLength() == 0) return false;
    std::uint64_t matched = 0;
    std::uint64_t running = 0;
    for (const auto& [at, cached] : headerCache_) {
        if (Matches(cached, type, kind) && matched++ == index) {
            position = at;
            header = cached;
            return true;
        }
        running = at + cached.size;
    }
    while (running < DataLength()) {
        ChunkHeader found;
        if (!ReadChildHeader(running, found)) return false;
        headerCache_.emplace_back(running, found);
        if (Matches(found, type, kind) && matched++ == index) {
            position = running;
            header = found;
            return true;
        }
        running += found.size;
    }
    return false;
}

RefPointer<PakrChunk> PakrChunk::OpenChild(std::uint64_t index, std::uint16_t type, std::uint16_t kind) {
    std::uint64_t position = 0;
    ChunkHeader header;
    if (!FindChild(index, type, kind, position, header)) return {};
    auto it = openChildren_.find(position);
    if (it != openChildren_.end()) return RefPointer<PakrChunk>(it->second);
    RefPointer<PakrChunk> child(new PakrChunk(file_, this, position, header));
    openChildren_[position] = child.Get();
    return child;
}

RefPointer<PakrChunk> PakrChunk::CreateChild(std::uint16_t type, std::uint16_t kind, std::uint32_t flags,
                                             std::uint64_t initialLength) {
    if (header_.IsLeaf() || initialLength > (1ull << 48)) return {};
    const std::uint64_t at = DataLength();
    if (!Resize(at + kChunkHeaderLength + initialLength)) return {};
    ChunkHeader header;
    header.type[0] = type;
    header.type[1] = kind;
    header.size = kChunkHeaderLength + initialLength;
    header.flags = flags;
    RefPointer<PakrChunk> child(new PakrChunk(file_, this, at, header));
    if (!child->WriteHeader()) return {};
    openChildren_[at] = child.Get();
    return child;
}

bool PakrChunk::RemoveChild(std::uint64_t index, std::uint16_t type, std::uint16_t kind) {
    std::uint64_t position = 0;
    ChunkHeader header;
    if (!FindChild(index, type, kind, position, header)) return false;
    if (openChildren_.count(position) != 0) return false;
    const std::uint64_t length = DataLength();
    if (!MoveData(position + header.size, position, length - position - header.size)) return false;
    ShiftOpenChildren(position, -static_cast<std::int64_t>(header.size));
    return Resize(length - header.size);
}

void PakrChunk::ShiftOpenChildren(std::uint64_t position, std::int64_t distance) {
    std::vector<PakrChunk*> moved;
    for (auto it = openChildren_.upper_bound(position); it != openChildren_.end();) {
        moved.push_back(it->second);
        it = openChildren_.erase(it);
    }
    for (PakrChunk* child : moved) {
        child->position_ = static_cast<std::uint64_t>(static_cast<std::int64_t>(child->position_) + distance);
        openChildren_[child->position_] = child;
    }
    headerCache_.clear();
}

// ---------------------------------------------------------------- file

PakrFile::PakrFile() : PakrChunk(this, nullptr, 0, ChunkHeader{}) {
    headerLength_ = kPakrFileHeaderLength;
    header_.size = kPakrFileHeaderLength;
}

bool PakrFile::Open(Path path, std::uint8_t mode, bool create) {
    if (!archive_.IsNull()) return false;
    RefPointer<File> file = path.Open(mode, create);
    return !file.IsNull() && Load(file, create);
}

bool PakrFile::Load(File* file, bool create) {
    if (!archive_.IsNull() || file == nullptr) return false;
    archive_ = file;
    const std::uint64_t size = file->LockedGetSize();
    if (create && size == 0) {
        header_.size = kPakrFileHeaderLength;
        header_.reserved = 0;
        if (file->LockedSetSize(kPakrFileHeaderLength) && WriteHeader()) return true;
        archive_ = nullptr;
        return false;
    }
    unsigned char bytes[18];
    bool ok = size >= kPakrFileHeaderLength && file->LockedReadAt(0, sizeof(bytes), bytes);
    if (ok) {
        Stream s(bytes, sizeof(bytes), true);
        std::uint32_t magic = 0;
        std::uint64_t recorded = 0;
        std::uint16_t version = 0;
        s.ReadUInt32(magic);
        s.ReadUInt64(recorded);
        s.ReadUInt16(version);
        s.ReadUInt32(header_.reserved);
        ok = std::memcmp(bytes, "PAKR", 4) == 0 && recorded == size && version == 1;
        header_.size = size;
    }
    if (!ok) {
        archive_ = nullptr;
        header_.size = kPakrFileHeaderLength;
    }
    return ok;
}

bool PakrFile::WriteHeader() {
    unsigned char bytes[18];
    std::memcpy(bytes, "PAKR", 4);
    Stream s(bytes, sizeof(bytes), true);
    s.position = 4;
    s.PutUInt64(header_.size).WriteUInt16(1).PutUInt32(header_.reserved);
    return archive_->LockedWriteAt(0, sizeof(bytes), bytes);
}

bool PakrFile::Resize(std::uint64_t length) {
    if (archive_.IsNull() || length > (1ull << 62)) return false;
    if (!archive_->LockedSetSize(kPakrFileHeaderLength + length)) return false;
    header_.size = archive_->LockedGetSize();
    headerCache_.clear();
    return WriteHeader();
}

bool PakrFile::MoveInParent(std::uint64_t from, std::uint64_t to, std::uint64_t count) {
    return File::LockedMove(archive_, from, to, count);
}

bool PakrFile::ReadInParent(std::uint64_t position, std::uint64_t count, void* buffer, std::uint64_t* done) {
    return archive_->LockedReadAt(position, count, buffer, done);
}

bool PakrFile::WriteInParent(std::uint64_t position, std::uint64_t count, const void* buffer,
                             std::uint64_t* done) {
    return archive_->LockedWriteAt(position, count, buffer, done);
}

// ---------------------------------------------------------------- tree entries

MonolithTreeEntry::MonolithTreeEntry(MonolithTree* t, MonolithTreeDirectory* p, bool directory)
    : attributes(directory ? Attribute::kDirectory : 0), tree(t), parent(p) {}

std::uint32_t MonolithTreeEntry::ReadName(Stream& stream, String& name) {
    name = String();
    std::uint32_t used = 0;
    std::uint16_t unit = 0;
    while (stream.ReadUInt16(unit) == 2) {
        used += 2;
        if (unit == 0) break;
        name.Append(static_cast<char16_t>(unit));
    }
    return used;
}

std::uint32_t MonolithTreeEntry::WriteName(Stream& stream, const String& name) {
    for (std::uint32_t i = 0; i < name.Length(); ++i) stream.WriteUInt16(name.CharAt(i));
    stream.WriteUInt16(0);
    return 2 * name.Length() + 2;
}

bool MonolithTreeEntry::Read(Stream& stream, std::uint32_t) {
    std::uint32_t bits = 0;
    stream.ReadUInt32(bits);
    attributes &= Attribute::kDirectory | Attribute::kExecutable;
    if (bits & 0x01) attributes |= Attribute::kReadable;
    if (bits & 0x02) attributes |= Attribute::kWritable;
    if (bits & 0x04) attributes |= Attribute::kRemovable;
    if (bits & 0x10) attributes |= Attribute::kHidden;
    ReadName(stream, name);
    // Every name below the root must be one plain path component.
    if (parent != nullptr && !IsSafeZipName(name)) return false;
    std::uint64_t stored = 0;
    if (stream.ReadUInt64(stored) != 8 || stored < kChunkHeaderLength) return false;
    dataLength = stored - kChunkHeaderLength;
    return dataLength <= tree->SizeLimit();
}

void MonolithTreeEntry::Write(Stream& stream) {
    std::uint32_t bits = 0;
    if (attributes & Attribute::kReadable) bits |= 0x01;
    if (attributes & Attribute::kWritable) bits |= 0x02;
    if (attributes & Attribute::kRemovable) bits |= 0x04;
    if (attributes & Attribute::kHidden) bits |= 0x10;
    stream.PutUInt32(bits);
    WriteName(stream, name);
    stream.PutUInt64(dataLength + kChunkHeaderLength);
}

std::uint64_t MonolithTreeEntry::GetStoredSize() { return 2 + 4 + 2ull * name.Length() + 2 + 8; }

bool MonolithTreeEntry::SaveTree() { return tree->Save(); }

bool MonolithTreeFile::Read(Stream& stream, std::uint32_t depth) {
    if (!MonolithTreeEntry::Read(stream, depth)) return false;
    for (std::uint64_t& value : times.values) stream.ReadUInt64(value);
    return true;
}

void MonolithTreeFile::Write(Stream& stream) {
    stream.WriteUInt16(2);
    MonolithTreeEntry::Write(stream);
    for (std::uint64_t value : times.values) stream.PutUInt64(value);
}

std::uint64_t MonolithTreeFile::GetStoredSize() { return MonolithTreeEntry::GetStoredSize() + 24; }

bool MonolithTreeFile::SetDataSize(std::uint64_t size) {
    dataLength = size;
    return SaveTree();
}

bool MonolithTreeDirectory::Read(Stream& stream, std::uint32_t depth) {
    if (depth > kMonolithMaxDepth || !MonolithTreeEntry::Read(stream, depth)) return false;
    std::uint32_t count = 0;
    stream.ReadUInt32(count);
    // Each child needs bytes of its own, so the loop ends with the data.
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint16_t tag = 0;
        if (stream.ReadUInt16(tag) != 2) return false;
        std::unique_ptr<MonolithTreeEntry> child;
        if (tag == 1) {
            child = std::make_unique<MonolithTreeDirectory>(tree, this);
        } else if (tag == 2) {
            child = std::make_unique<MonolithTreeFile>(tree, this);
        } else {
            return false;
        }
        MonolithTreeEntry* raw = child.get();
        children.push_back(std::move(child));
        if (!raw->Read(stream, depth + 1)) return false;
    }
    return true;
}

void MonolithTreeDirectory::Write(Stream& stream) {
    stream.WriteUInt16(1);
    MonolithTreeEntry::Write(stream);
    stream.PutUInt32(static_cast<std::uint32_t>(children.size()));
    for (const auto& child : children) child->Write(stream);
}

std::uint64_t MonolithTreeDirectory::GetStoredSize() {
    std::uint64_t size = MonolithTreeEntry::GetStoredSize() + 4;
    for (const auto& child : children) size += child->GetStoredSize();
    return size;
}

MonolithTreeEntry* MonolithTreeDirectory::FindEntry(const String& childName, std::uint64_t& index) const {
    for (std::size_t i = 0; i < children.size(); ++i) {
        const String& n = children[i]->name;
        if (n.Length() == childName.Length() && n.EqualsNoCase(childName, 0, n.Length())) {
            index = i;
            return children[i].get();
        }
    }
    return nullptr;
}

void MonolithTreeDirectory::RemoveEntry(std::uint64_t index) {
    if (index < children.size()) children.erase(children.begin() + static_cast<std::ptrdiff_t>(index));
    if (walkIndex > index && walkIndex != 0) --walkIndex;
}

std::uint32_t MonolithTreeDirectory::Depth() const {
    std::uint32_t depth = 0;
    for (const MonolithTreeDirectory* d = parent; d != nullptr; d = d->parent) ++depth;
    return depth;
}

// ---------------------------------------------------------------- tree

MonolithTree::MonolithTree(PakrChunk* chunk, bool littleEndian, std::uint64_t sizeLimit)
    : root_(std::make_unique<MonolithTreeDirectory>(this, nullptr)),
      littleEndian_(littleEndian),
      chunk_(chunk),
      sizeLimit_(sizeLimit) {}

bool MonolithTree::Load() {
    const std::uint64_t length = chunk_->DataLength();
    if (length > 0xFFFFFFFFull) return false;
    std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[length + 1]);
    if (!bytes || !chunk_->ReadData(0, length, bytes.get())) return false;
    Stream s(bytes.get(), static_cast<std::uint32_t>(length), !littleEndian_);
    std::uint16_t tag = 0;
    if (s.ReadUInt16(tag) != 2 || tag != 1) return false;
    return root_->Read(s, 0);
}

bool MonolithTree::Save() {
    const std::uint64_t size = root_->GetStoredSize();
    if (size > 0xFFFFFFFFull || !chunk_->SetLeafSize(size)) return false;
    std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[size]);
    if (!bytes) return false;
    Stream s(bytes.get(), static_cast<std::uint32_t>(size), !littleEndian_);
    root_->Write(s);
    return chunk_->WriteData(0, size, bytes.get());
}

}  // namespace Orvo
