#include "engine/dx9/d3d_hlsl_shader_program.h"

#include "engine/dx9/d3d_render_state.h"
#include "engine/dx9/d3d_shader_constant_map_entry.h"
#include "engine/main/shader_factory.h"
#include "engine/system/engine_log.h"
#include "engine/system/raw_alloc.h"
#include "platform/d3d9/constant_table.h"

#include <cstring>

NiImplementRTTI(NiD3DHLSLVertexShader, NiD3DVertexShader);
NiImplementRTTI(NiD3DHLSLPixelShader, NiD3DPixelShader);

namespace d3d_hlsl_upload {

using Entry = NiD3DShaderConstantMapEntry;

// Bytes of one register of each file: a BOOL, four ints, four floats.
std::uint32_t RegisterBytes(Entry::RegisterFile eFile) { return eFile == Entry::REGISTERS_BOOL ? 4u : 16u; }

// The variable of an entry: its variable name, else its key.
const char* VariableOf(const Entry& kEntry) {
    return kEntry.GetVariableName().Exists() ? kEntry.GetVariableName().c_str() : kEntry.GetKey().c_str();
}

// The table's description of the entry's variable; reports the failure with
// the caller's message ("... - <program> - variable <name> not found").
bool FindVariable(const NiD3DShaderProgram& kProgram, d3d9::ID3DXConstantTable* pkTable, const Entry& kEntry,
                  const char* pcNotFoundFormat, d3d9::D3DXCONSTANT_DESC& kDesc) {
    const char* pcVariable = VariableOf(kEntry);
    d3d9::D3DXHANDLE hConstant =
        (pkTable && pcVariable) ? pkTable->GetConstantByName(nullptr, pcVariable) : nullptr;
    d3d9::UINT uiCount = 1;
    if (!hConstant || d3d9::FAILED(pkTable->GetConstantDesc(hConstant, &kDesc, &uiCount))) {
        const char* pcName = kProgram.GetName() ? kProgram.GetName() : "";
        NiShaderFactory::ReportError(NiD3DShaderProgram::ERROR_SHADER_CONSTANT, true, pcNotFoundFormat,
                                     pcName, pcVariable ? pcVariable : "");
        return false;
    }
    return true;
}

// Sends uiCount registers of one file to the render state.
bool Upload(NiD3DRenderState& kState, bool bPixel, Entry::RegisterFile eFile, std::uint32_t uiStart,
            const void* pvData, std::uint32_t uiCount) {
    switch (eFile) {
        case Entry::REGISTERS_BOOL: {
            const auto* pb = static_cast<const std::int32_t*>(pvData);
            return bPixel ? kState.SetPixelShaderConstantB(uiStart, pb, uiCount)
                          : kState.SetVertexShaderConstantB(uiStart, pb, uiCount);
        }
        case Entry::REGISTERS_INT: {
            const auto* pi = static_cast<const std::int32_t*>(pvData);
            return bPixel ? kState.SetPixelShaderConstantI(uiStart, pi, uiCount)
                          : kState.SetVertexShaderConstantI(uiStart, pi, uiCount);
        }
        default: {
            const auto* pf = static_cast<const float*>(pvData);
            return bPixel ? kState.SetPixelShaderConstantF(uiStart, pf, uiCount)
                          : kState.SetVertexShaderConstantF(uiStart, pf, uiCount);
        }
    }
}

// One constant: the registers of the variable, at most as many as the
// variable has and (for owned data) as the entry's buffer holds.
bool SetConstant(const NiD3DShaderProgram& kProgram, d3d9::ID3DXConstantTable* pkTable, bool bPixel,
                 const char* pcNotFoundFormat, Entry* pkEntry, const void* pvData,
                 std::uint32_t uiRegisterCount) {
    NiD3DRenderState* pkState = NiD3DShaderProgram::GetD3DRenderState();
    if (!pkEntry || !pkState) return false;
    d3d9::D3DXCONSTANT_DESC kDesc;
    if (!FindVariable(kProgram, pkTable, *pkEntry, pcNotFoundFormat, kDesc)) return false;
    pkEntry->SetShaderRegister(kDesc.RegisterIndex);

    const void* pvSource = pvData ? pvData : pkEntry->GetDataSource();
    if (!pvSource) return false;
    const Entry::RegisterFile eFile = Entry::GetRegisterFile(pkEntry->GetAttributeType());
    std::uint32_t uiCount = uiRegisterCount ? uiRegisterCount : pkEntry->GetRegisterCount();
    if (uiCount == 0 || uiCount > kDesc.RegisterCount) uiCount = kDesc.RegisterCount;
    if (!pvData && pkEntry->OwnsData()) {
        const std::uint32_t uiFits = pkEntry->GetDataSize() / RegisterBytes(eFile);
        if (uiCount > uiFits) uiCount = uiFits;
    }
    if (uiCount == 0) return false;
    return Upload(*pkState, bPixel, eFile, kDesc.RegisterIndex, pvSource, uiCount);
}

// Blocks of registers; refused when they do not fit the variable or a
// reorder index points past the data.
bool SetConstantArray(const NiD3DShaderProgram& kProgram, d3d9::ID3DXConstantTable* pkTable, bool bPixel,
                      const char* pcNotFoundFormat, Entry* pkEntry, const void* pvData,
                      std::uint32_t uiEntries, std::uint32_t uiRegistersPerEntry,
                      const std::uint16_t* pusReorder) {
    NiD3DRenderState* pkState = NiD3DShaderProgram::GetD3DRenderState();
    if (!pkEntry || !pkState || !pvData || uiEntries == 0 || uiRegistersPerEntry == 0) return false;
    d3d9::D3DXCONSTANT_DESC kDesc;
    if (!FindVariable(kProgram, pkTable, *pkEntry, pcNotFoundFormat, kDesc)) return false;
    pkEntry->SetShaderRegister(kDesc.RegisterIndex);

    const std::uint64_t uiTotal = static_cast<std::uint64_t>(uiEntries) * uiRegistersPerEntry;
    if (uiTotal > kDesc.RegisterCount) {
        NiEngineLog("%s: %llu registers do not fit variable %s (%u registers)",
                    kProgram.GetName() ? kProgram.GetName() : "", static_cast<unsigned long long>(uiTotal),
                    VariableOf(*pkEntry), kDesc.RegisterCount);
        return false;
    }
    const Entry::RegisterFile eFile = Entry::GetRegisterFile(pkEntry->GetAttributeType());
    const std::size_t stBlockBytes = static_cast<std::size_t>(uiRegistersPerEntry) * RegisterBytes(eFile);
    const auto* pucData = static_cast<const std::uint8_t*>(pvData);
    for (std::uint32_t i = 0; i < uiEntries; ++i) {
        const std::uint32_t uiSource = pusReorder ? pusReorder[i] : i;
        if (uiSource >= uiEntries) {
            NiEngineLog("%s: reorder index %u of variable %s is past its %u entries",
                        kProgram.GetName() ? kProgram.GetName() : "", uiSource, VariableOf(*pkEntry),
                        uiEntries);
            return false;
        }
    }
    for (std::uint32_t i = 0; i < uiEntries; ++i) {
        const std::uint32_t uiSource = pusReorder ? pusReorder[i] : i;
        if (!Upload(*pkState, bPixel, eFile, kDesc.RegisterIndex + i * uiRegistersPerEntry,
                    pucData + uiSource * stBlockBytes, uiRegistersPerEntry)) {
            return false;
        }
    }
    return true;
}

}  // namespace d3d_hlsl_upload

NiD3DHLSLProgramData::~NiD3DHLSLProgramData() {
    NiFree(m_pcEntryPoint);
    NiFree(m_pcShaderTarget);
    d3d9::SafeRelease(m_pkConstantTable);
}

void NiD3DHLSLProgramData::SetText(char*& pcStored, const char* pcText) {
    if (pcText == pcStored) return;
    // Copied before the old text is freed: pcText may point into it.
    char* pcCopy = (pcText && *pcText) ? NiStrDup(pcText) : nullptr;
    NiFree(pcStored);
    pcStored = pcCopy;
}

void NiD3DHLSLVertexShader::SetConstantTable(d3d9::ID3DXConstantTable* pkTable) {
    d3d9::ReplaceReference(m_kHLSL.m_pkConstantTable, pkTable);
}

bool NiD3DHLSLVertexShader::SetShaderConstant(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData,
                                              std::uint32_t uiRegisterCount) {
    return d3d_hlsl_upload::SetConstant(
        *this, m_kHLSL.m_pkConstantTable, false,
        "NiD3DHLSLVertexShader::SetShaderConstant - %s - variable %s not found\n", pkEntry, pvData,
        uiRegisterCount);
}

bool NiD3DHLSLVertexShader::SetShaderConstantArray(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData,
                                                   std::uint32_t uiEntries, std::uint32_t uiRegistersPerEntry,
                                                   const std::uint16_t* pusReorder) {
    return d3d_hlsl_upload::SetConstantArray(
        *this, m_kHLSL.m_pkConstantTable, false,
        "NiD3DHLSLVertexShader::SetShaderConstantArray - %s - variable %s not found\n", pkEntry, pvData,
        uiEntries, uiRegistersPerEntry, pusReorder);
}

void NiD3DHLSLPixelShader::SetConstantTable(d3d9::ID3DXConstantTable* pkTable) {
    d3d9::ReplaceReference(m_kHLSL.m_pkConstantTable, pkTable);
}

bool NiD3DHLSLPixelShader::SetShaderConstant(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData,
                                             std::uint32_t uiRegisterCount) {
    return d3d_hlsl_upload::SetConstant(
        *this, m_kHLSL.m_pkConstantTable, true,
        "NiD3DHLSLPixelShader::SetShaderConstant - %s - variable %s not found\n", pkEntry, pvData,
        uiRegisterCount);
}

bool NiD3DHLSLPixelShader::SetShaderConstantArray(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData,
                                                  std::uint32_t uiEntries, std::uint32_t uiRegistersPerEntry,
                                                  const std::uint16_t* pusReorder) {
    return d3d_hlsl_upload::SetConstantArray(
        *this, m_kHLSL.m_pkConstantTable, true,
        "NiD3DHLSLPixelShader::SetShaderConstantArray - %s - variable %s not found\n", pkEntry, pvData,
        uiEntries, uiRegistersPerEntry, pusReorder);
}

std::uint32_t NiD3DHLSLProgramData::GetVariableCount() const {
    d3d9::D3DXCONSTANTTABLE_DESC kDesc;
    if (!m_pkConstantTable || d3d9::FAILED(m_pkConstantTable->GetDesc(&kDesc))) return 0;
    return kDesc.Constants;
}

const char* NiD3DHLSLProgramData::GetVariableName(std::uint32_t uiIndex) const {
    return m_pkConstantTable ? m_pkConstantTable->GetConstant(nullptr, uiIndex) : nullptr;
}
