// Programs compiled from HLSL: they add the entry-point and compile-target
// names and the constant table, through which constants are found by
// variable name. A constant reaches the render state's boolean registers for
// attribute type 1, its integer registers for type 3 and its float registers
// otherwise.
#pragma once

#include "engine/dx9/d3d_shader_program.h"

namespace d3d9 {
class ID3DXConstantTable;
}

// The text and table members both HLSL kinds share.
class NiD3DHLSLProgramData {
public:
    NiD3DHLSLProgramData() = default;
    ~NiD3DHLSLProgramData();
    NiD3DHLSLProgramData(const NiD3DHLSLProgramData&) = delete;
    NiD3DHLSLProgramData& operator=(const NiD3DHLSLProgramData&) = delete;

    // The stored pointer again does nothing; otherwise the stored copy is
    // freed and a non-empty text copied (null or empty leaves no text).
    static void SetText(char*& pcStored, const char* pcText);

    char* m_pcEntryPoint = nullptr;
    char* m_pcShaderTarget = nullptr;
    d3d9::ID3DXConstantTable* m_pkConstantTable = nullptr;

    // The constants of the table by index (none without a table).
    std::uint32_t GetVariableCount() const;
    const char* GetVariableName(std::uint32_t uiIndex) const;
};

class NiD3DHLSLVertexShader : public NiD3DVertexShader {
public:
    static const NiRTTI ms_RTTI;

    NiD3DHLSLVertexShader() = default;
    ~NiD3DHLSLVertexShader() override = default;

    const NiRTTI* GetRTTI() const override { return &ms_RTTI; }

    const char* GetEntryPoint() const { return m_kHLSL.m_pcEntryPoint; }
    virtual void SetEntryPoint(const char* pcEntryPoint) {
        NiD3DHLSLProgramData::SetText(m_kHLSL.m_pcEntryPoint, pcEntryPoint);
    }
    const char* GetShaderTarget() const { return m_kHLSL.m_pcShaderTarget; }
    virtual void SetShaderTarget(const char* pcTarget) {
        NiD3DHLSLProgramData::SetText(m_kHLSL.m_pcShaderTarget, pcTarget);
    }
    // Counted; setting the stored table again does nothing.
    d3d9::ID3DXConstantTable* GetConstantTable() const { return m_kHLSL.m_pkConstantTable; }
    virtual void SetConstantTable(d3d9::ID3DXConstantTable* pkTable);
    std::uint32_t GetVariableCount() const override { return m_kHLSL.GetVariableCount(); }
    const char* GetVariableName(std::uint32_t uiIndex) const override {
        return m_kHLSL.GetVariableName(uiIndex);
    }

    bool SetShaderConstant(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData = nullptr,
                           std::uint32_t uiRegisterCount = 0) override;
    bool SetShaderConstantArray(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData,
                                std::uint32_t uiEntries, std::uint32_t uiRegistersPerEntry,
                                const std::uint16_t* pusReorder = nullptr) override;

private:
    NiD3DHLSLProgramData m_kHLSL;
};

class NiD3DHLSLPixelShader : public NiD3DPixelShader {
public:
    static const NiRTTI ms_RTTI;

    NiD3DHLSLPixelShader() = default;
    ~NiD3DHLSLPixelShader() override = default;

    const NiRTTI* GetRTTI() const override { return &ms_RTTI; }

    const char* GetEntryPoint() const { return m_kHLSL.m_pcEntryPoint; }
    virtual void SetEntryPoint(const char* pcEntryPoint) {
        NiD3DHLSLProgramData::SetText(m_kHLSL.m_pcEntryPoint, pcEntryPoint);
    }
    const char* GetShaderTarget() const { return m_kHLSL.m_pcShaderTarget; }
    virtual void SetShaderTarget(const char* pcTarget) {
        NiD3DHLSLProgramData::SetText(m_kHLSL.m_pcShaderTarget, pcTarget);
    }
    d3d9::ID3DXConstantTable* GetConstantTable() const { return m_kHLSL.m_pkConstantTable; }
    virtual void SetConstantTable(d3d9::ID3DXConstantTable* pkTable);
    std::uint32_t GetVariableCount() const override { return m_kHLSL.GetVariableCount(); }
    const char* GetVariableName(std::uint32_t uiIndex) const override {
        return m_kHLSL.GetVariableName(uiIndex);
    }

    bool SetShaderConstant(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData = nullptr,
                           std::uint32_t uiRegisterCount = 0) override;
    bool SetShaderConstantArray(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData,
                                std::uint32_t uiEntries, std::uint32_t uiRegistersPerEntry,
                                const std::uint16_t* pusReorder = nullptr) override;

private:
    NiD3DHLSLProgramData m_kHLSL;
};

using NiD3DHLSLVertexShaderPtr = NiRefPtr<NiD3DHLSLVertexShader>;
using NiD3DHLSLPixelShaderPtr = NiRefPtr<NiD3DHLSLPixelShader>;
