#include "BKR/Source/Storage/pakr_storage.h"

#include "BKR/Source/Storage/zip_names.h"

namespace Orvo {

namespace {

constexpr std::uint8_t kNewDirectoryFlags =
    Attribute::kDirectory | Attribute::kReadable | Attribute::kWritable | Attribute::kRemovable;
constexpr std::uint8_t kNewFileFlags = Attribute::kReadable | Attribute::kWritable | Attribute::kRemovable;

// New entries are appended together with their chunk; the two lists must
// have the same length, or the new entry would name another entry's chunk.
bool ChunksMatchEntries(PakrChunk* contents, const MonolithTreeDirectory* entry) {
    std::uint64_t position = 0;
    ChunkHeader header;
    const std::uint64_t count = entry->children.size();
    if (count != 0 && !contents->FindChild(count - 1, 0, 0, position, header)) return false;
    return !contents->FindChild(count, 0, 0, position, header);
}

bool ChangesDirectoryBit(const MonolithTreeEntry* entry, std::uint8_t attributes) {
    return ((attributes ^ entry->attributes) & Attribute::kDirectory) != 0;
}

}  // namespace

// ---------------------------------------------------------------- volume

PakrStorageVolume::~PakrStorageVolume() {
    tree_.reset();
    root_ = nullptr;
    file_ = nullptr;
}

bool PakrStorageVolume::IsWritable() const {
    return !file_.IsNull() && file_->GetFile() != nullptr &&
           (file_->GetFile()->GetOpenMode() & OpenMode::kWrite);
}

std::uint8_t PakrStorageVolume::Reported(std::uint8_t attributes) const {
    if (IsWritable()) return attributes;
    return static_cast<std::uint8_t>(attributes & ~(Attribute::kWritable | Attribute::kRemovable));
}

bool PakrStorageVolume::Open(bool create, const String& archiveName, Directory* holder) {
    FileLockGuard guard(FileLock());
    if (tree_ || file_.IsNull() || file_->GetFile() == nullptr) return false;
    const std::uint64_t sizeLimit = file_->GetFile()->LockedGetSize();
    root_ = file_->OpenChild(0, 1, 1);
    if (!root_.IsNull()) {
        RefPointer<PakrChunk> header = root_->OpenChild(0, 1, 2);
        if (header.IsNull() || header->DataLength() != 6) return false;
        unsigned char bytes[6];
        if (!header->ReadData(0, sizeof(bytes), bytes)) return false;
        Stream s(bytes, sizeof(bytes), true);
        s.ReadUInt16(version_);
        s.ReadUInt32(flags_);
        if (version_ != 1) return false;
        RefPointer<PakrChunk> treeChunk = root_->OpenChild(0, 1, 5);
        if (treeChunk.IsNull()) return false;
        tree_ = std::make_unique<MonolithTree>(treeChunk, (flags_ & 1) != 0, sizeLimit);
        if (!tree_->Load()) return false;
    } else {
        if (!create) return false;
        root_ = file_->CreateChild(1, 1, 0);
        if (root_.IsNull()) return false;
        RefPointer<PakrChunk> header = root_->CreateChild(1, 2, kChunkLeaf);
        if (header.IsNull()) return false;
        unsigned char bytes[6];
        Stream s(bytes, sizeof(bytes), true);
        s.WriteUInt16(version_).PutUInt32(flags_);
        if (!header->WriteData(0, sizeof(bytes), bytes)) return false;
        if (root_->CreateChild(1, 3, 0).IsNull()) return false;
        RefPointer<PakrChunk> treeChunk = root_->CreateChild(1, 5, kChunkLeaf);
        if (treeChunk.IsNull()) return false;
        tree_ = std::make_unique<MonolithTree>(treeChunk, (flags_ & 1) != 0, ~0ull);
        if (!tree_->Save()) return false;
    }
    RefPointer<PakrChunk> contents = root_->OpenChild(0, 1, 3);
    if (contents.IsNull()) return false;
    String rootName = archiveName;
    if (rootName.Length() >= 4 && rootName.EqualsNoCase(String(u".pkr"), rootName.Length() - 4, 4)) {
        rootName = String(rootName, 0, rootName.Length() - 4);
    }
    String mountName = rootName;
    mountName.Append(u".pkr");
    tree_->GetRoot()->name = rootName;
    auto* root = new PakrStorageDirectory(rootName, nullptr, this, tree_->GetRoot(), contents);
    rootDirectory_ = root;
    if (holder == nullptr || !root->Attach(holder, mountName)) {
        rootDirectory_ = nullptr;
        RefPointer<PakrStorageDirectory> drop(root);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- directory

PakrStorageDirectory::PakrStorageDirectory(const String& name, Directory* parent, PakrStorageVolume* volume,
                                           MonolithTreeDirectory* entry, PakrChunk* contents)
    : Directory(name, parent), volume_(volume), entry_(entry), contents_(contents) {}

bool PakrStorageDirectory::SetAttributes(std::uint8_t attributes) {
    if (ChangesDirectoryBit(entry_, attributes)) return false;
    entry_->attributes = attributes;
    return entry_->SaveTree();
}
std::uint8_t PakrStorageDirectory::GetAttributes() { return volume_->Reported(entry_->attributes); }
bool PakrStorageDirectory::SetTimes(const Times& times) {
    entry_->times = times;
    return entry_->SaveTree();
}
DirectoryElement::Times PakrStorageDirectory::GetTimes() { return entry_->times; }
bool PakrStorageDirectory::SetInfo(std::uint8_t attributes, const Times& times) {
    if (ChangesDirectoryBit(entry_, attributes)) return false;
    entry_->attributes = attributes;
    entry_->times = times;
    return entry_->SaveTree();
}

bool PakrStorageDirectory::SetElementAttributes(const String& name, std::uint8_t attributes) {
    std::uint64_t index = 0;
    MonolithTreeEntry* child = entry_->FindEntry(name, index);
    if (child == nullptr || ChangesDirectoryBit(child, attributes)) return false;
    child->attributes = attributes;
    return child->SaveTree();
}
bool PakrStorageDirectory::GetElementAttributes(const String& name, std::uint8_t& attributes) {
    std::uint64_t index = 0;
    MonolithTreeEntry* child = entry_->FindEntry(name, index);
    if (child == nullptr) return false;
    attributes = volume_->Reported(child->attributes);
    return true;
}
bool PakrStorageDirectory::SetElementTimes(const String& name, const Times& times) {
    std::uint64_t index = 0;
    MonolithTreeEntry* child = entry_->FindEntry(name, index);
    if (child == nullptr) return false;
    child->times = times;
    return child->SaveTree();
}
bool PakrStorageDirectory::GetElementTimes(const String& name, Times& times) {
    std::uint64_t index = 0;
    MonolithTreeEntry* child = entry_->FindEntry(name, index);
    if (child == nullptr) return false;
    times = child->times;
    return true;
}

RefPointer<Directory> PakrStorageDirectory::OpenDirectory(const String& name) {
    std::uint64_t index = 0;
    MonolithTreeEntry* child = entry_->FindEntry(name, index);
    if (child == nullptr || !child->IsDirectory()) return {};
    RefPointer<PakrChunk> chunk = contents_->OpenChild(index, 0, 0);
    if (chunk.IsNull()) return {};
    return RefPointer<Directory>(new PakrStorageDirectory(child->name, this, volume_,
                                                          static_cast<MonolithTreeDirectory*>(child), chunk));
}

RefPointer<Directory> PakrStorageDirectory::CreateDirectory(const String& name) {
    std::uint64_t index = 0;
    if (!volume_->IsWritable() || entry_->FindEntry(name, index) != nullptr || !IsSafeZipName(name))
        return {};
    // A tree deeper than the reader takes would make the archive unreadable.
    if (entry_->Depth() >= kMonolithMaxDepth || !ChunksMatchEntries(contents_, entry_)) return {};
    RefPointer<PakrChunk> chunk = contents_->CreateChild(1, 3, 0);
    if (chunk.IsNull()) return {};
    auto child = std::make_unique<MonolithTreeDirectory>(entry_->tree, entry_);
    child->attributes = kNewDirectoryFlags;
    child->name = name;
    MonolithTreeDirectory* made = child.get();
    entry_->children.push_back(std::move(child));
    if (!made->SaveTree()) return {};
    RefPointer<Directory> directory(new PakrStorageDirectory(made->name, this, volume_, made, chunk));
    Notify([&](DirectoryObserver* observer) { observer->OnDirectoryCreated(this, name, directory); });
    return directory;
}

RefPointer<File> PakrStorageDirectory::OpenFile(const String& name, std::uint8_t mode, bool create,
                                                const std::uint64_t* newSize) {
    std::uint64_t index = 0;
    MonolithTreeEntry* child = entry_->FindEntry(name, index);
    if (child != nullptr && child->IsDirectory()) return {};
    if (child == nullptr) {
        if (!create || !volume_->IsWritable() || !IsSafeZipName(name)) return {};
        if (!ChunksMatchEntries(contents_, entry_)) return {};
        const std::uint64_t initial = newSize != nullptr ? *newSize : 0;
        RefPointer<PakrChunk> chunk = contents_->CreateChild(1, 4, kChunkLeaf, initial);
        if (chunk.IsNull()) return {};
        auto file = std::make_unique<MonolithTreeFile>(entry_->tree, entry_);
        file->attributes = kNewFileFlags;
        file->name = name;
        file->dataLength = initial;
        child = file.get();
        index = entry_->children.size();
        entry_->children.push_back(std::move(file));
        if (!child->SaveTree()) return {};
    }
    return OpenMember(static_cast<MonolithTreeFile*>(child), index, mode, newSize);
}

RefPointer<File> PakrStorageDirectory::OpenMember(MonolithTreeFile* file, std::uint64_t index,
                                                  std::uint8_t mode, const std::uint64_t* newSize) {
    const bool reads = (mode & OpenMode::kRead) != 0;
    const bool writes = (mode & OpenMode::kWrite) != 0;
    if (reads && file->noShareReadOpens != 0) return {};
    if (writes && (file->noShareWriteOpens != 0 || !(file->attributes & Attribute::kWritable) ||
                   !volume_->IsWritable())) {
        return {};
    }
    if (!(mode & OpenMode::kShareRead) && file->readOpens != 0) return {};
    if (!(mode & OpenMode::kShareWrite) && file->writeOpens != 0) return {};
    RefPointer<PakrChunk> chunk = contents_->OpenChild(index, 0, 0);
    // The tree and the chunk must agree on the length, or reads and writes
    // would reach past the file's bytes.
    if (chunk.IsNull() || !chunk->Header().IsLeaf() || chunk->DataLength() != file->dataLength) return {};
    RefPointer<File> opened(new PakrStorageFile(this, mode, volume_, file, chunk));
    if (newSize != nullptr && !opened->LockedSetSize(*newSize)) return {};
    return opened;
}

bool PakrStorageDirectory::Remove(const String& name, bool force) {
    std::uint64_t index = 0;
    if (!volume_->IsWritable()) return false;
    MonolithTreeEntry* child = entry_->FindEntry(name, index);
    if (child == nullptr || FindLiveChild(name) != nullptr) return false;
    // Removal without force asks for the removable flag, as the other storages do.
    if (!force && !(child->attributes & Attribute::kRemovable)) return false;
    if (!child->IsDirectory() && static_cast<MonolithTreeFile*>(child)->openCount != 0) return false;
    if (!contents_->RemoveChild(index, 0, 0)) return false;
    entry_->RemoveEntry(index);
    return entry_->SaveTree();
}

bool PakrStorageDirectory::IsEmpty() { return entry_->children.empty(); }
bool PakrStorageDirectory::Exists(const String& name) {
    std::uint64_t index = 0;
    return entry_->FindEntry(name, index) != nullptr;
}
bool PakrStorageDirectory::IsFile(const String& name) {
    std::uint64_t index = 0;
    MonolithTreeEntry* child = entry_->FindEntry(name, index);
    return child != nullptr && !child->IsDirectory();
}

void PakrStorageDirectory::List(const String& pattern, DescriptorSet& out) {
    for (const auto& child : entry_->children) {
        if (!MatchWildcard(child->name, pattern)) continue;
        Descriptor d;
        d.name = child->name;
        d.attributes = volume_->Reported(child->attributes);
        d.times = child->times;
        d.size = child->dataLength;
        out.insert(d);
    }
}

void PakrStorageDirectory::SkipDirectories() {
    while (entry_->walkIndex < entry_->children.size() &&
           entry_->children[entry_->walkIndex]->IsDirectory()) {
        ++entry_->walkIndex;
    }
}

bool PakrStorageDirectory::FindFirst() {
    entry_->walking = true;
    entry_->walkIndex = 0;
    SkipDirectories();
    return IsWalkDone();
}

RefPointer<File> PakrStorageDirectory::OpenCurrent(std::uint8_t mode, const std::uint64_t* newSize) {
    if (IsWalkDone()) return {};
    auto* file = static_cast<MonolithTreeFile*>(entry_->children[entry_->walkIndex].get());
    return OpenMember(file, entry_->walkIndex, mode, newSize);
}

bool PakrStorageDirectory::FindNext() {
    if (!IsWalkDone()) ++entry_->walkIndex;
    SkipDirectories();
    return IsWalkDone();
}

bool PakrStorageDirectory::IsWalkDone() { return entry_->walkIndex >= entry_->children.size(); }
bool PakrStorageDirectory::IsWalking() { return entry_->walking; }
void PakrStorageDirectory::EndWalk() { entry_->walking = false; }

// ---------------------------------------------------------------- file

PakrStorageFile::PakrStorageFile(Directory* parent, std::uint8_t mode, PakrStorageVolume* volume,
                                 MonolithTreeFile* entry, PakrChunk* contents)
    : File(entry->name, parent, mode), volume_(volume), entry_(entry), contents_(contents) {
    ++entry->openCount;
    if (mode & OpenMode::kRead) ++entry->readOpens;
    if (mode & OpenMode::kWrite) ++entry->writeOpens;
    if (!(mode & OpenMode::kShareRead)) ++entry->noShareReadOpens;
    if (!(mode & OpenMode::kShareWrite)) ++entry->noShareWriteOpens;
}

PakrStorageFile::~PakrStorageFile() {
    --entry_->openCount;
    if (mode_ & OpenMode::kRead) --entry_->readOpens;
    if (mode_ & OpenMode::kWrite) --entry_->writeOpens;
    if (!(mode_ & OpenMode::kShareRead)) --entry_->noShareReadOpens;
    if (!(mode_ & OpenMode::kShareWrite)) --entry_->noShareWriteOpens;
}

bool PakrStorageFile::SetAttributes(std::uint8_t attributes) {
    if (ChangesDirectoryBit(entry_, attributes)) return false;
    entry_->attributes = attributes;
    return entry_->SaveTree();
}
std::uint8_t PakrStorageFile::GetAttributes() { return volume_->Reported(entry_->attributes); }
bool PakrStorageFile::SetTimes(const Times& times) {
    entry_->times = times;
    return entry_->SaveTree();
}
DirectoryElement::Times PakrStorageFile::GetTimes() { return entry_->times; }
bool PakrStorageFile::SetInfo(std::uint8_t attributes, const Times& times) {
    if (ChangesDirectoryBit(entry_, attributes)) return false;
    entry_->attributes = attributes;
    entry_->times = times;
    return entry_->SaveTree();
}

bool PakrStorageFile::Read(std::uint64_t count, void* buffer, std::uint64_t* done) {
    return ReadAt(position_, count, buffer, done);
}

bool PakrStorageFile::ReadAt(std::uint64_t position, std::uint64_t count, void* buffer, std::uint64_t* done) {
    if (done != nullptr) *done = 0;
    if (!(mode_ & OpenMode::kRead) || position > entry_->dataLength) return false;
    if (count == 0) return true;
    std::uint64_t got = 0;
    const bool ok = contents_->ReadData(position, count, buffer, &got);
    position_ = position + got;
    if (done != nullptr) *done = got;
    return ok;
}

bool PakrStorageFile::Write(std::uint64_t count, const void* buffer, std::uint64_t* done) {
    return WriteAt(position_, count, buffer, done);
}

bool PakrStorageFile::WriteAt(std::uint64_t position, std::uint64_t count, const void* buffer,
                              std::uint64_t* done) {
    if (done != nullptr) *done = 0;
    if (!(mode_ & OpenMode::kWrite) || position > entry_->dataLength) return false;
    if (count == 0) return true;
    std::uint64_t written = 0;
    if (!contents_->WriteData(position, count, buffer, &written)) return false;
    position_ = position + written;
    if (done != nullptr) *done = written;
    if (contents_->DataLength() != entry_->dataLength) return entry_->SetDataSize(contents_->DataLength());
    return true;
}

bool PakrStorageFile::SetSize(std::uint64_t size) {
    if (size == entry_->dataLength) return true;
    if (!(mode_ & OpenMode::kWrite)) return false;
    if (!contents_->SetLeafSize(size)) return false;
    if (position_ > size) position_ = size;
    return entry_->SetDataSize(size);
}

std::uint64_t PakrStorageFile::GetSize() { return entry_->dataLength; }

bool PakrStorageFile::Seek(std::uint64_t position) {
    if (position > entry_->dataLength) return false;
    position_ = position;
    return true;
}

std::uint64_t PakrStorageFile::GetPosition() { return position_; }

// ---------------------------------------------------------------- factory

Object* PakrStorageFactory::Create(const ObjectFactoryArgs& args) {
    const auto* open = dynamic_cast<const Directory::OpenArgs*>(&args);
    if (open == nullptr) return nullptr;
    FileLockGuard guard(FileLock());
    Path path(String(), open->directory);
    if (!path.Change(open->name)) return nullptr;
    if (!path.IsFile() && !open->create) {
        String name = path.GetName();
        name.Append(u".pkr");
        path = Path(name, path.GetDirectory());
    }
    RefPointer<PakrFile> file(new PakrFile);
    if (!file->Open(path, OpenMode::kRead | OpenMode::kWrite, open->create)) {
        if (open->create) return nullptr;
        file = new PakrFile;
        if (!file->Open(path, OpenMode::kRead | OpenMode::kShareRead, false)) return nullptr;
    }
    RefPointer<Directory> holder = file->GetFile()->GetParent();
    RefPointer<PakrStorageVolume> volume(new PakrStorageVolume(file));
    if (!volume->Open(open->create, path.GetName(), holder)) return nullptr;
    // The root directory holds the volume; the caller takes the root.
    return static_cast<Directory*>(volume->GetRootDirectory());
}

}  // namespace Orvo
