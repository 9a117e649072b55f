#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "BKR/Source/Foundation/encodings.h"
#include "BKR/Source/Storage/stream.h"
#include "BKR/Source/Storage/zip_storage.h"
#include "BKR/Source/Storage/zip_names.h"

namespace Orvo {

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kDescriptorSignature = 0x08074b50;
constexpr std::uint64_t kOffsetLimit = 0xFFFFFFFFull;
// The longest comment an end record can announce.
constexpr std::uint64_t kEndSearchWindow = 0xFFFFull + 22;
// Members nest no deeper than this many names.
constexpr std::uint32_t kZipMaxDepth = 256;

std::uint16_t Get16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Get32(const unsigned char* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}
std::uint64_t Get64(const unsigned char* p) {
    return std::uint64_t{Get32(p)} | (std::uint64_t{Get32(p + 4)} << 32);
}

std::uint32_t NodeDepth(const ZipTreeNode* node) {
    std::uint32_t depth = 0;
    for (; node != nullptr && node->parent != nullptr; node = node->parent) ++depth;
    return depth;
}

}  // namespace

std::uint32_t ZipCrc32(std::uint32_t crc, const void* bytes, std::size_t count) {
    const auto* p = static_cast<const Bytef*>(bytes);
    while (count > 0) {
        const uInt n = static_cast<uInt>(std::min<std::size_t>(count, 0x40000000u));
        crc = static_cast<std::uint32_t>(crc32(crc, p, n));
        p += n;
        count -= n;
    }
    return crc;
}

// ---------------------------------------------------------------- header and node

void ZipFileHeader::DropContents() {
    contents.clear();
    loaded = false;
}

ZipTreeNode* ZipTreeNode::Child(const String& childName) const {
    auto it = children.find(childName);
    return it == children.end() ? nullptr : it->second.Get();
}

ZipTreeNode* ZipTreeNode::GetOrAddChild(const String& childName, ZipFileHeader* childHeader) {
    if (ZipTreeNode* existing = Child(childName)) return existing;
    auto* node = new ZipTreeNode(childName, childHeader, this);
    children[childName] = node;
    return node;
}

String ZipTreeNode::GetPath() const {
    if (parent == nullptr) return String();
    String path = parent->GetPath();
    if (!path.IsEmpty()) path.Append(u'/');
    path.Append(name);
    return path;
}

std::uint8_t ZipTreeNode::GetAttributes() const {
    return header.IsNull() ? Attribute::kDirectory : header->attributes;
}

// ---------------------------------------------------------------- volume

ZipStorageVolume::ZipStorageVolume(File* archive) : archive_(archive) {}

ZipStorageVolume::~ZipStorageVolume() {
    // Nodes hold headers and children; the tree goes first, then the headers.
    rootNode_ = nullptr;
    centralOrder_.clear();
    dataOrder_.clear();
}

bool ZipStorageVolume::IsWritable() const {
    return !broken_ && !archive_.IsNull() && (archive_->GetOpenMode() & OpenMode::kWrite) != 0;
}

bool ZipStorageVolume::ReadAt(std::uint64_t position, std::uint64_t count, void* buffer) {
    return archive_->LockedReadAt(position, count, buffer);
}

bool ZipStorageVolume::WriteAt(std::uint64_t position, std::uint64_t count, const void* buffer) {
    return archive_->LockedWriteAt(position, count, buffer);
}

bool ZipStorageVolume::MoveData(std::uint64_t from, std::uint64_t to, std::uint64_t count) {
    return File::LockedMove(archive_, from, to, count);
}

std::uint8_t ZipStorageVolume::ConvertAttributes(std::uint8_t madeBy, std::uint32_t external) {
    std::uint8_t a = 0;
    switch (madeBy) {
        case 0:
            if (external & 0x10) a |= Attribute::kDirectory;
            a |= Attribute::kReadable;
            if (!(external & 0x01)) a |= Attribute::kWritable | Attribute::kRemovable;
            if (external & 0x02) a |= Attribute::kHidden;
            break;
        case 3:
        case 19:
            if (external & (1u << 24)) a |= Attribute::kReadable;
            if (external & (1u << 23)) a |= Attribute::kWritable | Attribute::kRemovable;
            if (external & (1u << 22)) a |= Attribute::kExecutable;
            break;
        default:
            a = Attribute::kReadable | Attribute::kWritable | Attribute::kRemovable;
            break;
    }
    return a;
}

bool ZipStorageVolume::FindEndRecord(File* file, unsigned char (&record)[22], std::uint64_t& offset) {
    const std::uint64_t size = file->LockedGetSize();
    if (size < 22) return false;
    // The whole reach of the largest comment is read at once; the signature
    // nearest the end that leaves a whole record behind it wins.
    const std::uint64_t window = std::min(size, kEndSearchWindow);
    std::unique_ptr<unsigned char[]> tail(new unsigned char[window]);
    if (!file->LockedReadAt(size - window, window, tail.get())) return false;
    for (std::uint64_t i = window - 22 + 1; i-- > 0;) {
        if (Get32(tail.get() + i) == kEndSignature) {
            std::memcpy(record, tail.get() + i, 22);
            offset = size - window + i;
            return true;
        }
    }
    return false;
}

bool ZipStorageVolume::WriteEndRecord() {
    unsigned char bytes[12];
    Stream s(bytes, sizeof(bytes));
    s.WriteUInt16(entryCount_).WriteUInt16(entryCount_).PutUInt32(centralSize_).PutUInt32(centralOffset_);
    return WriteAt(std::uint64_t{endRecordOffset_} + 8, sizeof(bytes), bytes);
}

void ZipStorageVolume::LinkHeader(ZipFileHeader* header) {
    auto data = std::upper_bound(
        dataOrder_.begin(), dataOrder_.end(), header->localOffset,
        [](std::uint32_t o, const RefPointer<ZipFileHeader>& h) { return o < h->localOffset; });
    dataOrder_.insert(data, RefPointer<ZipFileHeader>(header));
    auto central =
        std::upper_bound(centralOrder_.begin(), centralOrder_.end(), header->centralOffset,
                         [](std::uint32_t o, const ZipFileHeader* h) { return o < h->centralOffset; });
    centralOrder_.insert(central, header);
}

void ZipStorageVolume::UnlinkHeader(ZipFileHeader* header) {
    centralOrder_.erase(std::find(centralOrder_.begin(), centralOrder_.end(), header));
    dataOrder_.erase(
        std::find_if(dataOrder_.begin(), dataOrder_.end(),
                     [header](const RefPointer<ZipFileHeader>& h) { return h.Get() == header; }));
}

bool ZipStorageVolume::PlaceName(const String& name, ZipFileHeader* header) {
    BasicArray<String> parts;
    if (!name.IsEmpty()) name.Split(u'/', parts);
    if (parts.IsEmpty()) parts.PushBack(String());
    if (parts.Size() > kZipMaxDepth + 1) return false;
    ZipTreeNode* node = rootNode_;
    for (std::size_t i = 0; i + 1 < parts.Size(); ++i) {
        if (!IsSafeZipName(parts[i])) return false;
        node = node->GetOrAddChild(parts[i], nullptr);
    }
    const String& last = parts.Back();
    if (last.IsEmpty()) {
        header->attributes |= Attribute::kDirectory;
        node->SetHeader(header);
        return true;
    }
    if (!IsSafeZipName(last)) return false;
    header->attributes &= static_cast<std::uint8_t>(~Attribute::kDirectory);
    node->GetOrAddChild(last, header);
    return true;
}

bool ZipStorageVolume::Open(const String& archiveName, Directory* holder) {
    FileLockGuard guard(FileLock());
    if (opened_ || archive_.IsNull()) return false;
    opened_ = true;
    std::uint64_t size = archive_->LockedGetSize();
    if (size == 0) {
        unsigned char empty[22] = {0x50, 0x4B, 0x05, 0x06};
        if (!archive_->LockedWrite(sizeof(empty), empty)) return false;
        size = archive_->LockedGetSize();
    }
    if (size > kOffsetLimit) return false;
    unsigned char end[22];
    std::uint64_t endOffset = 0;
    if (!FindEndRecord(archive_, end, endOffset)) return false;
    const std::uint16_t disk = Get16(end + 4);
    const std::uint16_t centralDisk = Get16(end + 6);
    const std::uint16_t entriesHere = Get16(end + 8);
    const std::uint16_t entries = Get16(end + 10);
    const std::uint32_t centralSize = Get32(end + 12);
    const std::uint32_t centralOffset = Get32(end + 16);
    if (disk != 0 || centralDisk != 0 || entriesHere != entries) return false;
    // In 64 bits: offsets that only meet modulo 2^32 are no archive.
    if (std::uint64_t{centralOffset} + centralSize != endOffset) return false;
    entryCount_ = entries;
    centralSize_ = centralSize;
    centralOffset_ = centralOffset;
    endRecordOffset_ = static_cast<std::uint32_t>(endOffset);
    centralEnd_ = endRecordOffset_;
    rootNode_ = new ZipTreeNode(String(), nullptr, nullptr);

    const bool writable = (archive_->GetOpenMode() & OpenMode::kWrite) != 0;
    std::uint64_t position = centralOffset_;
    std::uint32_t found = 0;
    BasicMap<std::uint32_t, ZipFileHeader*> localOffsets;
    while (position < endOffset) {
        unsigned char record[46];
        if (endOffset - position < 4) break;
        if (!ReadAt(position, std::min<std::uint64_t>(46, endOffset - position), record)) return false;
        if (Get32(record) != kCentralSignature) {
            centralEnd_ = static_cast<std::uint32_t>(position);
            break;
        }
        if (endOffset - position < 46) return false;
        const std::uint16_t nameLength = Get16(record + 28);
        const std::uint16_t extraLength = Get16(record + 30);
        const std::uint16_t commentLength = Get16(record + 32);
        const std::uint64_t next = position + 46 + nameLength + extraLength + commentLength;
        if (next > endOffset) return false;  // a record running into the end record
        RefPointer<ZipFileHeader> header(new ZipFileHeader);
        header->centralOffset = static_cast<std::uint32_t>(position);
        header->versionMadeBy = Get16(record + 4);
        header->versionNeeded = Get16(record + 6);
        header->flags = Get16(record + 8);
        header->method = Get16(record + 10);
        header->crc = Get32(record + 16);
        header->compressedSize = Get32(record + 20);
        header->size = Get32(record + 24);
        header->localOffset = Get32(record + 42);
        header->attributes =
            ConvertAttributes(static_cast<std::uint8_t>(header->versionMadeBy >> 8), Get32(record + 38));
        if (!writable) header->attributes &= static_cast<std::uint8_t>(~Attribute::kRemovable);
        // Two records over one local record would move each other's bytes.
        if (header->localOffset >= centralOffset_ || localOffsets.count(header->localOffset) != 0)
            return false;
        localOffsets[header->localOffset] = header;
        LinkHeader(header);
        std::unique_ptr<char[]> raw(new char[nameLength + 1u]);
        if (nameLength != 0 && !ReadAt(position + 46, nameLength, raw.get())) return false;
        if (!PlaceName(DecodeZipName(raw.get(), nameLength), header)) return false;
        position = next;
        ++found;
    }
    if (found != entryCount_) return false;

    String rootName = archiveName;
    if (rootName.Length() >= 4 && rootName.EqualsNoCase(String(u".zip"), rootName.Length() - 4, 4)) {
        rootName = String(rootName, 0, rootName.Length() - 4);
    }
    String mountName = rootName;
    mountName.Append(u".zip");
    auto* root = new ZipStorageDirectory(rootName, nullptr, this, rootNode_);
    rootDirectory_ = root;
    if (holder == nullptr || !root->Attach(holder, mountName)) {
        rootDirectory_ = nullptr;
        RefPointer<ZipStorageDirectory> drop(root);
        return false;
    }
    return true;
}

bool ZipStorageVolume::DescriptorLength(ZipFileHeader* header, std::uint64_t dataEnd, std::uint32_t& length) {
    // The values the archive holds now (an open member may have a new size in
    // memory only).
    unsigned char record[46];
    if (!ReadAt(header->centralOffset, sizeof(record), record) || Get32(record) != kCentralSignature)
        return false;
    const std::uint32_t crc = Get32(record + 16);
    const std::uint64_t c = Get32(record + 20);
    const std::uint64_t u = Get32(record + 24);
    // With or without the optional signature, with 32- or 64-bit sizes: the
    // form whose values agree with the central record.
    unsigned char d[24] = {};
    const std::uint64_t size = archive_->LockedGetSize();
    if (dataEnd > size) return false;
    const std::uint64_t available = std::min<std::uint64_t>(24, size - dataEnd);
    if (available < 12 || !ReadAt(dataEnd, available, d)) return false;
    if (Get32(d) == kDescriptorSignature && Get32(d + 4) == crc) {
        if (available >= 16 && Get32(d + 8) == c && Get32(d + 12) == u) return length = 16, true;
        if (available >= 24 && Get64(d + 8) == c && Get64(d + 16) == u) return length = 24, true;
    }
    if (Get32(d) == crc) {
        if (Get32(d + 4) == c && Get32(d + 8) == u) return length = 12, true;
        if (available >= 20 && Get64(d + 4) == c && Get64(d + 12) == u) return length = 20, true;
    }
    return false;
}

bool ZipStorageVolume::GetLocalRecordSize(ZipFileHeader* header, std::uint64_t& length,
                                          std::uint16_t* nameLength, std::uint16_t* extraLength) {
    unsigned char local[30];
    if (!ReadAt(header->localOffset, sizeof(local), local) || Get32(local) != kLocalSignature) return false;
    const std::uint16_t n = Get16(local + 26);
    const std::uint16_t e = Get16(local + 28);
    length = 30ull + n + e + header->compressedSize;
    if (Get16(local + 6) & 0x0008) {
        std::uint32_t descriptor = 0;
        if (!DescriptorLength(header, std::uint64_t{header->localOffset} + length, descriptor)) return false;
        length += descriptor;
    }
    if (nameLength != nullptr) *nameLength = n;
    if (extraLength != nullptr) *extraLength = e;
    return true;
}

bool ZipStorageVolume::ValidateMember(ZipFileHeader* header) {
    unsigned char local[30];
    if (!ReadAt(header->localOffset, sizeof(local), local)) return false;
    if (Get32(local) != kLocalSignature) return false;
    if (Get16(local + 6) != header->flags || Get16(local + 8) != header->method) return false;
    if ((header->flags & 0x0001) != 0 || (header->method != 0 && header->method != 8)) return false;
    const std::uint32_t values[3] = {Get32(local + 14), Get32(local + 18), Get32(local + 22)};
    const std::uint32_t central[3] = {header->crc, header->compressedSize, header->size};
    for (int i = 0; i < 3; ++i) {
        // With a data descriptor the central record holds the truth; a local
        // value may be left 0 or agree with it.
        if (values[i] != central[i] && !(header->HasDescriptor() && values[i] == 0)) return false;
    }
    const std::uint64_t dataOffset =
        std::uint64_t{header->localOffset} + 30 + Get16(local + 26) + Get16(local + 28);
    // The data lies before the central directory, and its claimed size is one
    // the stored bytes can give.
    if (dataOffset + header->compressedSize > centralOffset_) return false;
    if (header->method == 0 && header->compressedSize != header->size) return false;
    if (header->method == 8 && std::uint64_t{header->size} > std::uint64_t{header->compressedSize} * 1032)
        return false;
    header->dataOffset = static_cast<std::uint32_t>(dataOffset);
    return true;
}

bool ZipStorageVolume::ShiftLocalOffsets(ZipFileHeader* after, std::int64_t distance) {
    bool ok = true;
    for (const RefPointer<ZipFileHeader>& h : dataOrder_) {
        if (h.Get() == after || h->localOffset <= after->localOffset) continue;
        h->localOffset = static_cast<std::uint32_t>(h->localOffset + distance);
        if (h->dataOffset != 0) h->dataOffset = static_cast<std::uint32_t>(h->dataOffset + distance);
        unsigned char bytes[4];
        Stream(bytes, 4).WriteUInt32(h->localOffset);
        ok = WriteAt(std::uint64_t{h->centralOffset} + 42, 4, bytes) && ok;
    }
    return ok;
}

bool ZipStorageVolume::ResizeEntryData(ZipFileHeader* header, std::uint64_t length) {
    FileLockGuard guard(FileLock());
    if (!IsWritable() || header->dataOffset == 0 || length > kOffsetLimit) return false;
    std::uint64_t old = header->compressedSize;
    if (header->HasDescriptor()) {
        std::uint32_t descriptor = 0;
        if (!DescriptorLength(header, std::uint64_t{header->dataOffset} + old, descriptor)) return false;
        old += descriptor;
    }
    if (length != old) {
        const std::int64_t distance = static_cast<std::int64_t>(length) - static_cast<std::int64_t>(old);
        const std::uint64_t size = archive_->LockedGetSize();
        const std::uint64_t from = std::uint64_t{header->dataOffset} + old;
        // Refused before anything moves when an offset would leave 32 bits.
        if (static_cast<std::int64_t>(size) + distance > static_cast<std::int64_t>(kOffsetLimit) ||
            from > size) {
            return false;
        }
        if (distance > 0 && !archive_->LockedSetSize(size + static_cast<std::uint64_t>(distance))) {
            MarkBroken();
            return false;
        }
        if (!MoveData(from, std::uint64_t{header->dataOffset} + length, size - from)) {
            MarkBroken();
            return false;
        }
        if (distance < 0 && !archive_->LockedSetSize(size - static_cast<std::uint64_t>(-distance))) {
            MarkBroken();
            return false;
        }
        for (ZipFileHeader* h : centralOrder_)
            h->centralOffset = static_cast<std::uint32_t>(h->centralOffset + distance);
        const bool shifted = ShiftLocalOffsets(header, distance);
        centralOffset_ = static_cast<std::uint32_t>(centralOffset_ + distance);
        centralEnd_ = static_cast<std::uint32_t>(centralEnd_ + distance);
        endRecordOffset_ = static_cast<std::uint32_t>(endRecordOffset_ + distance);
        if (appendOffset_ != 0) appendOffset_ = static_cast<std::uint32_t>(appendOffset_ + distance);
        if (!shifted || !WriteEndRecord()) {
            MarkBroken();
            return false;
        }
    }
    if (header->HasDescriptor()) {
        header->flags &= static_cast<std::uint16_t>(~0x0008);
        unsigned char bytes[2] = {static_cast<unsigned char>(header->flags),
                                  static_cast<unsigned char>(header->flags >> 8)};
        if (!WriteAt(std::uint64_t{header->localOffset} + 6, 2, bytes) ||
            !WriteAt(std::uint64_t{header->centralOffset} + 8, 2, bytes)) {
            MarkBroken();
            return false;
        }
    }
    return true;
}

ZipTreeNode* ZipStorageVolume::AddEntry(const String& name, bool directory, ZipTreeNode* parent,
                                        std::uint32_t* localLength, std::uint32_t* centralLength) {
    FileLockGuard guard(FileLock());
    if (!IsWritable() || parent == nullptr || !IsSafeZipName(name) || entryCount_ == 0xFFFF) return nullptr;
    // A node cut off from the tree (its directory was removed) takes no entries.
    const ZipTreeNode* top = parent;
    while (top->parent != nullptr) top = top->parent;
    if (top != rootNode_.Get() || NodeDepth(parent) >= kZipMaxDepth) return nullptr;

    RefPointer<ZipFileHeader> header(new ZipFileHeader);
    header->attributes =
        static_cast<std::uint8_t>(Attribute::kReadable | Attribute::kWritable | Attribute::kRemovable |
                                  (directory ? Attribute::kDirectory : 0));
    String full = parent->GetPath();
    if (!full.IsEmpty()) full.Append(u'/');
    full.Append(name);
    if (directory) full.Append(u'/');
    const AString encoded = ToUTF8(full);
    if (encoded.Length() > 0xFFFF) return nullptr;  // never cut to 16 bits
    const auto n = static_cast<std::uint16_t>(encoded.Length());
    for (std::uint32_t i = 0; i < encoded.Length(); ++i) {
        if (static_cast<unsigned char>(encoded.CharAt(i)) >= 0x80) header->flags |= 0x0800;  // UTF-8 name
    }
    if (appendOffset_ == 0 && !dataOrder_.empty()) {
        ZipFileHeader* last = dataOrder_.back();
        std::uint64_t lastLength = 0;
        if (!GetLocalRecordSize(last, lastLength)) return nullptr;
        const std::uint64_t end = std::uint64_t{last->localOffset} + lastLength;
        if (end > centralOffset_) return nullptr;
        appendOffset_ = static_cast<std::uint32_t>(end);
    }
    const std::uint32_t local = 30u + n;
    const std::uint32_t central = 46u + n;
    const std::uint64_t size = archive_->LockedGetSize();
    if (size + local + central > kOffsetLimit || appendOffset_ > size) return nullptr;

    std::unique_ptr<unsigned char[]> bytes(new unsigned char[central]);
    std::memset(bytes.get(), 0, central);
    Stream l(bytes.get(), local);
    l.PutUInt32(kLocalSignature).WriteUInt16(header->versionNeeded).WriteUInt16(header->flags);
    l.position = 26;
    l.WriteUInt16(n);
    std::memcpy(bytes.get() + 30, encoded.CStr(), n);
    const std::uint32_t at = appendOffset_;
    if (!archive_->LockedSetSize(size + local + central) ||
        !MoveData(at, std::uint64_t{at} + local, size - at) || !WriteAt(at, local, bytes.get())) {
        MarkBroken();
        return nullptr;
    }
    header->localOffset = at;
    for (ZipFileHeader* h : centralOrder_) h->centralOffset += local;
    centralEnd_ += local;
    appendOffset_ = at + local;
    centralOffset_ += local;
    endRecordOffset_ += local;

    std::memset(bytes.get(), 0, central);
    Stream c(bytes.get(), central);
    c.PutUInt32(kCentralSignature).WriteUInt16(header->versionMadeBy).WriteUInt16(header->versionNeeded);
    c.WriteUInt16(header->flags);
    c.position = 28;
    c.WriteUInt16(n);
    c.position = 42;
    c.PutUInt32(header->localOffset);
    std::memcpy(bytes.get() + 46, encoded.CStr(), n);
    const std::uint32_t centralAt = centralEnd_;
    if (!MoveData(centralAt, std::uint64_t{centralAt} + central, size + local - centralAt) ||
        !WriteAt(centralAt, central, bytes.get())) {
        MarkBroken();
        return nullptr;
    }
    header->centralOffset = centralAt;
    centralEnd_ += central;
    endRecordOffset_ += central;
    centralSize_ += central;
    ++entryCount_;
    if (!WriteEndRecord()) {
        MarkBroken();
        return nullptr;
    }
    dataOrder_.push_back(header);
    centralOrder_.push_back(header);
    if (localLength != nullptr) *localLength = local;
    if (centralLength != nullptr) *centralLength = central;
    return parent->GetOrAddChild(name, header);
}

bool ZipStorageVolume::RemoveEntry(ZipTreeNode* node) {
    FileLockGuard guard(FileLock());
    if (!IsWritable() || node == nullptr || node->parent == nullptr) return false;
    RefPointer<ZipTreeNode> keep(node);
    ZipFileHeader* header = node->header;
    if (header != nullptr) {
        std::uint64_t localLength = 0;
        if (!GetLocalRecordSize(header, localLength)) return false;
        unsigned char record[46];
        if (!ReadAt(header->centralOffset, sizeof(record), record) || Get32(record) != kCentralSignature)
            return false;
        const std::uint64_t centralLength =
            46ull + Get16(record + 28) + Get16(record + 30) + Get16(record + 32);
        const std::uint64_t size = archive_->LockedGetSize();
        const std::uint64_t localAt = header->localOffset;
        const std::uint64_t centralAt = header->centralOffset;
        if (centralAt + centralLength > size || localAt + localLength > centralAt) return false;
        const auto lc = static_cast<std::uint32_t>(localLength);
        const auto cc = static_cast<std::uint32_t>(centralLength);
        RefPointer<ZipFileHeader> held(header);
        const std::size_t centralIndex = static_cast<std::size_t>(
            std::find(centralOrder_.begin(), centralOrder_.end(), header) - centralOrder_.begin());
        bool ok = ShiftLocalOffsets(header, -static_cast<std::int64_t>(lc));
        UnlinkHeader(header);
        ok = ok && MoveData(centralAt + cc, centralAt, size - centralAt - cc) &&
             MoveData(localAt + lc, localAt, size - cc - localAt - lc) &&
             archive_->LockedSetSize(size - cc - lc);
        for (std::size_t i = 0; i < centralOrder_.size(); ++i) {
            centralOrder_[i]->centralOffset -= lc;
            if (i >= centralIndex) centralOrder_[i]->centralOffset -= cc;
        }
        centralOffset_ -= lc;
        if (appendOffset_ != 0) appendOffset_ -= lc;
        centralSize_ -= cc;
        centralEnd_ -= cc + lc;
        endRecordOffset_ -= cc + lc;
        --entryCount_;
        if (!ok || !WriteEndRecord()) {
            MarkBroken();
            return false;
        }
    }
    // A removed node that something still holds no longer reaches the tree.
    node->parent->children.erase(node->name);
    node->parent = nullptr;
    return true;
}

}  // namespace Orvo
