#include "BKR/Source/Storage/directory.h"

#include <uuid/uuid.h>

#include "BKR/Source/Storage/file.h"

namespace Orvo {

std::recursive_mutex& FileLock() {
    static auto* lock = new std::recursive_mutex;  // outlives every static release
    return *lock;
}

namespace {

const String kDot(u".");
const String kDotDot(u"..");

bool UnitsEqualNoCase(const char16_t* a, const char16_t* b, std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

bool EndsInside(const String& full, const String& prefix) {
    // full equals prefix or lies below it.
    if (full.Length() < prefix.Length()) return false;
    if (!UnitsEqualNoCase(full.CStr(), prefix.CStr(), prefix.Length())) return false;
    return full.Length() == prefix.Length() || full.CharAt(prefix.Length()) == u'/';
}

}  // namespace

bool MatchWildcard(const String& name, const String& pattern) {
    const char16_t* n = name.CStr();
    const char16_t* p = pattern.CStr();
    const std::uint32_t nl = name.Length();
    const std::uint32_t pl = pattern.Length();
    // Greedy glob with one backtracking point (the last "*"): linear-ish and exact.
    std::uint32_t i = 0, j = 0, starJ = kNoPosition, starI = 0;
    while (i < nl) {
        if (j < pl && p[j] != u'*' && FoldCase(p[j]) == FoldCase(n[i])) {
            ++i;
            ++j;
        } else if (j < pl && p[j] == u'*') {
            starJ = j++;
            starI = i;
        } else if (starJ != kNoPosition) {
            j = starJ + 1;
            i = ++starI;
        } else {
            return false;
        }
    }
    while (j < pl && p[j] == u'*') ++j;
    return j == pl;
}

// ---------------------------------------------------------------- elements

DirectoryElement::DirectoryElement(const String& name, Directory* parent) : name_(name), parent_(parent) {}

DirectoryElement::~DirectoryElement() = default;

bool DirectoryElement::SetAttributes(std::uint8_t) { return false; }
bool DirectoryElement::SetTimes(const Times&) { return false; }
DirectoryElement::Times DirectoryElement::GetTimes() { return {}; }
bool DirectoryElement::SetInfo(std::uint8_t attributes, const Times& times) {
    if (!SetTimes(times)) return false;
    return SetAttributes(attributes);
}

std::int32_t DirectoryElement::Release() {
    FileLockGuard guard(FileLock());
    return Object::Release();
}

String DirectoryElement::GetName(bool full) {
    FileLockGuard guard(FileLock());
    if (!full || parent_.IsNull()) return name_;
    String result = parent_->GetName(true);
    if (!result.IsEmpty()) result.Append(u'/');
    result.Append(name_);
    return result;
}

RefPointer<Directory> DirectoryElement::GetParent() {
    FileLockGuard guard(FileLock());
    return parent_;
}

std::uint8_t DirectoryElement::LockedGetAttributes() {
    FileLockGuard guard(FileLock());
    return GetAttributes();
}

DirectoryElement::Times DirectoryElement::LockedGetTimes() {
    FileLockGuard guard(FileLock());
    return GetTimes();
}

bool DirectoryElement::LockedSetInfo(std::uint8_t attributes, const Times& times) {
    FileLockGuard guard(FileLock());
    return SetInfo(attributes, times);
}

// ---------------------------------------------------------------- directory

Directory::Directory(const String& name, Directory* parent) : DirectoryElement(name, parent) {
    if (parent != nullptr) {
        FileLockGuard guard(FileLock());
        if (parent->liveChildren_.find(name_) == parent->liveChildren_.end()) {
            parent->liveChildren_[name_] = this;
            listed_ = true;
        }
    }
}

Directory::~Directory() = default;

void Directory::OnFinalRelease() {
    // Runs under the file lock (every release takes it).
    Unmount();
    NotifierT<Directory, DirectoryObserver>::OnFinalRelease();
}

void Directory::Unmount() {
    FileLockGuard guard(FileLock());
    // Only this object's own entries are erased: another object may be listed
    // under the name.
    if (parent_.IsNull()) return;
    auto& map = parent_->liveChildren_;
    for (const String& alias : aliases_) {
        auto it = map.find(alias);
        if (it != map.end() && it->second == this) map.erase(it);
    }
    aliases_.Clear();
    auto it = map.find(name_);
    if (it != map.end() && it->second == this) map.erase(it);
    listed_ = false;
}

bool Directory::SetElementAttributes(const String&, std::uint8_t) { return false; }
bool Directory::GetElementAttributes(const String&, std::uint8_t&) { return false; }
bool Directory::SetElementTimes(const String&, const Times&) { return false; }
bool Directory::GetElementTimes(const String&, Times&) { return false; }
RefPointer<Directory> Directory::OpenDirectory(const String&) { return {}; }
RefPointer<Directory> Directory::CreateDirectory(const String&) { return {}; }
RefPointer<File> Directory::OpenFile(const String&, std::uint8_t, bool, const std::uint64_t*) { return {}; }
bool Directory::Remove(const String&, bool) { return false; }
bool Directory::IsEmpty() { return true; }
bool Directory::Exists(const String&) { return false; }
bool Directory::IsFile(const String&) { return false; }
void Directory::List(const String&, DescriptorSet&) {}

bool Directory::CreateFileFrom(const String& name, const FileSource& source) {
    const std::uint64_t size = source.count;
    RefPointer<File> file = OpenFile(name, OpenMode::kWrite, true, &size);
    if (file.IsNull()) return false;
    bool written = false;
    if (source.bytes != nullptr) {
        written = file->LockedWrite(source.count, source.bytes);
    } else if (!source.file.IsNull()) {
        written = File::CopyData(source.file, file, source.count, kCopyBufferSize);
    }
    if (written) return true;
    file = nullptr;
    Remove(name, true);
    return false;
}

bool Directory::Rename(const String& oldName, const String& newName) {
    return Move(oldName, this, newName, false, false);
}

bool Directory::Move(const String& name, Directory* destination, const String& destinationName,
                     bool overwrite, bool force) {
    if (!Copy(name, destination, destinationName, overwrite, force)) return false;
    return Remove(name, true);
}

bool Directory::Copy(const String& name, Directory* destination, const String& destinationName,
                     bool overwrite, bool force) {
    FileLockGuard guard(FileLock());
    if (destination == nullptr) return false;
    RefPointer<File> source = OpenFileAtPath(name, OpenMode::kRead | OpenMode::kShareRead, false, nullptr);
    if (!source.IsNull()) {
        if (!overwrite && destination->IsFileAtPath(destinationName)) return false;
        const std::uint64_t size = source->LockedGetSize();
        const std::uint8_t mode = OpenMode::kRead | OpenMode::kWrite | OpenMode::kShareRead;
        RefPointer<File> target = destination->OpenFileAtPath(destinationName, mode, true, &size);
        if (target.IsNull() && force && destination->IsFileAtPath(destinationName)) {
            std::uint8_t attributes = 0;
            if (destination->GetAttributesAtPath(destinationName, attributes) &&
                (attributes & Attribute::kWritable) == 0) {
                destination->SetAttributesAtPath(destinationName, attributes | Attribute::kWritable);
                target = destination->OpenFileAtPath(destinationName, mode, true, &size);
                if (target.IsNull()) destination->SetAttributesAtPath(destinationName, attributes);
            }
        }
        if (target.IsNull()) return false;
        if (!File::CopyData(source, target, size, kCopyBufferSize)) return false;
        return target->LockedSetInfo(source->LockedGetAttributes(), source->LockedGetTimes());
    }
    RefPointer<Directory> from;
    if (!ResolveDirectory(name, from)) return false;
    // A copy into the source itself or below it would meet its own output
    // again and again: refused.
    String targetName = destination->GetName(true);
    if (!targetName.IsEmpty()) targetName.Append(u'/');
    targetName.Append(destinationName);
    if (EndsInside(targetName, from->GetName(true))) return false;
    RefPointer<Directory> to = destination->OpenDirectoryAtPath(destinationName, true);
    if (to.IsNull()) return false;
    DescriptorSet entries;
    from->Find(u"*", entries);
    for (const Descriptor& entry : entries) {
        if (!from->Copy(entry.name, to, entry.name, overwrite, force)) return false;
    }
    return to->LockedSetInfo(from->LockedGetAttributes(), from->LockedGetTimes());
}

bool Directory::GetElementInfo(const String& name, Descriptor& out) {
    DescriptorSet found;
    List(name, found);
    if (found.size() != 1) return false;
    out = *found.begin();
    return true;
}

bool Directory::FindFirst() {
    Find(u"*", walkResults_);
    walking_ = true;
    walkPosition_ = walkResults_.begin();
    while (walkPosition_ != walkResults_.end() && (walkPosition_->attributes & Attribute::kDirectory) != 0) {
        ++walkPosition_;
    }
    return IsWalkDone();
}

RefPointer<File> Directory::OpenCurrent(std::uint8_t mode, const std::uint64_t* newSize) {
    if (IsWalkDone()) return {};
    return OpenFile(walkPosition_->name, mode, false, newSize);
}

bool Directory::FindNext() {
    if (walkPosition_ != walkResults_.end()) ++walkPosition_;
    while (walkPosition_ != walkResults_.end() && (walkPosition_->attributes & Attribute::kDirectory) != 0) {
        ++walkPosition_;
    }
    return IsWalkDone();
}

bool Directory::IsWalkDone() { return walkPosition_ == walkResults_.end(); }
bool Directory::IsWalking() { return walking_; }

void Directory::EndWalk() {
    walking_ = false;
    walkResults_.clear();
    walkPosition_ = walkResults_.end();
}

bool Directory::LockedFindFirst() {
    FileLock().lock();
    return FindFirst();
}

void Directory::EndWalkAndUnlock() {
    EndWalk();
    FileLock().unlock();
}

// ---------------------------------------------------------------- paths

void Directory::SplitPath(const String& path, BasicArray<String>& components) {
    components.Clear();
    if (path.IsEmpty()) return;
    path.Split(u'/', components);
    Normalize(components);
}

void Directory::Normalize(BasicArray<String>& components) {
    BasicArray<String> kept;
    for (const String& c : components) {
        if (c == kDot) continue;
        if (c == kDotDot && !kept.IsEmpty() && kept.Back() != kDotDot) {
            kept.Erase(kept.end() - 1, kept.end());
            continue;
        }
        kept.PushBack(c);
    }
    components = kept;
}

Directory* Directory::FindLiveChild(const String& name) {
    FileLockGuard guard(FileLock());
    auto it = liveChildren_.find(name);
    return it == liveChildren_.end() ? nullptr : it->second;
}

bool Directory::ResolveDirectory(const String& path, RefPointer<Directory>& out) {
    FileLockGuard guard(FileLock());
    BasicArray<String> components;
    SplitPath(path, components);
    return ResolveDirectory(components, out);
}

bool Directory::ResolveDirectory(BasicArray<String> components, RefPointer<Directory>& out) {
    FileLockGuard guard(FileLock());
    Normalize(components);
    RefPointer<Directory> current(this);
    std::size_t k = 0;
    for (; k < components.Size(); ++k) {
        const String& c = components[k];
        if (c == kDotDot) {
            if (current->parent_.IsNull()) {
                out = nullptr;
                return false;
            }
            current = current->parent_;
            continue;
        }
        Directory* live = current->FindLiveChild(c);
        if (live == nullptr) break;
        current = live;
    }
    for (; k < components.Size(); ++k) {
        const String& c = components[k];
        if (c == kDotDot) break;  // only the live walk climbs
        RefPointer<Directory> next = current->OpenDirectory(c);
        if (next.IsNull()) {
            RefPointer<ObjectFactory> factory = ObjectFactory::Instance();
            if (!factory.IsNull()) next = factory->Create<Directory>(Directory::OpenArgs(current, c, false));
        }
        if (next.IsNull()) break;
        current = next;
    }
    out = current;
    return k == components.Size();
}

RefPointer<Directory> Directory::OpenDirectoryAtPath(const String& path, bool create) {
    FileLockGuard guard(FileLock());
    BasicArray<String> components;
    SplitPath(path, components);
    return OpenDirectoryAtPath(components, create);
}

RefPointer<Directory> Directory::OpenDirectoryAtPath(const BasicArray<String>& components, bool create) {
    FileLockGuard guard(FileLock());
    RefPointer<Directory> reached;
    if (ResolveDirectory(components, reached)) return reached;
    if (!create || reached.IsNull()) return {};
    // Make the missing components one by one below the deepest directory reached.
    BasicArray<String> normal = components;
    Normalize(normal);
    // Count how deep `reached` is by resolving prefixes again.
    std::size_t done = 0;
    for (std::size_t n = normal.Size(); n > 0; --n) {
        BasicArray<String> prefix;
        prefix.Assign(normal.begin(), normal.begin() + static_cast<std::ptrdiff_t>(n - 1));
        RefPointer<Directory> d;
        if (ResolveDirectory(prefix, d)) {
            done = n - 1;
            reached = d;
            break;
        }
    }
    RefPointer<Directory> current = reached;
    for (std::size_t k = done; k < normal.Size(); ++k) {
        if (normal[k] == kDotDot) return {};
        current = current->CreateDirectory(normal[k]);
        if (current.IsNull()) return {};
    }
    return current;
}

bool Directory::SplitFileName(const String& path, String& name, RefPointer<Directory>& directory,
                              bool create) {
    FileLockGuard guard(FileLock());
    BasicArray<String> components;
    SplitPath(path, components);
    if (components.IsEmpty() || components.Back() == kDotDot) return false;
    name = components.Back();
    components.Erase(components.end() - 1, components.end());
    directory = OpenDirectoryAtPath(components, create);
    return !directory.IsNull();
}

RefPointer<File> Directory::OpenFileAtPath(const String& path, std::uint8_t mode, bool create,
                                           const std::uint64_t* newSize) {
    FileLockGuard guard(FileLock());
    if (newSize != nullptr && (mode & OpenMode::kWrite) == 0) return {};
    String name;
    RefPointer<Directory> directory;
    if (!SplitFileName(path, name, directory, create)) return {};
    return directory->OpenFile(name, mode, create, newSize);
}

bool Directory::RemoveAtPath(const String& path, bool force) {
    FileLockGuard guard(FileLock());
    String name;
    RefPointer<Directory> directory;
    if (!SplitFileName(path, name, directory, false)) return false;
    if (directory->FindLiveChild(name) != nullptr) return false;
    return directory->Remove(name, force);
}

bool Directory::SetAttributesAtPath(const String& path, std::uint8_t attributes) {
    FileLockGuard guard(FileLock());
    String name;
    RefPointer<Directory> directory;
    if (!SplitFileName(path, name, directory, false)) return false;
    return directory->SetElementAttributes(name, attributes);
}

bool Directory::GetAttributesAtPath(const String& path, std::uint8_t& attributes) {
    FileLockGuard guard(FileLock());
    String name;
    RefPointer<Directory> directory;
    if (!SplitFileName(path, name, directory, false)) return false;
    return directory->GetElementAttributes(name, attributes);
}

bool Directory::IsFileAtPath(const String& path) {
    FileLockGuard guard(FileLock());
    String name;
    RefPointer<Directory> directory;
    if (!SplitFileName(path, name, directory, false)) return false;
    return directory->IsFile(name);
}

bool Directory::ExistsAtPath(const String& path) {
    FileLockGuard guard(FileLock());
    String name;
    RefPointer<Directory> directory;
    if (!SplitFileName(path, name, directory, false)) return false;
    if (directory->FindLiveChild(name) != nullptr || directory->Exists(name)) return true;
    // The name is one component: an empty one names nothing.
    BasicArray<String> one;
    one.PushBack(name);
    RefPointer<Directory> found;
    return directory->ResolveDirectory(one, found);
}

void Directory::Find(const String& path, DescriptorSet& out) {
    FileLockGuard guard(FileLock());
    String pattern;
    RefPointer<Directory> directory;
    if (!SplitFileName(path, pattern, directory, false)) return;
    directory->List(pattern, out);
    for (const auto& [name, child] : directory->liveChildren_) {
        if (!MatchWildcard(name, pattern)) continue;
        Descriptor d;
        d.name = name;
        d.attributes = child->GetAttributes();
        d.times = child->GetTimes();
        out.insert(d);
    }
}

RefPointer<File> Directory::CreateUniqueFile(const String& path, std::uint8_t mode,
                                             const std::uint64_t* newSize) {
    FileLockGuard guard(FileLock());
    mode |= OpenMode::kWrite;
    String last;
    RefPointer<Directory> directory;
    if (!SplitFileName(path, last, directory, true)) return {};
    // A directory that never lets a file be made would loop for ever: a fixed
    // number of fresh names is tried.
    for (int attempt = 0; attempt < 16; ++attempt) {
        uuid_t id;
        uuid_generate(id);
        char text[37];
        uuid_unparse_lower(id, text);
        String candidate(text);
        candidate.Append(last);
        if (directory->ExistsAtPath(candidate)) continue;
        RefPointer<File> file = directory->OpenFile(candidate, mode, true, newSize);
        if (!file.IsNull()) return file;
    }
    return {};
}

bool Directory::IsNameFree(const String& name) { return FindLiveChild(name) == nullptr; }

bool Directory::Mount(Directory* parent) {
    FileLockGuard guard(FileLock());
    if (parent == nullptr || !parent_.IsNull() || IsRoot() || !parent->IsNameFree(name_)) return false;
    parent_ = parent;
    parent->liveChildren_[name_] = this;
    listed_ = true;
    return true;
}

bool Directory::AddAlias(const String& name) {
    FileLockGuard guard(FileLock());
    if (parent_.IsNull() || !parent_->IsNameFree(name)) return false;
    aliases_.PushBack(name);
    parent_->liveChildren_[name] = this;
    return true;
}

bool Directory::Attach(Directory* parent, const String& name) {
    FileLockGuard guard(FileLock());
    if (parent == nullptr || !parent_.IsNull() || IsRoot()) return false;
    if (!parent->IsNameFree(name_) || !parent->IsNameFree(name)) return false;
    return Mount(parent) && AddAlias(name);
}

// ---------------------------------------------------------------- root

void RootDirectoryInstantiator::Instantiate(RefPointer<Object>& object) { object = new RootDirectory; }

RefPointer<Directory> RootDirectory::Get() {
    FileLockGuard guard(FileLock());
    RootDirectoryInstantiator instantiator;
    RefPointer<Object> object = ObjectRegistry::Instance()->GetOrCreate(kRootDirectoryKey, instantiator);
    return RefPointer<Directory>(dynamic_cast<Directory*>(object.Get()));
}

// ---------------------------------------------------------------- Path

Path::Path(DirectoryElement* element) : name_(element->GetName()), directory_(element->GetParent()) {}

bool Path::Change(const String& text) {
    FileLockGuard guard(FileLock());
    BasicArray<String> components;
    if (!text.IsEmpty()) text.Split(u'/', components);
    if (!name_.IsEmpty()) components.Insert(components.begin(), 1, name_);
    Directory::Normalize(components);
    if (components.IsEmpty()) {
        if (!directory_.IsNull()) {
            RefPointer<Directory> d = directory_;
            name_ = d->GetName();
            directory_ = d->GetParent();
        } else {
            name_ = String();
        }
        return true;
    }
    const String last = components.Back();
    if (last != kDotDot) {
        components.Erase(components.end() - 1, components.end());
        if (components.IsEmpty()) {
            name_ = last;
            if (directory_.IsNull()) directory_ = RootDirectory::Get();
            return true;
        }
        RefPointer<Directory> base = directory_.IsNull() ? RootDirectory::Get() : directory_;
        if (base.IsNull()) return false;
        RefPointer<Directory> found = base->OpenDirectoryAtPath(components, false);
        if (found.IsNull()) return false;
        directory_ = found;
        name_ = last;
        return true;
    }
    if (directory_.IsNull()) return false;
    RefPointer<Directory> found;
    if (!directory_->ResolveDirectory(components, found)) return false;
    name_ = found->GetName();
    directory_ = found->GetParent();
    return true;
}

RefPointer<File> Path::Open(std::uint8_t mode, bool create) {
    if (directory_.IsNull()) return {};
    return directory_->OpenFileAtPath(name_, mode, create, nullptr);
}

RefPointer<Directory> Path::OpenDirectory(bool create) {
    if (directory_.IsNull()) return {};
    return directory_->OpenDirectoryAtPath(name_, create);
}

bool Path::Remove(bool force) { return !directory_.IsNull() && directory_->RemoveAtPath(name_, force); }

bool Path::IsFile() { return !directory_.IsNull() && directory_->IsFileAtPath(name_); }

String Path::GetString(bool full) {
    if (!full || directory_.IsNull()) return name_;
    String result = directory_->GetName(true);
    if (!result.IsEmpty()) result.Append(u'/');
    result.Append(name_);
    return result;
}

}  // namespace Orvo
