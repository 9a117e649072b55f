// The process-wide table of interned engine texts. Each distinct text exists
// once as an entry {u32 reference count; u32 tag (bucket << 16 | length);
// characters; zero}; handles point at the characters.
#pragma once

#include "engine/main/tarray.h"
#include "engine/system/critical_section.h"
#include "engine/system/mem_object.h"

#include <cstddef>
#include <cstdint>

class NiGlobalStringTable : public NiMemObject {
public:
    static constexpr std::uint32_t NUM_BUCKETS = 513;
    // Texts longer than this do not fit the entry's 16-bit length.
    static constexpr std::size_t MAX_LENGTH = 0xFFFF;

    // Created by the main library's start-up, destroyed by its shut-down.
    static void Create();
    static void Destroy();
    static NiGlobalStringTable* Get() { return ms_pkTable; }

    // The interned handle of a text, with one more reference; null for a null
    // text, a text longer than MAX_LENGTH, or when the table does not exist.
    static const char* AddString(const char* pcText);
    static const char* AddString(const char* pcText, std::size_t stLength);
    // Takes one more reference of an interned handle.
    static void IncRefCount(const char* pcHandle);
    // Drops one reference; the entry is freed when only the table holds it.
    static void DecRefCount(const char* pcHandle);

    static std::uint32_t GetRefCount(const char* pcHandle);
    static std::uint32_t GetLength(const char* pcHandle);
    static std::uint32_t GetBucket(const char* pcHandle);
    // Bytes of the entry that holds a text of this length.
    static std::size_t GetEntrySize(std::size_t stLength) { return (stLength + 9 + 3) & ~std::size_t(3); }
    static std::uint32_t HashText(const char* pcText, std::size_t stLength);

    // Entries currently in the table.
    std::uint32_t GetNumStrings();

private:
    NiGlobalStringTable();
    ~NiGlobalStringTable();

    char* FindString(const char* pcText, std::size_t stLength, std::uint32_t uiBucket);
    bool InsertString(char* pcHandle, std::uint32_t uiBucket);
    void RemoveString(const char* pcHandle, std::uint32_t uiBucket);

    NiTPrimitiveArray<char*> m_akBuckets[NUM_BUCKETS];
    NiTrackedCriticalSection m_kLock;

    static NiGlobalStringTable* ms_pkTable;
};
