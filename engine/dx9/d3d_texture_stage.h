// One texture stage of a Direct3D shader pass: the texture bound at a stage
// index and the name of the map it came from. Stages come from a process-wide
// pool (blocks of 8, then 16, 32, ...) guarded by its own lock, because
// loading threads may build passes while the rendering thread draws. A stage
// carries a plain use count kept by the stage arrays; at 0 it goes back to
// the pool.
#pragma once

#include "engine/main/shared_string.h"
#include "engine/main/texture.h"
#include "engine/main/tobject_pool.h"
#include "engine/system/critical_section.h"
#include "engine/system/mem_object.h"

#include <cstdint>

class NiD3DTextureStage : public NiMemObject {
public:
    static constexpr std::uint32_t POOL_BLOCK_SIZE = 8;

    NiD3DTextureStage() = default;
    ~NiD3DTextureStage() = default;
    NiD3DTextureStage(const NiD3DTextureStage&) = delete;
    NiD3DTextureStage& operator=(const NiD3DTextureStage&) = delete;

    // Under the pool lock: a stage from the pool (the pool is made on first
    // use), its use count raised to 1, marked pooled.
    static NiD3DTextureStage* CreateNewStage();
    // Under the pool lock: drops the texture and the name and puts the stage
    // back. A stage not from the pool is deleted; null and a stage already
    // back in the pool are ignored.
    static void ReturnTextureStage(NiD3DTextureStage* pkStage);
    // Frees every block of the pool (library shut-down, after the pass
    // pool); stages still in use must not be touched afterwards.
    static void DestroyTextureStagePool();
    // Null until the first pooled stage was made. Read the counts under
    // GetPoolLock() when other threads may use the pool.
    static NiTObjectPool<NiD3DTextureStage>* GetStagePool() { return ms_pkStagePool; }
    static NiFastCriticalSection& GetPoolLock() { return ms_kPoolLock; }

    std::uint32_t GetUseCount() const { return m_uiUseCount; }
    void IncUseCount() { ++m_uiUseCount; }
    // Lowers the use count; at 0 the stage is returned to its pool. A stage
    // whose count is already 0 is left alone.
    static void DecUseCount(NiD3DTextureStage* pkStage);
    bool IsFromPool() const { return m_bFromPool; }

    std::uint32_t GetStage() const { return m_uiStage; }
    void SetStage(std::uint32_t uiStage) { m_uiStage = uiStage; }
    NiTexture* GetTexture() const { return m_spTexture; }
    void SetTexture(NiTexture* pkTexture) { m_spTexture = pkTexture; }
    const NiSharedString& GetName() const { return m_kName; }
    void SetName(const NiSharedString& kName) { m_kName = kName; }

private:
    std::uint32_t m_uiStage = 0;
    std::uint32_t m_uiUseCount = 0;
    bool m_bFromPool = false;
    // A pooled stage waiting in the pool: a second return is ignored.
    bool m_bInPool = false;
    NiTexturePtr m_spTexture;
    NiSharedString m_kName;

    static NiTObjectPool<NiD3DTextureStage>* ms_pkStagePool;
    static NiFastCriticalSection ms_kPoolLock;
};

// The texture stages of one pass. Each slot owns one use count of its stage:
// Add takes over the caller's count (the one CreateNewStage gives; call
// IncUseCount first to keep a stage elsewhere too); removing a slot or
// destroying the array gives it back.
class NiD3DTextureStageArray : public NiMemObject {
public:
    static constexpr std::uint32_t INVALID_INDEX = 0xFFFFFFFF;

    NiD3DTextureStageArray() = default;
    virtual ~NiD3DTextureStageArray();
    NiD3DTextureStageArray(const NiD3DTextureStageArray&) = delete;
    NiD3DTextureStageArray& operator=(const NiD3DTextureStageArray&) = delete;

    std::uint32_t GetSize() const { return m_uiSize; }
    // Null past the size.
    NiD3DTextureStage* GetAt(std::uint32_t uiIndex) const {
        return uiIndex < m_uiSize ? m_ppkStages[uiIndex] : nullptr;
    }
    // Appends the stage, taking over one use count; the index. Null is
    // refused with INVALID_INDEX.
    std::uint32_t Add(NiD3DTextureStage* pkStage);
    // Releases the stage at the index and closes the gap; false past the size.
    bool RemoveAt(std::uint32_t uiIndex);
    // Releases every stage; the size becomes 0 (the buffer is kept).
    void RemoveAll();

private:
    NiD3DTextureStage** m_ppkStages = nullptr;
    std::uint32_t m_uiCapacity = 0;
    std::uint32_t m_uiSize = 0;
};
