#include "engine/dx9/dx9_record_pools.h"

NiTObjectPool<NiD3DRenderStateRecord>* NiDX9RecordPools::ms_pkRenderStateRecords = nullptr;
NiTObjectPool<NiD3DStageStateRecord>* NiDX9RecordPools::ms_pkStageStateRecords = nullptr;

void NiDX9RecordPools::Create() {
    if (!ms_pkRenderStateRecords) {
        ms_pkRenderStateRecords = new NiTObjectPool<NiD3DRenderStateRecord>(RENDER_STATE_RECORD_BLOCK);
    }
    if (!ms_pkStageStateRecords) {
        ms_pkStageStateRecords = new NiTObjectPool<NiD3DStageStateRecord>(STAGE_STATE_RECORD_BLOCK);
    }
}

void NiDX9RecordPools::Destroy() {
    delete ms_pkRenderStateRecords;
    ms_pkRenderStateRecords = nullptr;
    delete ms_pkStageStateRecords;
    ms_pkStageStateRecords = nullptr;
}
