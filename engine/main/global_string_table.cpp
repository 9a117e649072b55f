#include "engine/main/global_string_table.h"

#include "engine/system/engine_log.h"
#include "engine/system/raw_alloc.h"

#include <atomic>
#include <cstring>

NiGlobalStringTable* NiGlobalStringTable::ms_pkTable = nullptr;

namespace ni_string_table {

std::uint32_t* CountOf(const char* pcHandle) {
    return reinterpret_cast<std::uint32_t*>(const_cast<char*>(pcHandle) - 8);
}
std::uint32_t TagOf(const char* pcHandle) {
    std::uint32_t uiTag;
    std::memcpy(&uiTag, pcHandle - 4, sizeof(uiTag));
    return uiTag;
}

}  // namespace ni_string_table

using ni_string_table::CountOf;
using ni_string_table::TagOf;

NiGlobalStringTable::NiGlobalStringTable() {
    for (auto& kBucket : m_akBuckets) {
        kBucket.SetGrowBy(10);
    }
}

NiGlobalStringTable::~NiGlobalStringTable() {
    // Entries still here are held by handles that outlived the engine; they
    // are freed with the table so that nothing leaks.
    std::uint32_t uiLeft = 0;
    for (std::uint32_t i = NUM_BUCKETS; i-- > 0;) {
        for (std::uint16_t j = 0; j < m_akBuckets[i].GetSize(); ++j) {
            char* pcHandle = m_akBuckets[i].GetAt(j);
            if (pcHandle) {
                ++uiLeft;
                NiFree(pcHandle - 8);
            }
        }
    }
    if (uiLeft) {
        NiEngineLog("NiGlobalStringTable: %u strings still referenced at shut-down", uiLeft);
    }
}

void NiGlobalStringTable::Create() {
    if (!ms_pkTable) {
        ms_pkTable = new NiGlobalStringTable();
    }
}

void NiGlobalStringTable::Destroy() {
    delete ms_pkTable;
    ms_pkTable = nullptr;
}

std::uint32_t NiGlobalStringTable::HashText(const char* pcText, std::size_t stLength) {
    std::uint32_t uiHash = 0;
    for (std::size_t i = 0; i < stLength; ++i) {
        uiHash = uiHash * 33 +
                 static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(pcText[i])));
    }
    return uiHash % NUM_BUCKETS;
}

const char* NiGlobalStringTable::AddString(const char* pcText) {
    if (!pcText) {
        return nullptr;
    }
    return AddString(pcText, std::strlen(pcText));
}

const char* NiGlobalStringTable::AddString(const char* pcText, std::size_t stLength) {
    NiGlobalStringTable* pkTable = ms_pkTable;
    if (!pcText || !pkTable) {
        return nullptr;
    }
    if (stLength > MAX_LENGTH) {
        NiEngineLog("NiGlobalStringTable: text of %zu characters refused", stLength);
        return nullptr;
    }
    NiLockScope<NiTrackedCriticalSection> kScope(pkTable->m_kLock);
    std::uint32_t uiBucket = HashText(pcText, stLength);
    if (char* pcFound = pkTable->FindString(pcText, stLength, uiBucket)) {
        std::atomic_ref<std::uint32_t>(*CountOf(pcFound)).fetch_add(1);
        return pcFound;
    }
    char* pcEntry = static_cast<char*>(NiMalloc(GetEntrySize(stLength)));
    if (!pcEntry) {
        return nullptr;
    }
    std::uint32_t uiCount = 2;
    std::uint32_t uiTag = (uiBucket << 16) | static_cast<std::uint32_t>(stLength);
    std::memcpy(pcEntry, &uiCount, 4);
    std::memcpy(pcEntry + 4, &uiTag, 4);
    std::memcpy(pcEntry + 8, pcText, stLength);
    pcEntry[8 + stLength] = '\0';
    char* pcHandle = pcEntry + 8;
    if (!pkTable->InsertString(pcHandle, uiBucket)) {
        NiEngineLog("NiGlobalStringTable: bucket %u is full", uiBucket);
        NiFree(pcEntry);
        return nullptr;
    }
    return pcHandle;
}

char* NiGlobalStringTable::FindString(const char* pcText, std::size_t stLength, std::uint32_t uiBucket) {
    NiTPrimitiveArray<char*>& kBucket = m_akBuckets[uiBucket];
    for (std::uint16_t i = 0; i < kBucket.GetSize(); ++i) {
        char* pcEntry = kBucket.GetAt(i);
        if (pcEntry == pcText) {
            return pcEntry;
        }
        if (pcEntry && (TagOf(pcEntry) & 0xFFFF) == stLength && std::memcmp(pcEntry, pcText, stLength) == 0) {
            return pcEntry;
        }
    }
    return nullptr;
}

bool NiGlobalStringTable::InsertString(char* pcHandle, std::uint32_t uiBucket) {
    NiLockScope<NiTrackedCriticalSection> kScope(m_kLock);
    return m_akBuckets[uiBucket].AddFirstEmpty(pcHandle) != NiTPrimitiveArray<char*>::INVALID_INDEX;
}

void NiGlobalStringTable::RemoveString(const char* pcHandle, std::uint32_t uiBucket) {
    NiLockScope<NiTrackedCriticalSection> kScope(m_kLock);
    NiTPrimitiveArray<char*>& kBucket = m_akBuckets[uiBucket];
    for (std::uint16_t i = 0; i < kBucket.GetSize(); ++i) {
        if (kBucket.GetAt(i) == pcHandle) {
            // A handle taken since the caller's decrement keeps the entry.
            std::atomic_ref<std::uint32_t> kCount(*CountOf(pcHandle));
            std::uint32_t uiExpected = 1;
            if (kCount.compare_exchange_strong(uiExpected, 0)) {
                kBucket.SetAt(i, nullptr);
                NiFree(const_cast<char*>(pcHandle) - 8);
            }
            return;
        }
    }
}

void NiGlobalStringTable::IncRefCount(const char* pcHandle) {
    if (pcHandle) {
        std::atomic_ref<std::uint32_t>(*CountOf(pcHandle)).fetch_add(1);
    }
}

void NiGlobalStringTable::DecRefCount(const char* pcHandle) {
    if (!pcHandle) {
        return;
    }
    // Read the bucket before the decrement: once the count drops, another
    // thread may free the entry.
    std::uint32_t uiBucket = TagOf(pcHandle) >> 16;
    std::uint32_t uiNew = std::atomic_ref<std::uint32_t>(*CountOf(pcHandle)).fetch_sub(1) - 1;
    if (uiNew == 1) {
        NiGlobalStringTable* pkTable = ms_pkTable;
        if (pkTable && uiBucket < NUM_BUCKETS) {
            pkTable->RemoveString(pcHandle, uiBucket);
        }
    }
}

std::uint32_t NiGlobalStringTable::GetRefCount(const char* pcHandle) {
    return pcHandle ? std::atomic_ref<std::uint32_t>(*CountOf(pcHandle)).load() : 0;
}

std::uint32_t NiGlobalStringTable::GetLength(const char* pcHandle) {
    return pcHandle ? (TagOf(pcHandle) & 0xFFFF) : 0;
}

std::uint32_t NiGlobalStringTable::GetBucket(const char* pcHandle) {
    return pcHandle ? (TagOf(pcHandle) >> 16) : 0;
}

std::uint32_t NiGlobalStringTable::GetNumStrings() {
    NiLockScope<NiTrackedCriticalSection> kScope(m_kLock);
    std::uint32_t uiCount = 0;
    for (auto& kBucket : m_akBuckets) {
        uiCount += kBucket.GetEffectiveSize();
    }
    return uiCount;
}
