// The process-wide pools of the small per-pass records of the Direct3D 9
// renderer: render-state records of render-state groups (blocks of 16, then
// 32, 64, ...) and the stage-state records of texture-stage groups (blocks of
// 8, 16, ...). Records are never freed one by one; the pools live from the
// Direct3D 9 library's start-up to its shut-down.
#pragma once

#include "engine/main/tobject_pool.h"
#include "engine/system/mem_object.h"

#include <cstdint>

// One state of a render-state group: the state, its value and the links of
// the group's list.
struct NiD3DRenderStateRecord : public NiMemObject {
    std::uint32_t m_uiState = 0;
    std::uint32_t m_uiValue = 0;
    NiD3DRenderStateRecord* m_pkNext = nullptr;
    NiD3DRenderStateRecord* m_pkPrev = nullptr;
};

// One stage state of a texture-stage group: a flag byte and four words.
struct NiD3DStageStateRecord : public NiMemObject {
    std::uint8_t m_ucFlag = 0;
    std::uint32_t m_auiValues[4] = {};
};

class NiDX9RecordPools {
public:
    static constexpr std::uint32_t RENDER_STATE_RECORD_BLOCK = 16;
    static constexpr std::uint32_t STAGE_STATE_RECORD_BLOCK = 8;

    // Made by the library start-up, destroyed (every block freed) by its
    // shut-down; null outside that time.
    static void Create();
    static void Destroy();
    static NiTObjectPool<NiD3DRenderStateRecord>* GetRenderStateRecordPool() {
        return ms_pkRenderStateRecords;
    }
    static NiTObjectPool<NiD3DStageStateRecord>* GetStageStateRecordPool() { return ms_pkStageStateRecords; }

private:
    static NiTObjectPool<NiD3DRenderStateRecord>* ms_pkRenderStateRecords;
    static NiTObjectPool<NiD3DStageStateRecord>* ms_pkStageStateRecords;
};
