// Chained hash maps whose nodes come from the shared node pool: pointer or
// integer keys (NiTPointerMap, NiTHashSet) and text keys
// (NiTStringPointerMap). Values fit one pointer word; a counted reference
// value takes a reference when stored and releases it when replaced or
// removed.
#pragma once

#include "engine/main/node_pool.h"
#include "engine/system/mem_object.h"
#include "engine/system/raw_alloc.h"

#include <cstdint>
#include <cstring>
#include <new>

using NiTMapIterator = void*;

// Bucket of a text key: h = h * 33 + character over the text (characters as
// signed bytes, h from 0), modulo the bucket count.
inline std::uint32_t NiHashText(const char* pcKey, std::uint32_t uiBuckets) {
    std::uint32_t uiHash = 0;
    for (const char* pc = pcKey; *pc; ++pc) {
        uiHash = uiHash * 33 +
                 static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*pc)));
    }
    return uiHash % uiBuckets;
}

template <class TKey>
struct NiTPointerMapKeys {
    static std::uint32_t Hash(TKey kKey, std::uint32_t uiBuckets) {
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(kKey) % uiBuckets);
    }
    static bool Equal(TKey kA, TKey kB) { return kA == kB; }
};

template <class TKey, class TValue, class TKeys = NiTPointerMapKeys<TKey>>
class NiTMapBase : public NiMemObject {
    static_assert(sizeof(TKey) <= sizeof(void*) && sizeof(TValue) <= sizeof(void*),
                  "keys and values are one pointer word");

public:
    explicit NiTMapBase(std::uint32_t uiHashSize = 37) : m_uiHashSize(uiHashSize ? uiHashSize : 1) {
        m_ppkBuckets = static_cast<Node**>(NiMalloc(sizeof(Node*) * m_uiHashSize));
        if (!m_ppkBuckets) {
            throw std::bad_alloc();
        }
        std::memset(m_ppkBuckets, 0, sizeof(Node*) * m_uiHashSize);
    }
    NiTMapBase(const NiTMapBase&) = delete;
    NiTMapBase& operator=(const NiTMapBase&) = delete;
    virtual ~NiTMapBase() {
        RemoveAll();
        NiFree(m_ppkBuckets);
    }

    std::uint32_t GetCount() const { return m_uiCount; }
    bool IsEmpty() const { return m_uiCount == 0; }
    std::uint32_t GetHashSize() const { return m_uiHashSize; }

    // Replaces the value of a present key; otherwise a new node goes to the
    // head of its bucket's chain.
    void SetAt(TKey kKey, const TValue& kValue) {
        std::uint32_t uiBucket = TKeys::Hash(kKey, m_uiHashSize);
        for (Node* pkNode = m_ppkBuckets[uiBucket]; pkNode; pkNode = pkNode->Next()) {
            if (TKeys::Equal(pkNode->Key(), kKey)) {
                pkNode->Value() = kValue;
                return;
            }
        }
        Node* pkNode = static_cast<Node*>(NiNodePool::Allocate());
        new (&pkNode->m_apvWord[1]) TKey(MakeKey(kKey));
        new (&pkNode->m_apvWord[2]) TValue(kValue);
        pkNode->Next() = m_ppkBuckets[uiBucket];
        m_ppkBuckets[uiBucket] = pkNode;
        ++m_uiCount;
    }

    bool GetAt(TKey kKey, TValue& kValue) const {
        Node* pkNode = Find(kKey);
        if (!pkNode) {
            return false;
        }
        kValue = pkNode->Value();
        return true;
    }

    bool Contains(TKey kKey) const { return Find(kKey) != nullptr; }

    bool RemoveAt(TKey kKey) {
        std::uint32_t uiBucket = TKeys::Hash(kKey, m_uiHashSize);
        Node* pkPrev = nullptr;
        for (Node* pkNode = m_ppkBuckets[uiBucket]; pkNode; pkNode = pkNode->Next()) {
            if (TKeys::Equal(pkNode->Key(), kKey)) {
                if (pkPrev) {
                    pkPrev->Next() = pkNode->Next();
                } else {
                    m_ppkBuckets[uiBucket] = pkNode->Next();
                }
                FreeNode(pkNode);
                --m_uiCount;
                return true;
            }
            pkPrev = pkNode;
        }
        return false;
    }

    void RemoveAll() {
        for (std::uint32_t i = 0; i < m_uiHashSize; ++i) {
            Node* pkNode = m_ppkBuckets[i];
            m_ppkBuckets[i] = nullptr;
            while (pkNode) {
                Node* pkNext = pkNode->Next();
                FreeNode(pkNode);
                pkNode = pkNext;
            }
        }
        m_uiCount = 0;
    }

    // Iteration bucket by bucket, each chain from its head.
    NiTMapIterator GetFirstPos() const { return FirstNodeFrom(0); }
    void GetNext(NiTMapIterator& kPos, TKey& kKey, TValue& kValue) const {
        Node* pkNode = static_cast<Node*>(kPos);
        kKey = pkNode->Key();
        kValue = pkNode->Value();
        if (pkNode->Next()) {
            kPos = pkNode->Next();
        } else {
            kPos = FirstNodeFrom(TKeys::Hash(pkNode->Key(), m_uiHashSize) + 1);
        }
    }

protected:
    struct Node : NiPoolNode {
        Node*& Next() { return reinterpret_cast<Node*&>(m_apvWord[0]); }
        TKey& Key() { return *std::launder(static_cast<TKey*>(static_cast<void*>(&m_apvWord[1]))); }
        TValue& Value() { return *std::launder(static_cast<TValue*>(static_cast<void*>(&m_apvWord[2]))); }
    };

    virtual TKey MakeKey(TKey kKey) { return kKey; }
    virtual void ReleaseKey(TKey) {}

    Node* Find(TKey kKey) const {
        for (Node* pkNode = m_ppkBuckets[TKeys::Hash(kKey, m_uiHashSize)]; pkNode; pkNode = pkNode->Next()) {
            if (TKeys::Equal(pkNode->Key(), kKey)) {
                return pkNode;
            }
        }
        return nullptr;
    }

    Node* FirstNodeFrom(std::uint32_t uiBucket) const {
        for (std::uint32_t i = uiBucket; i < m_uiHashSize; ++i) {
            if (m_ppkBuckets[i]) {
                return m_ppkBuckets[i];
            }
        }
        return nullptr;
    }

    void FreeNode(Node* pkNode) {
        pkNode->Value().~TValue();
        ReleaseKey(pkNode->Key());
        pkNode->Key().~TKey();
        NiNodePool::Free(pkNode);
    }

    std::uint32_t m_uiHashSize;
    Node** m_ppkBuckets = nullptr;
    std::uint32_t m_uiCount = 0;
};

template <class TKey, class TValue>
class NiTPointerMap : public NiTMapBase<TKey, TValue> {
public:
    explicit NiTPointerMap(std::uint32_t uiHashSize = 37) : NiTMapBase<TKey, TValue>(uiHashSize) {}
};

// A set of pointer keys (the flag value is 1 for every member).
template <class TKey>
class NiTHashSet : public NiTMapBase<TKey, std::uint8_t> {
public:
    explicit NiTHashSet(std::uint32_t uiHashSize = 37) : NiTMapBase<TKey, std::uint8_t>(uiHashSize) {}
    void Add(TKey kKey) { this->SetAt(kKey, 1); }
};

struct NiTStringKeys {
    static std::uint32_t Hash(const char* pcKey, std::uint32_t uiBuckets) {
        return NiHashText(pcKey, uiBuckets);
    }
    static bool Equal(const char* pcA, const char* pcB) { return std::strcmp(pcA, pcB) == 0; }
};

// Text keys; unless the map copies keys, the caller's texts must outlive
// their entries.
template <class TValue>
class NiTStringPointerMap : public NiTMapBase<const char*, TValue, NiTStringKeys> {
public:
    explicit NiTStringPointerMap(std::uint32_t uiHashSize = 37, bool bCopy = true)
        : NiTMapBase<const char*, TValue, NiTStringKeys>(uiHashSize), m_bCopy(bCopy) {}
    ~NiTStringPointerMap() override { this->RemoveAll(); }

protected:
    const char* MakeKey(const char* pcKey) override {
        if (!m_bCopy) {
            return pcKey;
        }
        char* pc = NiStrDup(pcKey);
        if (!pc) {
            throw std::bad_alloc();
        }
        return pc;
    }
    void ReleaseKey(const char* pcKey) override {
        if (m_bCopy) {
            NiFree(const_cast<char*>(pcKey));
        }
    }

private:
    bool m_bCopy;
};
