#include "BKR/Source/Storage/zip_storage.h"

namespace Orvo {

namespace {

bool HasOpenHandles(const ZipTreeNode* node) {
    if (!node->header.IsNull() && node->header->openCount != 0) return true;
    for (const auto& [key, child] : node->children) {
        if (HasOpenHandles(child)) return true;
    }
    return false;
}

std::uint8_t ReportedAttributes(const ZipTreeNode* node, const ZipStorageVolume* volume) {
    std::uint8_t a = node->GetAttributes();
    if (!volume->IsWritable())
        a &= static_cast<std::uint8_t>(~(Attribute::kWritable | Attribute::kRemovable));
    return a;
}

}  // namespace

ZipStorageDirectory::ZipStorageDirectory(const String& name, Directory* parent, ZipStorageVolume* volume,
                                         ZipTreeNode* node)
    : Directory(name, parent), volume_(volume), node_(node) {}

bool ZipStorageDirectory::SetAttributes(std::uint8_t attributes) {
    ZipFileHeader* h = node_->header;
    if (h == nullptr || ((attributes ^ h->attributes) & Attribute::kDirectory)) return false;
    h->attributes = attributes;
    return true;
}
std::uint8_t ZipStorageDirectory::GetAttributes() { return node_->GetAttributes(); }
bool ZipStorageDirectory::SetTimes(const Times& times) {
    if (node_->header.IsNull()) return false;
    node_->header->times = times;
    return true;
}
DirectoryElement::Times ZipStorageDirectory::GetTimes() {
    return node_->header.IsNull() ? Times{} : node_->header->times;
}

bool ZipStorageDirectory::SetElementAttributes(const String& name, std::uint8_t attributes) {
    ZipTreeNode* child = node_->Child(name);
    if (child == nullptr || child->header.IsNull()) return false;
    if ((attributes ^ child->header->attributes) & Attribute::kDirectory) return false;
    child->header->attributes = attributes;
    return true;
}
bool ZipStorageDirectory::GetElementAttributes(const String& name, std::uint8_t& attributes) {
    ZipTreeNode* child = node_->Child(name);
    if (child == nullptr) return false;
    attributes = child->GetAttributes();
    return true;
}
bool ZipStorageDirectory::SetElementTimes(const String& name, const Times& times) {
    ZipTreeNode* child = node_->Child(name);
    if (child == nullptr || child->header.IsNull()) return false;
    child->header->times = times;
    return true;
}
bool ZipStorageDirectory::GetElementTimes(const String& name, Times& times) {
    ZipTreeNode* child = node_->Child(name);
    if (child == nullptr) return false;
    times = child->header.IsNull() ? Times{} : child->header->times;
    return true;
}

RefPointer<Directory> ZipStorageDirectory::OpenDirectory(const String& name) {
    ZipTreeNode* child = node_->Child(name);
    if (child == nullptr || !child->IsDirectory()) return {};
    return RefPointer<Directory>(new ZipStorageDirectory(child->name, this, volume_, child));
}

RefPointer<Directory> ZipStorageDirectory::CreateDirectory(const String& name) {
    if (!volume_->IsWritable()) return {};
    ZipTreeNode* child = volume_->AddEntry(name, true, node_, nullptr, nullptr);
    if (child == nullptr || !child->IsDirectory()) return {};
    RefPointer<Directory> made(new ZipStorageDirectory(child->name, this, volume_, child));
    Notify([&](DirectoryObserver* observer) { observer->OnDirectoryCreated(this, name, made); });
    return made;
}

RefPointer<File> ZipStorageDirectory::OpenFile(const String& name, std::uint8_t mode, bool create,
                                               const std::uint64_t* newSize) {
    if (ZipTreeNode* child = node_->Child(name)) return OpenMember(child, mode, newSize);
    if (!create || !volume_->IsWritable()) return {};
    std::uint32_t localLength = 0;
    ZipTreeNode* child = volume_->AddEntry(name, false, node_, &localLength, nullptr);
    if (child == nullptr || child->header.IsNull()) return {};
    ZipFileHeader* h = child->header;
    h->dataOffset = h->localOffset + localLength;
    h->loaded = true;
    return MakeMemberFile(child, mode, newSize);
}

RefPointer<File> ZipStorageDirectory::OpenMember(ZipTreeNode* node, std::uint8_t mode,
                                                 const std::uint64_t* newSize) {
    ZipFileHeader* h = node->header;
    if (h == nullptr || node->IsDirectory()) return {};
    const bool reads = (mode & OpenMode::kRead) != 0;
    const bool writes = (mode & OpenMode::kWrite) != 0;
    if (reads && h->noShareReadOpens != 0) return {};
    if (writes &&
        (h->noShareWriteOpens != 0 || !(h->attributes & Attribute::kWritable) || !volume_->IsWritable())) {
        return {};
    }
    if (!(mode & OpenMode::kShareRead) && h->readOpens != 0) return {};
    if (!(mode & OpenMode::kShareWrite) && h->writeOpens != 0) return {};
    if (h->dataOffset == 0 && !volume_->ValidateMember(h)) return {};
    return MakeMemberFile(node, mode, newSize);
}

RefPointer<File> ZipStorageDirectory::MakeMemberFile(ZipTreeNode* node, std::uint8_t mode,
                                                     const std::uint64_t* newSize) {
    ZipFileHeader* h = node->header;
    RefPointer<ZipStorageFile> file(new ZipStorageFile(this, mode, volume_, node));
    if (((mode & OpenMode::kWrite) || h->method != 0 || (h->flags & 0x0001)) && !file->LoadData()) return {};
    if (newSize != nullptr && !file->LockedSetSize(*newSize)) return {};
    return RefPointer<File>(file.Get());
}

bool ZipStorageDirectory::RemoveChildren(ZipTreeNode* node, bool force) {
    if (!force && !node->header.IsNull() && !(node->header->attributes & Attribute::kRemovable)) return false;
    while (!node->children.empty()) {
        RefPointer<ZipTreeNode> first = node->children.begin()->second;
        if (!RemoveChildren(first, force)) return false;
    }
    return volume_->RemoveEntry(node);
}

bool ZipStorageDirectory::Remove(const String& name, bool force) {
    if (!volume_->IsWritable()) return false;
    ZipTreeNode* child = node_->Child(name);
    if (child == nullptr || FindLiveChild(name) != nullptr) return false;
    // An open member anywhere below would keep reading bytes that moved away.
    if (HasOpenHandles(child)) return false;
    return RemoveChildren(child, force);
}

bool ZipStorageDirectory::IsEmpty() { return node_->children.empty(); }
bool ZipStorageDirectory::Exists(const String& name) { return node_->Child(name) != nullptr; }
bool ZipStorageDirectory::IsFile(const String& name) {
    ZipTreeNode* child = node_->Child(name);
    return child != nullptr && !child->IsDirectory();
}

void ZipStorageDirectory::List(const String& pattern, DescriptorSet& out) {
    for (const auto& [key, child] : node_->children) {
        if (!MatchWildcard(child->name, pattern)) continue;
        Descriptor d;
        d.name = child->name;
        d.attributes = ReportedAttributes(child, volume_);
        d.times = child->header.IsNull() ? Times{} : child->header->times;
        d.size = child->header.IsNull() ? 0 : child->header->size;
        out.insert(d);
    }
}

void ZipStorageDirectory::SkipDirectories() {
    while (!node_->walkDone) {
        ZipTreeNode* child = node_->Child(node_->walkName);
        if (child != nullptr && !child->IsDirectory()) return;
        auto next = node_->children.upper_bound(node_->walkName);
        if (next == node_->children.end()) {
            node_->walkDone = true;
        } else {
            node_->walkName = next->first;
        }
    }
}

bool ZipStorageDirectory::FindFirst() {
    node_->walking = true;
    node_->walkDone = node_->children.empty();
    if (!node_->walkDone) node_->walkName = node_->children.begin()->first;
    SkipDirectories();
    return IsWalkDone();
}

RefPointer<File> ZipStorageDirectory::OpenCurrent(std::uint8_t mode, const std::uint64_t* newSize) {
    if (node_->walkDone) return {};
    ZipTreeNode* child = node_->Child(node_->walkName);
    if (child == nullptr) return {};
    return OpenMember(child, mode, newSize);
}

bool ZipStorageDirectory::FindNext() {
    if (!node_->walkDone) {
        auto next = node_->children.upper_bound(node_->walkName);
        if (next == node_->children.end()) {
            node_->walkDone = true;
        } else {
            node_->walkName = next->first;
        }
    }
    SkipDirectories();
    return IsWalkDone();
}

bool ZipStorageDirectory::IsWalkDone() { return node_->walkDone; }
bool ZipStorageDirectory::IsWalking() { return node_->walking; }
void ZipStorageDirectory::EndWalk() { node_->walking = false; }

// ---------------------------------------------------------------- factory

Object* ZipStorageFactory::Create(const ObjectFactoryArgs& args) {
    const auto* open = dynamic_cast<const Directory::OpenArgs*>(&args);
    if (open == nullptr) return nullptr;
    FileLockGuard guard(FileLock());
    Path path(String(), open->directory);
    if (!path.Change(open->name)) return nullptr;
    if (!path.IsFile() && !open->create) {
        String name = path.GetName();
        name.Append(u".zip");
        path = Path(name, path.GetDirectory());
    }
    RefPointer<File> file = path.Open(OpenMode::kRead | OpenMode::kWrite, open->create);
    if (file.IsNull()) {
        if (open->create) return nullptr;
        file = path.Open(OpenMode::kRead | OpenMode::kShareRead, false);
        if (file.IsNull()) return nullptr;
    }
    RefPointer<ZipStorageVolume> volume(new ZipStorageVolume(file));
    if (!volume->Open(path.GetName(), file->GetParent())) return nullptr;
    // The root directory holds the volume; the caller takes the root.
    return static_cast<Directory*>(volume->GetRootDirectory());
}

}  // namespace Orvo
