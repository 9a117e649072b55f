// Doubly linked list whose nodes come from the shared node pool. The element
// type fits one pointer word: a plain pointer, or a counted reference for
// lists of engine objects.
#pragma once

#include "engine/main/node_pool.h"
#include "engine/main/ref_ptr.h"
#include "engine/system/mem_object.h"

#include <cstdint>
#include <new>
#include <type_traits>

using NiTListIterator = void*;

template <class T>
class NiTPointerList : public NiMemObject {
    static_assert(sizeof(T) <= sizeof(void*) && alignof(T) <= alignof(void*),
                  "list elements are one pointer word");

public:
    NiTPointerList() = default;
    NiTPointerList(const NiTPointerList&) = delete;
    NiTPointerList& operator=(const NiTPointerList&) = delete;
    virtual ~NiTPointerList() { RemoveAll(); }

    std::uint32_t GetSize() const { return m_uiCount; }
    bool IsEmpty() const { return m_uiCount == 0; }

    void AddHead(const T& kElement) {
        Node* pkNode = NewNode(kElement);
        pkNode->Next() = m_pkHead;
        if (m_pkHead) {
            m_pkHead->Prev() = pkNode;
        } else {
            m_pkTail = pkNode;
        }
        m_pkHead = pkNode;
        ++m_uiCount;
    }

    void AddTail(const T& kElement) {
        Node* pkNode = NewNode(kElement);
        pkNode->Prev() = m_pkTail;
        if (m_pkTail) {
            m_pkTail->Next() = pkNode;
        } else {
            m_pkHead = pkNode;
        }
        m_pkTail = pkNode;
        ++m_uiCount;
    }

    NiTListIterator InsertBefore(NiTListIterator kPos, const T& kElement) {
        Node* pkPos = static_cast<Node*>(kPos);
        if (!pkPos) {
            AddTail(kElement);
            return m_pkTail;
        }
        Node* pkNode = NewNode(kElement);
        pkNode->Next() = pkPos;
        pkNode->Prev() = pkPos->Prev();
        if (pkPos->Prev()) {
            pkPos->Prev()->Next() = pkNode;
        } else {
            m_pkHead = pkNode;
        }
        pkPos->Prev() = pkNode;
        ++m_uiCount;
        return pkNode;
    }

    // The position of the first node holding the element (anything that
    // compares with it, e.g. a plain pointer for a list of references); null
    // when absent.
    template <class U>
    NiTListIterator FindPos(const U& kElement) const {
        for (Node* pkNode = m_pkHead; pkNode; pkNode = pkNode->Next()) {
            if (pkNode->Element() == kElement) {
                return pkNode;
            }
        }
        return nullptr;
    }

    // Unlinks the first node holding the element and hands the element back
    // (an empty value when absent).
    T Remove(const T& kElement) { return RemovePos(FindPos(kElement)); }

    T RemovePos(NiTListIterator kPos) {
        Node* pkNode = static_cast<Node*>(kPos);
        if (!pkNode) {
            return T();
        }
        if (pkNode->Prev()) {
            pkNode->Prev()->Next() = pkNode->Next();
        } else {
            m_pkHead = pkNode->Next();
        }
        if (pkNode->Next()) {
            pkNode->Next()->Prev() = pkNode->Prev();
        } else {
            m_pkTail = pkNode->Prev();
        }
        --m_uiCount;
        T kElement = pkNode->Element();
        FreeNode(pkNode);
        return kElement;
    }

    void RemoveAll() {
        Node* pkNode = m_pkHead;
        m_pkHead = m_pkTail = nullptr;
        m_uiCount = 0;
        while (pkNode) {
            Node* pkNext = pkNode->Next();
            FreeNode(pkNode);
            pkNode = pkNext;
        }
    }

    NiTListIterator GetHeadPos() const { return m_pkHead; }
    NiTListIterator GetTailPos() const { return m_pkTail; }
    NiTListIterator GetNextPos(NiTListIterator kPos) const {
        return kPos ? static_cast<Node*>(kPos)->Next() : nullptr;
    }
    NiTListIterator GetPrevPos(NiTListIterator kPos) const {
        return kPos ? static_cast<Node*>(kPos)->Prev() : nullptr;
    }
    const T& Get(NiTListIterator kPos) const { return static_cast<Node*>(kPos)->Element(); }
    const T& GetHead() const { return m_pkHead->Element(); }
    const T& GetTail() const { return m_pkTail->Element(); }

private:
    struct Node : NiPoolNode {
        Node*& Next() { return reinterpret_cast<Node*&>(m_apvWord[0]); }
        Node*& Prev() { return reinterpret_cast<Node*&>(m_apvWord[1]); }
        T& Element() { return *std::launder(static_cast<T*>(static_cast<void*>(&m_apvWord[2]))); }
    };

    static Node* NewNode(const T& kElement) {
        Node* pkNode = static_cast<Node*>(NiNodePool::Allocate());
        new (&pkNode->m_apvWord[2]) T(kElement);
        return pkNode;
    }
    static void FreeNode(Node* pkNode) {
        pkNode->Element().~T();
        NiNodePool::Free(pkNode);
    }

    Node* m_pkHead = nullptr;
    Node* m_pkTail = nullptr;
    std::uint32_t m_uiCount = 0;
};
