#include "engine/main/shader.h"

NiImplementRootRTTI(NiShader);
NiImplementRootRTTI(NiShader::NiShaderInstanceDescriptor);

bool NiShader::ResetPassRecord(NiShaderVertexInputRecord& kRecord) {
    kRecord.m_uiStream = 0;
    kRecord.m_uiInput = 0;
    kRecord.m_uiType = 2;
    kRecord.m_kUsage = GetFirstVertexSemanticName();
    kRecord.m_uiUsageIndex = 0;
    kRecord.m_uiExtraData = 0;
    kRecord.m_uiEndMarker = 0xFFFFFFFFu;
    return true;
}
