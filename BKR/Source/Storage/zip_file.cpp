#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "BKR/Source/Storage/stream.h"
#include "BKR/Source/Storage/zip_storage.h"

namespace Orvo {

namespace {

constexpr std::uint64_t kSegmentStep = 16384;
constexpr std::uint64_t kZipSizeLimit = 0xFFFFFFFFull;

}  // namespace

ZipStorageFile::ZipStorageFile(Directory* parent, std::uint8_t mode, ZipStorageVolume* volume,
                               ZipTreeNode* node)
    : File(node->name, parent, mode), volume_(volume), node_(node) {
    ZipFileHeader* h = Header();
    ++h->openCount;
    if (mode & OpenMode::kRead) ++h->readOpens;
    if (mode & OpenMode::kWrite) ++h->writeOpens;
    if (!(mode & OpenMode::kShareRead)) ++h->noShareReadOpens;
    if (!(mode & OpenMode::kShareWrite)) ++h->noShareWriteOpens;
}

ZipStorageFile::~ZipStorageFile() {
    ZipFileHeader* h = Header();
    --h->openCount;
    if (mode_ & OpenMode::kRead) --h->readOpens;
    if (mode_ & OpenMode::kWrite) --h->writeOpens;
    if (!(mode_ & OpenMode::kShareRead)) --h->noShareReadOpens;
    if (!(mode_ & OpenMode::kShareWrite)) --h->noShareWriteOpens;
}

void ZipStorageFile::OnFinalRelease() {
    // Runs under the file lock. The last writer to go writes the changes, so
    // a reader that outlives it cannot drop them.
    ZipFileHeader* h = Header();
    if (h->changed && (mode_ & OpenMode::kWrite) && h->writeOpens == 1) Flush();
    if (h->openCount == 1) {
        if (h->changed) {
            // Changes that could not be written: the size goes back to the
            // archive's, so the header describes the bytes that are there.
            unsigned char bytes[4];
            if (volume_->ReadAt(std::uint64_t{h->centralOffset} + 24, 4, bytes)) {
                Stream(bytes, 4).ReadUInt32(h->size);
            }
            h->changed = false;
        }
        h->DropContents();
        h->dataOffset = 0;
    }
    File::OnFinalRelease();
}

bool ZipStorageFile::SetAttributes(std::uint8_t attributes) {
    ZipFileHeader* h = Header();
    if ((attributes ^ h->attributes) & Attribute::kDirectory) return false;
    h->attributes = attributes;
    return true;
}
std::uint8_t ZipStorageFile::GetAttributes() { return Header()->attributes; }
bool ZipStorageFile::SetTimes(const Times& times) {
    Header()->times = times;
    return true;
}
DirectoryElement::Times ZipStorageFile::GetTimes() { return Header()->times; }

bool ZipStorageFile::LoadData() {
    ZipFileHeader* h = Header();
    if (h->loaded) return true;
    if (h->size == 0) {
        h->loaded = true;
        return true;
    }
    std::unique_ptr<unsigned char[]> data(new (std::nothrow) unsigned char[h->size]);
    if (!data) return false;
    if (h->method == 0) {
        if (h->compressedSize != h->size || !volume_->ReadAt(h->dataOffset, h->size, data.get()))
            return false;
    } else {
        std::unique_ptr<unsigned char[]> packed(new (std::nothrow) unsigned char[h->compressedSize + 1u]);
        if (!packed) return false;
        if (!volume_->ReadAt(h->dataOffset, h->compressedSize, packed.get())) return false;
        z_stream z{};
        if (inflateInit2(&z, -15) != Z_OK) return false;
        z.next_in = packed.get();
        z.avail_in = h->compressedSize;
        z.next_out = data.get();
        z.avail_out = h->size;
        const int result = inflate(&z, Z_FINISH);
        const bool whole = result == Z_STREAM_END && z.total_out == h->size;
        inflateEnd(&z);
        // Exactly the claimed length, or nothing: no byte is handed out unwritten.
        if (!whole) return false;
    }
    if (ZipCrc32(0, data.get(), h->size) != h->crc) return false;
    ZipFileHeader::FileDataSegment segment;
    segment.start = 0;
    segment.length = h->size;
    segment.data = std::move(data);
    h->contents.clear();
    h->contents.push_back(std::move(segment));
    h->loaded = true;
    return true;
}

bool ZipStorageFile::Read(std::uint64_t count, void* buffer, std::uint64_t* done) {
    return ReadAt(position_, count, buffer, done);
}

bool ZipStorageFile::ReadAt(std::uint64_t position, std::uint64_t count, void* buffer, std::uint64_t* done) {
    if (done != nullptr) *done = 0;
    ZipFileHeader* h = Header();
    if (!(mode_ & OpenMode::kRead) || position > h->size) return false;
    if (count == 0) return true;
    const std::uint64_t n = std::min<std::uint64_t>(count, h->size - position);
    if (n != 0) {
        if (!h->loaded) {
            if (!volume_->ReadAt(h->dataOffset + position, n, buffer)) return false;
        } else {
            auto* out = static_cast<unsigned char*>(buffer);
            const std::uint64_t end = position + n;
            for (const ZipFileHeader::FileDataSegment& s : h->contents) {
                const std::uint64_t from = std::max<std::uint64_t>(position, s.start);
                const std::uint64_t to = std::min<std::uint64_t>(end, std::uint64_t{s.start} + s.length);
                if (from < to)
                    std::memcpy(out + (from - position), s.data.get() + (from - s.start), to - from);
            }
        }
    }
    position_ = position + n;
    if (done != nullptr) *done = n;
    return n == count;
}

bool ZipStorageFile::Write(std::uint64_t count, const void* buffer, std::uint64_t* done) {
    return WriteAt(position_, count, buffer, done);
}

bool ZipStorageFile::WriteAt(std::uint64_t position, std::uint64_t count, const void* buffer,
                             std::uint64_t* done) {
    if (done != nullptr) *done = 0;
    ZipFileHeader* h = Header();
    if (!(mode_ & OpenMode::kWrite) || position > h->size) return false;
    if (count == 0) return true;
    if (count > kZipSizeLimit || position + count > kZipSizeLimit) return false;
    const std::uint64_t end = position + count;
    if (end > h->size && !SetSize(end)) return false;
    const auto* in = static_cast<const unsigned char*>(buffer);
    for (ZipFileHeader::FileDataSegment& s : h->contents) {
        const std::uint64_t from = std::max<std::uint64_t>(position, s.start);
        const std::uint64_t to = std::min<std::uint64_t>(end, std::uint64_t{s.start} + s.length);
        if (from < to) std::memcpy(s.data.get() + (from - s.start), in + (from - position), to - from);
    }
    h->changed = true;
    position_ = end;
    if (done != nullptr) *done = count;
    return true;
}

bool ZipStorageFile::SetSize(std::uint64_t size) {
    ZipFileHeader* h = Header();
    if (!(mode_ & OpenMode::kWrite) || size > kZipSizeLimit) return false;
    if (size == h->size) return true;
    if (size > h->size) {
        const std::uint64_t lastEnd =
            h->contents.empty() ? 0 : std::uint64_t{h->contents.back().start} + h->contents.back().length;
        // Bytes kept from before a shrink read as zero once the size grows over them.
        for (ZipFileHeader::FileDataSegment& s : h->contents) {
            const std::uint64_t from = std::max<std::uint64_t>(h->size, s.start);
            const std::uint64_t to = std::min<std::uint64_t>(size, std::uint64_t{s.start} + s.length);
            if (from < to) std::memset(s.data.get() + (from - s.start), 0, to - from);
        }
        if (lastEnd < size) {
            std::uint64_t length = (size - h->size + kSegmentStep - 1) / kSegmentStep * kSegmentStep;
            length = std::min(length, kZipSizeLimit - lastEnd);
            length = std::max(length, size - lastEnd);
            ZipFileHeader::FileDataSegment segment;
            segment.start = static_cast<std::uint32_t>(lastEnd);
            segment.length = static_cast<std::uint32_t>(length);
            segment.data.reset(new (std::nothrow) unsigned char[length]());
            if (!segment.data) return false;
            h->contents.push_back(std::move(segment));
        }
    } else {
        while (!h->contents.empty() && h->contents.back().start >= size) {
            h->contents.pop_back();
        }
        position_ = std::min(position_, size);
    }
    h->size = static_cast<std::uint32_t>(size);
    h->changed = true;
    return true;
}

std::uint64_t ZipStorageFile::GetSize() { return Header()->size; }

bool ZipStorageFile::Seek(std::uint64_t position) {
    if (position > Header()->size) return false;
    position_ = position;
    return true;
}

std::uint64_t ZipStorageFile::GetPosition() { return position_; }

bool ZipStorageFile::Flush() {
    FileLockGuard guard(FileLock());
    ZipFileHeader* h = Header();
    if (!(mode_ & OpenMode::kWrite)) return false;
    if (!h->changed) return true;
    const std::uint32_t total = h->size;
    std::uint16_t method = 0;
    std::uint32_t packedLength = total;
    std::uint32_t crc = 0;
    std::unique_ptr<unsigned char[]> packed;
    if (total != 0) {
        packed.reset(new (std::nothrow) unsigned char[total]);
        z_stream z{};
        bool deflated = packed && deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) == Z_OK;
        const bool started = deflated;
        if (deflated) {
            z.next_out = packed.get();
            z.avail_out = total;
        }
        std::uint64_t left = total;
        for (ZipFileHeader::FileDataSegment& s : h->contents) {
            if (left == 0) break;
            const auto take = static_cast<std::uint32_t>(std::min<std::uint64_t>(s.length, left));
            crc = ZipCrc32(crc, s.data.get(), take);
            left -= take;
            if (!deflated) continue;
            z.next_in = s.data.get();
            z.avail_in = take;
            const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
            const int result = deflate(&z, flush);
            if (flush == Z_FINISH ? result != Z_STREAM_END : (result != Z_OK || z.avail_in != 0))
                deflated = false;
        }
        if (started) {
            if (deflated) {
                method = 8;
                packedLength = static_cast<std::uint32_t>(z.total_out);
            }
            deflateEnd(&z);
        }
    }
    if (!volume_->ResizeEntryData(h, packedLength)) {
        volume_->MarkBroken();
        return false;
    }
    bool ok = true;
    if (method == 8) {
        ok = volume_->WriteAt(h->dataOffset, packedLength, packed.get());
    } else {
        std::uint64_t at = h->dataOffset;
        std::uint64_t left = total;
        for (ZipFileHeader::FileDataSegment& s : h->contents) {
            if (left == 0 || !ok) break;
            const std::uint64_t take = std::min<std::uint64_t>(s.length, left);
            ok = volume_->WriteAt(at, take, s.data.get());
            at += take;
            left -= take;
        }
    }
    if (ok && method != h->method) {
        h->method = method;
        unsigned char bytes[2] = {static_cast<unsigned char>(method), 0};
        ok = volume_->WriteAt(std::uint64_t{h->localOffset} + 8, 2, bytes) &&
             volume_->WriteAt(std::uint64_t{h->centralOffset} + 10, 2, bytes);
    }
    if (ok) {
        h->crc = crc;
        h->compressedSize = packedLength;
        unsigned char bytes[12];
        Stream(bytes, 12).PutUInt32(crc).PutUInt32(packedLength).PutUInt32(total);
        ok = volume_->WriteAt(std::uint64_t{h->localOffset} + 14, 12, bytes) &&
             volume_->WriteAt(std::uint64_t{h->centralOffset} + 16, 12, bytes);
    }
    if (!ok) {
        volume_->MarkBroken();
        return false;
    }
    h->changed = false;
    return true;
}

}  // namespace Orvo
