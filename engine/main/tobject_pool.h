// Hands out records of one type from blocks that double in size. Records are
// never freed one by one: Release puts a record back on the free list, Empty
// (or destruction) frees every block.
#pragma once

#include "engine/system/mem_object.h"

#include <cstdint>
#include <cstdlib>
#include <new>

template <class T>
class NiTObjectPool : public NiMemObject {
public:
    explicit NiTObjectPool(std::uint32_t uiInitialBlockSize = 8)
        : m_uiNextBlockSize(uiInitialBlockSize ? uiInitialBlockSize : 1),
          m_uiInitialBlockSize(m_uiNextBlockSize) {}
    NiTObjectPool(const NiTObjectPool&) = delete;
    NiTObjectPool& operator=(const NiTObjectPool&) = delete;
    ~NiTObjectPool() {
        Empty();
        NiMemObject::operator delete[](m_ppkFree);
    }

    T* Allocate() {
        if (m_uiFreeCount == 0) {
            AllocateBlock(m_uiNextBlockSize);
            m_uiNextBlockSize *= 2;
        }
        T* pkRecord = m_ppkFree[0];
        m_ppkFree[0] = m_ppkFree[m_uiFreeCount - 1];
        --m_uiFreeCount;
        return pkRecord;
    }

    void Release(T* pkRecord) {
        if (pkRecord) {
            PushFree(pkRecord);
        }
    }

    void Empty() {
        m_uiFreeCount = 0;
        while (m_pkBlocks) {
            Block* pkNext = m_pkBlocks->m_pkNext;
            delete[] m_pkBlocks->m_pkRecords;
            delete m_pkBlocks;
            m_pkBlocks = pkNext;
        }
        m_uiNextBlockSize = m_uiInitialBlockSize;
    }

    // A block of uiCount new records, all put on the free list.
    void AllocateBlock(std::uint32_t uiCount) {
        if (uiCount == 0) {
            return;
        }
        Block* pkBlock = new Block;
        pkBlock->m_pkRecords = new T[uiCount];
        pkBlock->m_uiCount = uiCount;
        pkBlock->m_pkNext = m_pkBlocks;
        m_pkBlocks = pkBlock;
        for (std::uint32_t i = 0; i < pkBlock->m_uiCount; ++i) {
            PushFree(&pkBlock->m_pkRecords[i]);
        }
    }

    std::uint32_t GetFreeCount() const { return m_uiFreeCount; }
    std::uint32_t GetNextBlockSize() const { return m_uiNextBlockSize; }
    std::uint32_t GetBlockCount() const {
        std::uint32_t ui = 0;
        for (Block* pk = m_pkBlocks; pk; pk = pk->m_pkNext) {
            ++ui;
        }
        return ui;
    }

private:
    struct Block : NiMemObject {
        T* m_pkRecords;
        std::uint32_t m_uiCount;
        Block* m_pkNext;
    };

    void PushFree(T* pkRecord) {
        if (m_uiFreeCount == m_uiFreeMax) {
            std::uint32_t uiNewMax = m_uiFreeMax ? m_uiFreeMax * 2 : 1;
            T** ppkNew = static_cast<T**>(NiMemObject::operator new[](sizeof(T*) * uiNewMax));
            for (std::uint32_t i = 0; i < m_uiFreeCount; ++i) {
                ppkNew[i] = m_ppkFree[i];
            }
            NiMemObject::operator delete[](m_ppkFree);
            m_ppkFree = ppkNew;
            m_uiFreeMax = uiNewMax;
        }
        m_ppkFree[m_uiFreeCount++] = pkRecord;
    }

    T** m_ppkFree = nullptr;
    std::uint32_t m_uiFreeMax = 0;
    std::uint32_t m_uiFreeCount = 0;
    Block* m_pkBlocks = nullptr;
    std::uint32_t m_uiNextBlockSize;
    std::uint32_t m_uiInitialBlockSize;
};
