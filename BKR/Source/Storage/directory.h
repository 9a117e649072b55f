#pragma once
// The virtual file system: elements, directories, the root, paths, the "*"
// matcher and the one library-wide file lock that serialises all file work.
#include <cstdint>
#include <mutex>
#include <set>

#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/notifier.h"
#include "BKR/Source/Foundation/object.h"
#include "BKR/Source/Foundation/registry.h"
#include "BKR/Source/Foundation/string.h"

namespace Orvo {

class Directory;
class File;

// The library-wide recursive file lock. It lives until the process ends.
std::recursive_mutex& FileLock();
using FileLockGuard = std::lock_guard<std::recursive_mutex>;

namespace Attribute {
inline constexpr std::uint8_t kDirectory = 0x01;
inline constexpr std::uint8_t kReadable = 0x02;
inline constexpr std::uint8_t kWritable = 0x04;
inline constexpr std::uint8_t kRemovable = 0x08;
inline constexpr std::uint8_t kHidden = 0x10;
inline constexpr std::uint8_t kExecutable = 0x20;
}  // namespace Attribute

namespace OpenMode {
inline constexpr std::uint8_t kRead = 0x01;
inline constexpr std::uint8_t kWrite = 0x02;
inline constexpr std::uint8_t kShareRead = 0x04;
inline constexpr std::uint8_t kShareWrite = 0x08;
}  // namespace OpenMode

// "*" matches any run of characters; everything else compares without regard
// to case. Matching is a glob: a later occurrence of a segment is tried when
// an earlier one leads nowhere.
bool MatchWildcard(const String& name, const String& pattern);

class DirectoryElement : public virtual Object {
public:
    struct Times {
        std::uint64_t values[3] = {0, 0, 0};
        friend bool operator==(const Times&, const Times&) = default;
    };

    DirectoryElement() = default;
    DirectoryElement(const String& name, Directory* parent);
    ~DirectoryElement() override;

    virtual bool SetAttributes(std::uint8_t attributes);
    virtual std::uint8_t GetAttributes() = 0;
    virtual bool SetTimes(const Times& times);
    virtual Times GetTimes();
    virtual bool SetInfo(std::uint8_t attributes, const Times& times);

    // Every release runs under the file lock, so a final release does too.
    std::int32_t Release() override;
    std::int32_t LockedRelease() { return Release(); }

    String GetName(bool full = false);
    RefPointer<Directory> GetParent();
    std::uint8_t LockedGetAttributes();
    Times LockedGetTimes();
    bool LockedSetInfo(std::uint8_t attributes, const Times& times);

protected:
    String name_;
    RefPointer<Directory> parent_;
};

struct Descriptor {
    String name;
    std::uint8_t attributes = 0;
    DirectoryElement::Times times;
    std::uint64_t size = 0;
};

struct DescriptorLess {
    bool operator()(const Descriptor& a, const Descriptor& b) const {
        return StringCaseInsensitiveLess<String>()(a.name, b.name);
    }
};
using DescriptorSet = std::set<Descriptor, DescriptorLess>;

class DirectoryObserver;

class Directory : public DirectoryElement, public NotifierT<Directory, DirectoryObserver> {
public:
    struct FileSource {
        const void* bytes = nullptr;
        RefPointer<File> file;
        std::uint64_t count = 0;
    };

    class OpenArgs : public ObjectFactoryArgs {
    public:
        OpenArgs(Directory* d, const String& n, bool c) : directory(d), name(n), create(c) {}
        Directory* directory;
        String name;
        bool create;
    };

    Directory() = default;
    // A directory made with a parent enters itself among the parent's live
    // children when the name is free there.
    Directory(const String& name, Directory* parent);
    ~Directory() override;

    std::uint8_t GetAttributes() override { return Attribute::kDirectory | Attribute::kReadable; }

    virtual bool SetElementAttributes(const String& name, std::uint8_t attributes);
    virtual bool GetElementAttributes(const String& name, std::uint8_t& attributes);
    virtual bool SetElementTimes(const String& name, const Times& times);
    virtual bool GetElementTimes(const String& name, Times& times);
    virtual RefPointer<Directory> OpenDirectory(const String& name);
    virtual RefPointer<Directory> CreateDirectory(const String& name);
    virtual RefPointer<File> OpenFile(const String& name, std::uint8_t mode, bool create,
                                      const std::uint64_t* newSize);
    virtual bool CreateFileFrom(const String& name, const FileSource& source);
    virtual bool Remove(const String& name, bool force);
    virtual bool Rename(const String& oldName, const String& newName);
    virtual bool Move(const String& name, Directory* destination, const String& destinationName,
                      bool overwrite, bool force);
    virtual bool Copy(const String& name, Directory* destination, const String& destinationName,
                      bool overwrite, bool force);
    virtual bool IsEmpty();
    virtual bool Exists(const String& name);
    virtual bool IsFile(const String& name);
    virtual void List(const String& pattern, DescriptorSet& out);
    virtual bool GetElementInfo(const String& name, Descriptor& out);
    virtual bool FindFirst();
    virtual RefPointer<File> OpenCurrent(std::uint8_t mode, const std::uint64_t* newSize);
    virtual bool FindNext();
    virtual bool IsWalkDone();
    virtual bool IsWalking();
    virtual void EndWalk();

    // Path operations, each under the file lock for its whole run.
    bool ResolveDirectory(const String& path, RefPointer<Directory>& out);
    bool ResolveDirectory(BasicArray<String> components, RefPointer<Directory>& out);
    RefPointer<Directory> OpenDirectoryAtPath(const String& path, bool create);
    RefPointer<Directory> OpenDirectoryAtPath(const BasicArray<String>& components, bool create);
    bool SplitFileName(const String& path, String& name, RefPointer<Directory>& directory, bool create);
    RefPointer<File> OpenFileAtPath(const String& path, std::uint8_t mode, bool create,
                                    const std::uint64_t* newSize);
    bool RemoveAtPath(const String& path, bool force);
    bool SetAttributesAtPath(const String& path, std::uint8_t attributes);
    bool GetAttributesAtPath(const String& path, std::uint8_t& attributes);
    bool IsFileAtPath(const String& path);
    bool ExistsAtPath(const String& path);
    void Find(const String& path, DescriptorSet& out);
    RefPointer<File> CreateUniqueFile(const String& path, std::uint8_t mode, const std::uint64_t* newSize);
    bool IsNameFree(const String& name);
    bool Mount(Directory* parent);
    bool AddAlias(const String& name);
    bool Attach(Directory* parent, const String& name);
    // Takes this directory's name and aliases out of its parent's live
    // children, so paths no longer reach it; objects that hold it keep it.
    void Unmount();
    // The live child of that name (a directory object now in use), or null.
    Directory* FindLiveChild(const String& name);

    // A walk held entirely under the file lock.
    bool LockedFindFirst();
    void EndWalkAndUnlock();

    void OnFinalRelease() override;

    // Path texts cut at "/" (an empty text gives nothing) and normalised.
    static void SplitPath(const String& path, BasicArray<String>& components);
    static void Normalize(BasicArray<String>& components);

protected:
    virtual bool IsRoot() const { return false; }

private:
    BasicMap<String, Directory*, StringCaseInsensitiveLess<String>> liveChildren_;
    DescriptorSet walkResults_;
    DescriptorSet::iterator walkPosition_ = walkResults_.end();
    bool walking_ = false;
    BasicArray<String> aliases_;
    bool listed_ = false;  // entered in the parent's live children under its name
};

// Takes the file lock and opens a walk; every exit from the scope ends the
// walk and leaves the lock.
class ScopedDirectoryWalk {
public:
    explicit ScopedDirectoryWalk(Directory* directory) : directory_(directory) {
        directory_->LockedFindFirst();
    }
    ~ScopedDirectoryWalk() { directory_->EndWalkAndUnlock(); }
    ScopedDirectoryWalk(const ScopedDirectoryWalk&) = delete;
    ScopedDirectoryWalk& operator=(const ScopedDirectoryWalk&) = delete;

private:
    RefPointer<Directory> directory_;
};

class DirectoryObserver : public Observer<Directory, DirectoryObserver> {
public:
    virtual void OnDirectoryCreated(Directory* notifier, const String& name, Directory* child) = 0;
};

// The one root of the process, kept by the object registry under "STOR". The
// root's three further operations of the original layout were never called
// and are not kept.
class RootDirectory : public Directory {
public:
    static RefPointer<Directory> Get();
    bool Rename(const String&, const String&) override { return false; }

protected:
    bool IsRoot() const override { return true; }
};

class RootDirectoryInstantiator : public ObjectRegistryInstantiator {
public:
    void Instantiate(RefPointer<Object>& object) override;
};

// One element named relative to a directory; it does not hold the element open.
class Path {
public:
    Path() = default;
    Path(const String& name, Directory* directory) : name_(name), directory_(directory) {}
    explicit Path(DirectoryElement* element);
    virtual ~Path() = default;
    Path(const Path&) = default;
    Path& operator=(const Path&) = default;

    bool Change(const String& text);
    RefPointer<File> Open(std::uint8_t mode, bool create);
    RefPointer<Directory> OpenDirectory(bool create);
    bool Remove(bool force);
    bool IsFile();
    String GetString(bool full);

    const String& GetName() const { return name_; }
    Directory* GetDirectory() const { return directory_.Get(); }

private:
    String name_;
    RefPointer<Directory> directory_;
};

}  // namespace Orvo
