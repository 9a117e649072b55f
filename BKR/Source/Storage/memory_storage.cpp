#include "BKR/Source/Storage/memory_storage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "BKR/Source/Foundation/encodings.h"

namespace Orvo {

namespace {

constexpr std::uint64_t kMemoryLimit = 0xFFFFFFFFull;

// A name a new node may take: not empty, no separator or zero unit, not "." or "..".
bool IsUsableName(const String& name) {
    if (name.IsEmpty() || name == String(u".") || name == String(u"..")) return false;
    for (std::uint32_t i = 0; i < name.Length(); ++i) {
        if (name.CharAt(i) == u'/' || name.CharAt(i) == 0) return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- node

MemoryDirectoryNode::MemoryDirectoryNode(const String& n, bool directory, MemoryDirectoryNode* p)
    : name(n), parent(p) {
    attributes = static_cast<std::uint8_t>((directory ? Attribute::kDirectory : 0) | Attribute::kReadable |
                                           Attribute::kWritable | (p != nullptr ? Attribute::kRemovable : 0));
}

MemoryDirectoryNode::~MemoryDirectoryNode() { DropData(); }

void MemoryDirectoryNode::DropData() {
    if (ownsData) std::free(data);
    data = nullptr;
    size = 0;
    capacity = 0;
    ownsData = true;
}

bool MemoryDirectoryNode::Grow(std::uint64_t needed, std::uint32_t keep) {
    if (needed > kMemoryLimit) return false;
    if (needed <= capacity) return true;
    const std::uint64_t wanted =
        std::min<std::uint64_t>(std::max<std::uint64_t>(2ull * capacity, needed), kMemoryLimit);
    auto* block = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(wanted)));
    if (block == nullptr) return false;
    if (keep != 0) std::memcpy(block, data, keep);
    if (ownsData) std::free(data);
    data = block;
    capacity = static_cast<std::uint32_t>(wanted);
    ownsData = true;
    return true;
}

bool MemoryDirectoryNode::HasOpenFiles() const {
    if (openCount != 0) return true;
    for (const auto& [key, child] : children) {
        if (child->HasOpenFiles()) return true;
    }
    return false;
}

// ---------------------------------------------------------------- directory

MemoryDirectory::MemoryDirectory(const String& name, Directory* parent, MemoryDirectoryNode* node)
    : Directory(name, parent), node_(node) {}

MemoryProtocolDirectory::MemoryProtocolDirectory(const String& name)
    : MemoryDirectory(name, nullptr, new MemoryDirectoryNode(name, true, nullptr)) {}

MemoryDirectoryNode* MemoryDirectory::Child(const String& name) const {
    auto it = node_->children.find(name);
    return it == node_->children.end() ? nullptr : it->second.Get();
}

bool MemoryDirectory::SetAttributes(std::uint8_t attributes) {
    if ((attributes ^ node_->attributes) & Attribute::kDirectory) return false;
    node_->attributes = attributes;
    return true;
}
std::uint8_t MemoryDirectory::GetAttributes() { return node_->attributes; }
bool MemoryDirectory::SetTimes(const Times& times) {
    node_->times = times;
    return true;
}
DirectoryElement::Times MemoryDirectory::GetTimes() { return node_->times; }

bool MemoryDirectory::SetElementAttributes(const String& name, std::uint8_t attributes) {
    MemoryDirectoryNode* child = Child(name);
    if (child == nullptr || ((attributes ^ child->attributes) & Attribute::kDirectory)) return false;
    child->attributes = attributes;
    return true;
}
bool MemoryDirectory::GetElementAttributes(const String& name, std::uint8_t& attributes) {
    MemoryDirectoryNode* child = Child(name);
    if (child == nullptr) return false;
    attributes = child->attributes;
    return true;
}
bool MemoryDirectory::SetElementTimes(const String& name, const Times& times) {
    MemoryDirectoryNode* child = Child(name);
    if (child == nullptr) return false;
    child->times = times;
    return true;
}
bool MemoryDirectory::GetElementTimes(const String& name, Times& times) {
    MemoryDirectoryNode* child = Child(name);
    if (child == nullptr) return false;
    times = child->times;
    return true;
}

RefPointer<Directory> MemoryDirectory::OpenDirectory(const String& name) {
    MemoryDirectoryNode* child = Child(name);
    if (child == nullptr || !child->IsDirectory()) return {};
    return RefPointer<Directory>(new MemoryDirectory(child->name, this, child));
}

RefPointer<Directory> MemoryDirectory::CreateDirectory(const String& name) {
    MemoryDirectoryNode* child = Child(name);
    if (child == nullptr) {
        if (!IsUsableName(name)) return {};
        child = new MemoryDirectoryNode(name, true, node_);
        node_->children[name] = child;
    }
    RefPointer<Directory> made(new MemoryDirectory(child->name, this, child));
    Notify([&](DirectoryObserver* observer) { observer->OnDirectoryCreated(this, name, made); });
    return made;
}

RefPointer<File> MemoryDirectory::OpenFile(const String& name, std::uint8_t mode, bool create,
                                           const std::uint64_t* newSize) {
    MemoryDirectoryNode* child = Child(name);
    if (child != nullptr) {
        if (child->IsDirectory()) return {};
        const bool reads = (mode & OpenMode::kRead) != 0;
        const bool writes = (mode & OpenMode::kWrite) != 0;
        if (reads && child->noShareReadOpens != 0) return {};
        // Wrapped bytes belong to the caller: they are never opened for writing.
        if (writes && (child->noShareWriteOpens != 0 || (child->attributes & Attribute::kWritable) == 0 ||
                       !child->ownsData)) {
            return {};
        }
        if ((mode & OpenMode::kShareRead) == 0 && child->readOpens != 0) return {};
        if ((mode & OpenMode::kShareWrite) == 0 && child->writeOpens != 0) return {};
    } else {
        if (!create || !IsUsableName(name)) return {};
        child = new MemoryDirectoryNode(name, false, node_);
        node_->children[name] = child;
    }
    RefPointer<File> file(new MemoryFile(this, mode, child));
    if (newSize != nullptr && !file->LockedSetSize(*newSize)) return {};
    return file;
}

bool MemoryDirectory::RemoveNode(MemoryDirectoryNode* node, bool force) {
    if (node->openCount != 0) return false;
    if (!force && (node->attributes & Attribute::kRemovable) == 0) return false;
    while (!node->children.empty()) {
        RefPointer<MemoryDirectoryNode> first = node->children.begin()->second;
        if (!RemoveNode(first, force)) return false;
    }
    if (node->parent != nullptr) {
        RefPointer<MemoryDirectoryNode> keep(node);
        node->parent->children.erase(node->name);
        node->parent = nullptr;
    }
    return true;
}

bool MemoryDirectory::Remove(const String& name, bool force) {
    MemoryDirectoryNode* child = Child(name);
    if (child == nullptr) return false;
    // A child that a directory object uses stays.
    if (FindLiveChild(name) != nullptr) return false;
    return RemoveNode(child, force);
}

bool MemoryDirectory::Rename(const String& oldName, const String& newName) {
    if (Child(newName) != nullptr || !IsUsableName(newName)) return false;
    MemoryDirectoryNode* child = Child(oldName);
    if (child == nullptr || child->openCount != 0 || FindLiveChild(oldName) != nullptr) return false;
    RefPointer<MemoryDirectoryNode> keep(child);
    node_->children.erase(oldName);
    child->name = newName;
    node_->children[newName] = keep;
    return true;
}

bool MemoryDirectory::IsEmpty() { return node_->children.empty(); }
bool MemoryDirectory::Exists(const String& name) { return Child(name) != nullptr; }
bool MemoryDirectory::IsFile(const String& name) {
    MemoryDirectoryNode* child = Child(name);
    return child != nullptr && !child->IsDirectory();
}

void MemoryDirectory::List(const String& pattern, DescriptorSet& out) {
    for (const auto& [key, child] : node_->children) {
        if (!MatchWildcard(child->name, pattern)) continue;
        Descriptor d;
        d.name = child->name;
        d.attributes = child->attributes;
        d.times = child->times;
        d.size = child->IsDirectory() ? 0 : child->size;
        out.insert(d);
    }
}

MemoryFile* MemoryDirectory::NewWrappedFile(const void* data, std::uint64_t count) {
    FileLockGuard guard(FileLock());
    if (count > kMemoryLimit) return nullptr;
    // All eight bytes of the address name the file, so two buffers never share a name.
    const auto address = reinterpret_cast<std::uintptr_t>(data);
    unsigned char bytes[sizeof(address)];
    for (std::size_t i = 0; i < sizeof(address); ++i)
        bytes[i] = static_cast<unsigned char>(address >> (8 * i));
    AString text;
    Base64Append(bytes, sizeof(bytes), text);
    String name(text);
    for (std::uint32_t i = 0; i < name.Length(); ++i) {
        if (name.CharAt(i) == u'/') name.Buffer()[i] = u'-';
    }
    if (Child(name) != nullptr) return nullptr;
    auto* node = new MemoryDirectoryNode(name, false, node_);
    node->ownsData = false;
    node->data = static_cast<unsigned char*>(const_cast<void*>(data));
    node->size = static_cast<std::uint32_t>(count);
    node->capacity = static_cast<std::uint32_t>(count);
    node->attributes &= static_cast<std::uint8_t>(~Attribute::kWritable);
    node_->children[name] = node;
    return new MemoryFile(this, OpenMode::kRead, node);
}

RefPointer<File> MemoryDirectory::WrapBytes(const void* data, std::uint64_t count) {
    return RefPointer<File>(NewWrappedFile(data, count));
}

// ---------------------------------------------------------------- file

MemoryFile::MemoryFile(Directory* parent, std::uint8_t mode, MemoryDirectoryNode* node)
    : File(node->name, parent, mode), node_(node) {
    ++node->openCount;
    if (mode & OpenMode::kRead) ++node->readOpens;
    if (mode & OpenMode::kWrite) ++node->writeOpens;
    if (!(mode & OpenMode::kShareRead)) ++node->noShareReadOpens;
    if (!(mode & OpenMode::kShareWrite)) ++node->noShareWriteOpens;
}

MemoryFile::~MemoryFile() {
    MemoryDirectoryNode* node = node_.Get();
    --node->openCount;
    if (mode_ & OpenMode::kRead) --node->readOpens;
    if (mode_ & OpenMode::kWrite) --node->writeOpens;
    if (!(mode_ & OpenMode::kShareRead)) --node->noShareReadOpens;
    if (!(mode_ & OpenMode::kShareWrite)) --node->noShareWriteOpens;
}

bool MemoryFile::SetAttributes(std::uint8_t attributes) {
    if ((attributes ^ node_->attributes) & Attribute::kDirectory) return false;
    node_->attributes = attributes;
    return true;
}
std::uint8_t MemoryFile::GetAttributes() { return node_->attributes; }
bool MemoryFile::SetTimes(const Times& times) {
    node_->times = times;
    return true;
}
DirectoryElement::Times MemoryFile::GetTimes() { return node_->times; }

bool MemoryFile::Read(std::uint64_t count, void* buffer, std::uint64_t* done) {
    if (done != nullptr) *done = 0;
    if (!(mode_ & OpenMode::kRead) || position_ > node_->size) return false;
    if (count == 0) return true;
    if (node_->data == nullptr) return false;
    const std::uint64_t n = std::min<std::uint64_t>(count, node_->size - position_);
    if (n != 0) std::memcpy(buffer, node_->data + position_, static_cast<std::size_t>(n));
    position_ += static_cast<std::uint32_t>(n);
    if (done != nullptr) *done = n;
    return n == count;
}

bool MemoryFile::ReadAt(std::uint64_t position, std::uint64_t count, void* buffer, std::uint64_t* done) {
    if (done != nullptr) *done = 0;
    return Seek(position) && Read(count, buffer, done);
}

bool MemoryFile::Write(std::uint64_t count, const void* buffer, std::uint64_t* done) {
    if (done != nullptr) *done = 0;
    if (!(mode_ & OpenMode::kWrite) || position_ > node_->size) return false;
    if (count == 0) return true;
    const std::uint64_t end = std::uint64_t{position_} + count;
    if (count > kMemoryLimit || end > kMemoryLimit) return false;
    if (!node_->Grow(end, position_)) return false;
    node_->size = std::max(node_->size, static_cast<std::uint32_t>(end));
    std::memcpy(node_->data + position_, buffer, static_cast<std::size_t>(count));
    position_ = static_cast<std::uint32_t>(end);
    if (done != nullptr) *done = count;
    return true;
}

bool MemoryFile::WriteAt(std::uint64_t position, std::uint64_t count, const void* buffer,
                         std::uint64_t* done) {
    if (done != nullptr) *done = 0;
    return Seek(position) && Write(count, buffer, done);
}

bool MemoryFile::SetSize(std::uint64_t size) {
    if (!(mode_ & OpenMode::kWrite)) return false;
    if (size == node_->size) return true;
    if (size > kMemoryLimit) return false;
    if (size == 0) {
        node_->DropData();
        position_ = 0;
        return true;
    }
    if (!node_->Grow(size, node_->size)) return false;
    node_->size = static_cast<std::uint32_t>(size);
    position_ = std::min(position_, node_->size);
    return true;
}

std::uint64_t MemoryFile::GetSize() { return node_->size; }

bool MemoryFile::Seek(std::uint64_t position) {
    if (position > node_->size) return false;
    position_ = static_cast<std::uint32_t>(position);
    return true;
}

std::uint64_t MemoryFile::GetPosition() { return position_; }

// ---------------------------------------------------------------- factory

bool MemoryStorageFactory::OnRegister() {
    FileLockGuard guard(FileLock());
    RefPointer<MemoryProtocolDirectory> memory(new MemoryProtocolDirectory(u"memory"));
    RefPointer<Directory> root = RootDirectory::Get();
    if (root.IsNull() || !memory->Mount(root)) return false;
    memory_ = memory;
    return true;
}

void MemoryStorageFactory::OnUnregister() {
    FileLockGuard guard(FileLock());
    if (!memory_.IsNull()) memory_->Unmount();
    memory_ = nullptr;
}

MemoryStorageFactory::~MemoryStorageFactory() { OnUnregister(); }

Object* MemoryStorageFactory::Create(const ObjectFactoryArgs& args) {
    const auto* wrap = dynamic_cast<const File::WrapArgs*>(&args);
    if (wrap == nullptr || memory_.IsNull()) return nullptr;
    return memory_->NewWrappedFile(wrap->data, wrap->count);
}

bool WrapMemoryFile(const void* data, std::uint64_t count, Path& path) {
    RefPointer<ObjectFactory> factory = ObjectFactory::Instance();
    if (factory.IsNull()) return false;
    RefPointer<File> file(factory->Create<File>(File::WrapArgs(data, count, 0)));
    if (file.IsNull()) return false;
    const String name = file->GetName(true);
    file = nullptr;
    return path.Change(name);
}

}  // namespace Orvo
