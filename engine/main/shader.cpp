#include "engine/main/shader.h"

#include "engine/main/shader_declaration.h"

NiImplementRootRTTI(NiShader);
NiImplementRootRTTI(NiShader::NiShaderInstanceDescriptor);

bool NiShader::ResetPassRecord(NiShaderDeclarationEntry* pkList) {
    pkList[0].m_uiStream = 0;
    pkList[0].m_uiInput = NiShaderDeclaration::INPUT_POSITION;
    pkList[0].m_uiType = NiShaderDeclaration::TYPE_FLOAT3;
    pkList[0].m_kUsage = GetFirstVertexSemanticName();
    pkList[0].m_uiUsageIndex = 0;
    pkList[0].m_uiExtraData = 0;
    pkList[1].m_uiUsageIndex = NiShaderDeclaration::END_OF_LIST;
    return true;
}
