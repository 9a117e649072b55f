// Reader and writer of engine object files: a header, a class table, a string
// table, one record per object and the list of top-level objects. Loading
// creates every object from its class name, lets each read its own record,
// then links the objects in a second pass and runs the post-link hooks in a
// third. Saving registers every reachable object, numbers them and writes
// them in that order (always as version 20.3.0.9, user version 0).
//
// Loading treats the file as outside input: every count and length is
// checked against the bytes left, every index and link against its table,
// and every record against its declared size; any fault ends the load with
// false and the last error set, and releases what was created.
#pragma once

#include "engine/main/object.h"
#include "engine/main/shared_string.h"
#include "engine/main/tarray.h"
#include "engine/main/tlarge_array.h"
#include "engine/main/tmap.h"
#include "engine/system/mem_object.h"
#include "engine/system/path.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <type_traits>

class NiAVObject;
class NiBinaryStream;
class NiFileSearchPath;
class NiTexture;
class NiTextureNameMap;
class NiSemaphore;
class NiThread;
class NiThreadBody;

// Version a.b.c.d as the packed number files carry.
constexpr std::uint32_t NiPackVersion(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return (a << 24) | (b << 16) | (c << 8) | d;
}
class NiStream;

using NiCreateFunction = NiObject* (*)();
using NiPostProcessFunction = void (*)(NiStream& kStream, NiObject* pkTopObject);

// Objects of one load group of old files carve their arrays out of one
// buffer of this size, allocated when the group table is read. The stream
// frees a group nobody took a piece of; a group in use is freed by its last
// user (NiObjectGroupRelease).
struct NiObjectGroup {
    std::uint32_t m_uiSize = 0;
    void* m_pvBuffer = nullptr;
    void* m_pvFree = nullptr;
    std::uint32_t m_uiRefCount = 0;
    // Still listed by the stream that read it.
    bool m_bHeldByStream = false;
};

// The next uiBytes of the group's buffer (counted as one user), or null when
// they do not fit in what is left.
void* NiObjectGroupTake(NiObjectGroup* pkGroup, std::uint32_t uiBytes);
// One user less; the last user of a group the stream let go frees it.
void NiObjectGroupRelease(NiObjectGroup* pkGroup);

class NiStream : public NiMemObject {
public:
    enum LoadError : std::uint32_t {
        STREAM_OKAY = 0,
        FILE_NOT_LOADED = 1,     // "Cannot open file."
        NOT_NIF_FILE = 2,        // "Not a NIF file"
        OLDER_VERSION = 3,       // "NIF version is too old." / user version
        LATER_VERSION = 4,       // "Unknown NIF version." / user version
        NO_CREATE_FUNCTION = 5,  // "<class>: cannot find create function."
        ENDIAN_MISMATCH = 6,     // "Endian mismatch."
        BAD_FILE_DATA = 7,       // the file contradicts itself or ends early
    };

    static constexpr std::uint32_t NULL_LINKID = 0xFFFFFFFFu;
    static constexpr std::uint32_t MAX_ERROR_MESSAGE = 260;
    static constexpr std::uint32_t MAX_CLASS_NAME = 255;
    static constexpr std::uint32_t FILE_BUFFER_SIZE = 32768;

    static constexpr std::uint32_t GetVersion(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                              std::uint32_t d) {
        return NiPackVersion(a, b, c, d);
    }
    static constexpr std::uint32_t NIF_VERSION = NiPackVersion(20, 3, 0, 9);
    static constexpr std::uint32_t MIN_VERSION = NiPackVersion(10, 1, 0, 0);
    static constexpr const char* HEADER_TEXT = "Rirudeze File Format, Version 20.3.0.9";

    NiStream();
    virtual ~NiStream();
    NiStream(const NiStream&) = delete;
    NiStream& operator=(const NiStream&) = delete;

    virtual bool Load(NiBinaryStream* pkIstr);
    // The caller's bytes are read in place and not kept.
    virtual bool Load(const void* pvBuffer, std::uint32_t uiBufferSize);
    virtual bool Load(const char* pcFileName);
    virtual bool Save(NiBinaryStream* pkOstr);
    // A new buffer that the caller frees with NiFree.
    virtual bool Save(char*& pcBuffer, std::uint32_t& uiBufferSize);
    // Written beside the target and renamed into place; false (old file kept)
    // when anything fails.
    virtual bool Save(const char* pcFileName);
    virtual void BackgroundLoadOnExit() {}
    virtual bool RegisterSaveString(const NiSharedString& kString);
    virtual bool RegisterSaveObject(NiObject* pkObject);
    virtual void ReplaceCurrentObject(NiObject* pkObject);
    virtual std::uint32_t GetLinkIDFromObject(const NiObject* pkObject) const;
    virtual void SaveLinkID(const NiObject* pkObject);
    virtual bool LoadHeader();
    virtual void SaveHeader();
    virtual bool LoadStream();
    virtual bool SaveStream();
    virtual void RegisterObjects();
    virtual void LoadTopObjects();
    virtual void SaveTopObjects();
    // One record of a file without class table: the class name, then the
    // object's own record, stored at the index of the record being loaded.
    // Such files are older than every accepted version: LoadHeader refuses
    // them, so a load never reaches this.
    virtual bool LoadObject();
    virtual std::uint32_t PrepareObjectSizes();
    virtual bool WriteObjectSizes(std::uint32_t uiStartPosition);
    virtual bool LoadObjectSizes();

    // ---- helpers for the classes' LoadBinary / LinkObject / SaveBinary
    void ReadLinkID();
    void ReadMultipleLinkIDs();
    void SetNumberOfLinkIDs(std::uint32_t uiCount);
    std::uint32_t GetNumberOfLinkIDs();
    // The object of the next queued link id (null for the null id).
    NiObject* GetObjectFromLinkID();
    // As above; a linked object not of the expected kind fails the load.
    NiObject* GetObjectFromLinkID(const NiRTTI* pkExpected);
    template <class T>
    T* GetLinkedObject() {
        return static_cast<T*>(GetObjectFromLinkID(&T::ms_RTTI));
    }
    NiObject* ReadObjectLink();
    // As ReadObjectLink, but an id outside the object table is taken as the
    // null link and the load goes on.
    NiObject* ReadOptionalObjectLink();
    void LoadCString(NiSharedString& kString);
    char* LoadCStringBuffer();
    void LoadSharedString(NiSharedString& kString);
    void SaveCString(const char* pcString);
    void SaveSharedString(const NiSharedString& kString);

    // Plain values: n elements of the given size, swapped per element. A read
    // past the end zero-fills and fails the load.
    bool ReadValues(void* pvValues, std::uint32_t uiCount, std::uint32_t uiElementSize);
    bool WriteValues(const void* pvValues, std::uint32_t uiCount, std::uint32_t uiElementSize);
    // Records made of several component sizes.
    bool ReadRecords(void* pvRecords, std::uint32_t uiCount, const std::uint32_t* puiSizes,
                     std::uint32_t uiNumSizes);
    bool WriteRecords(const void* pvRecords, std::uint32_t uiCount, const std::uint32_t* puiSizes,
                      std::uint32_t uiNumSizes);
    // False (and the load failed) unless this many bytes are left to read.
    bool CheckBytesLeft(std::uint64_t uiBytes);
    std::uint64_t GetBytesLeft() const;
    // Ends the current load with BAD_FILE_DATA and the reason.
    void SetLoadFailed(const char* pcFormat, ...) __attribute__((format(printf, 2, 3)));
    bool HasLoadFailed() const { return m_bLoadFailed; }
    bool HasSaveFailed() const { return m_bSaveFailed; }

    // ---- background loading: one load at a time on the stream's own thread
    enum LoadState : std::uint32_t {
        LOAD_IDLE = 0,
        LOAD_RUNNING = 1,
        LOAD_CANCELLING = 2,
        LOAD_PAUSING = 3,
        LOAD_PAUSED = 4,
    };
    // False when a background load is already under way or no thread starts.
    bool BackgroundLoadBegin(const char* pcFileName);
    // The stream must stay valid until BackgroundLoadFinish.
    bool BackgroundLoadBegin(NiBinaryStream* pkIstr);
    // The state and the progress: records loaded, linked and post-linked of
    // the object count.
    LoadState BackgroundLoadPoll(std::uint32_t* puiLoaded = nullptr, std::uint32_t* puiLinked = nullptr,
                                 std::uint32_t* puiPostLinked = nullptr,
                                 std::uint32_t* puiTotal = nullptr) const;
    // The loader stops at the next record or pass until resumed.
    void BackgroundLoadPause();
    void BackgroundLoadResume();
    // The loader releases what it made and ends with false.
    void BackgroundLoadCancel();
    // Waits for the load to end; its result.
    bool BackgroundLoadFinish();

    // ---- top-level objects
    // A null entry is saved as the null link.
    void InsertObject(NiObject* pkObject);
    void RemoveObject(NiObject* pkObject);
    void RemoveAllObjects();
    std::uint32_t GetObjectCount() const { return m_kTopObjects.GetSize(); }
    NiObject* GetObjectAt(std::uint32_t uiIndex) const { return m_kTopObjects.GetAt(uiIndex); }
    // Whether the scene object is a top-level object or hangs below one (so
    // that the caller holds it after the load). For objects that a record
    // links to without counting them; meaningful from the link pass on.
    bool IsHeldByTopObject(const NiAVObject* pkObject) const;

    // ---- texture palette: one texture per name across a load
    // The texture known under the name (other than pkSkip), or null.
    NiTexture* GetTexture(const char* pcName, NiTexture* pkSkip = nullptr) const;
    void SetTexture(const char* pcName, NiTexture* pkTexture);
    // A new stream has its own palette, searching only its own names.
    NiTextureNameMap* GetTexturePalette();
    void SetTexturePalette(NiTextureNameMap* pkPalette);

    // ---- state
    std::uint32_t GetFileVersion() const { return m_uiNifFileVersion; }
    std::uint32_t GetUserVersion() const { return m_uiNifFileUserDefinedVersion; }
    bool GetSourceIsLittleEndian() const { return m_bSourceIsLittleEndian; }
    void SetSaveAsLittleEndian(bool bLittle) { m_bSaveLittleEndian = bLittle; }
    bool GetSaveAsLittleEndian() const { return m_bSaveLittleEndian; }
    NiBinaryStream* GetInputStream() const { return m_pkIstr; }
    NiBinaryStream* GetOutputStream() const { return m_pkOstr; }
    NiFileSearchPath* GetSearchPath() const { return m_pkSearchPath; }
    const char* GetFileName() const { return m_acFileName; }
    NiObjectGroup* GetGroupFromID(std::uint32_t uiGroupID);
    std::uint32_t GetLastError() const { return m_uiLastError; }
    const char* GetLastErrorMessage() const { return m_acLastErrorMessage; }
    void ResetLastErrorInfo();
    // Number of entries of the string table (loaded or registered for saving).
    std::uint32_t GetStringCount() const { return m_kFixedStrings.GetSize(); }

    // "20.3.0.9" -> the packed version number.
    static std::uint32_t GetVersionFromString(const char* pcVersion);

    // ---- process-wide tables (created by the main library's start-up)
    static void CreateTables();
    static void DestroyTables();
    // Class names are kept, not copied: they must stay valid.
    static void RegisterLoader(const char* pcClassName, NiCreateFunction pfnCreate);
    static bool UnregisterLoader(const char* pcClassName);
    static bool GetCreateFunction(const char* pcClassName, NiCreateFunction& pfnCreate);
    static void RegisterPostProcessFunction(NiPostProcessFunction pfnFunction);
    static void UnregisterPostProcessFunction(NiPostProcessFunction pfnFunction);
    // Files of the other byte order are refused instead of swapped.
    static void SetRefuseEndianSwap(bool bRefuse) { ms_bRefuseEndianSwap = bRefuse; }
    static bool GetRefuseEndianSwap() { return ms_bRefuseEndianSwap; }

protected:
    void SetLastError(std::uint32_t uiCode, const char* pcFormat, ...) __attribute__((format(printf, 3, 4)));
    void ReleaseLoadedObjects();
    void ReleaseAfterFailedLoad();
    bool ReadStringTable();
    bool ReadGroups();
    void ClearGroups();
    // Group bytes per byte of the records that fill them: normals may grow
    // into normals, binormals and tangents.
    static constexpr std::uint64_t MAX_GROUP_EXPANSION = 3;
    bool LoadRecords(const char* const* ppcClassNames, std::uint32_t uiNumClasses,
                     const NiTArray<std::uint16_t, std::uint32_t>& kClassIndices);
    std::uint32_t FindStringIndex(const char* pcHandle) const;

    NiTLargeArray<NiObjectGroup*> m_kGroups;
    std::uint32_t m_uiNifFileVersion = NIF_VERSION;
    std::uint32_t m_uiNifFileUserDefinedVersion = 0;
    char m_acFileName[NI_MAX_PATH] = {};
    bool m_bSaveLittleEndian = true;
    bool m_bSourceIsLittleEndian = true;
    NiFileSearchPath* m_pkSearchPath;
    // Counted by hand (the class is only declared here).
    NiTextureNameMap* m_pkTexturePalette = nullptr;
    NiTObjectArray32<NiObject> m_kObjects;
    NiTPrimitiveArray32<std::uint32_t> m_kObjectSizes;
    NiTObjectArray32<NiObject> m_kTopObjects;
    NiTArray<NiSharedString, std::uint32_t> m_kFixedStrings;
    NiBinaryStream* m_pkIstr = nullptr;
    NiBinaryStream* m_pkOstr = nullptr;
    NiTLargeArray<std::uint32_t> m_kLinkIDs;
    std::uint32_t m_uiLinkIndex = 0;
    NiTLargeArray<std::uint32_t> m_kLinkIDBlocks;
    std::uint32_t m_uiLinkBlockIndex = 0;
    NiTPointerMap<const NiObject*, std::uint32_t> m_kRegisterMap;
    // Index of each string-table entry registered for saving.
    NiTPointerMap<const char*, std::uint32_t> m_kStringIndexMap;
    std::atomic<std::uint32_t> m_uiLoad{0};
    std::atomic<std::uint32_t> m_uiLink{0};
    std::atomic<std::uint32_t> m_uiPostLink{0};

    // Background loading.
    class BackgroundLoadBody;
    friend class BackgroundLoadBody;
    bool StartBackgroundLoad();
    void BackgroundLoadProcedure();
    // False when the load is to stop; waits while paused.
    bool CheckLoadState();
    std::atomic<std::uint32_t> m_uiLoadState{LOAD_IDLE};
    std::atomic<std::uint32_t> m_uiObjectTotal{0};
    bool m_bBackgroundLoadResult = false;
    NiBinaryStream* m_pkBackgroundIstr = nullptr;
    NiSemaphore* m_pkSemaphore;
    NiThread* m_pkThread = nullptr;
    NiThreadBody* m_pkThreadBody = nullptr;
    std::uint32_t m_uiThreadPriority = 2;
    std::uint32_t m_uiThreadAffinity = 0xFFFFFFFFu;
    std::uint32_t m_uiThreadStackSize = 0xFFFFFFFFu;
    std::mutex m_kStateMutex;
    std::condition_variable m_kStateCondition;
    bool m_bLoadFailed = false;
    bool m_bSaveFailed = false;
    std::uint32_t m_uiLastError = STREAM_OKAY;
    char m_acLastErrorMessage[MAX_ERROR_MESSAGE] = {};

    static bool ms_bRefuseEndianSwap;
};

// ---- plain values through a stream

template <class T>
requires std::is_arithmetic_v<T>
void NiStreamLoadBinary(NiStream& kStream, T& kValue) {
    if constexpr (std::is_same_v<T, bool>) {
        std::uint8_t uc = 0;
        kStream.ReadValues(&uc, 1, 1);
        kValue = uc != 0;
    } else {
        kStream.ReadValues(&kValue, 1, sizeof(T));
    }
}

template <class T>
requires std::is_arithmetic_v<T> &&
    (!std::is_same_v<T, bool>)void NiStreamLoadBinary(NiStream& kStream, T* pkValues, std::uint32_t uiCount) {
    kStream.ReadValues(pkValues, uiCount, sizeof(T));
}

template <class T>
requires std::is_arithmetic_v<T>
void NiStreamSaveBinary(NiStream& kStream, const T& kValue) {
    if constexpr (std::is_same_v<T, bool>) {
        std::uint8_t uc = kValue ? 1 : 0;
        kStream.WriteValues(&uc, 1, 1);
    } else {
        kStream.WriteValues(&kValue, 1, sizeof(T));
    }
}

template <class T>
requires std::is_arithmetic_v<T> &&
    (!std::is_same_v<T, bool>)void NiStreamSaveBinary(NiStream& kStream, const T* pkValues,
                                                      std::uint32_t uiCount) {
    kStream.WriteValues(pkValues, uiCount, sizeof(T));
}
