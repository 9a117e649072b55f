// Shader programs of the Direct3D renderer: a named program read from a
// program file, its compiled code and the Direct3D objects made from it. The
// vertex and pixel kinds hold their Direct3D shader; the HLSL kinds add the
// entry point, the compile target and the constant table (see
// d3d_hlsl_shader_program.h).
//
// Every Direct3D object a program holds is a counted reference: setting one
// adds a reference, replacing or destroying the program releases it. A
// vertex or pixel shader the program lets go of is also dropped from the
// render state's shadow (unbound when it is the current one).
#pragma once

#include "engine/main/gpu_program.h"
#include "engine/main/ref_ptr.h"

#include <cstdint>

namespace d3d9 {
class Unknown;
class IDirect3DVertexShader9;
class IDirect3DPixelShader9;
}  // namespace d3d9

class NiD3DRenderState;
class NiD3DShaderConstantMapEntry;
class NiShaderDeclaration;

class NiD3DShaderProgram : public NiGPUProgram {
public:
    static const NiRTTI ms_RTTI;
    // The error code of a failed constant upload.
    static constexpr std::uint32_t ERROR_SHADER_CONSTANT = 2;

    explicit NiD3DShaderProgram(ProgramType eType);
    ~NiD3DShaderProgram() override;
    NiD3DShaderProgram(const NiD3DShaderProgram&) = delete;
    NiD3DShaderProgram& operator=(const NiD3DShaderProgram&) = delete;

    const NiRTTI* GetRTTI() const override { return &ms_RTTI; }

    // Null or empty clears the text; otherwise it is copied into the stored
    // buffer when that is long enough, else into a new one.
    const char* GetName() const { return m_pcName; }
    virtual void SetName(const char* pcName);
    const char* GetProgramFileName() const { return m_pcProgramFileName; }
    virtual void SetProgramFileName(const char* pcFileName);

    // The compiled code (owned copy); a null code or size 0 clears it.
    std::uint32_t GetCodeSize() const { return m_uiCodeSize; }
    const void* GetCode() const { return m_pvCode; }
    virtual bool SetCode(std::uint32_t uiSize, const void* pvCode);

    std::uint32_t GetCreationTag() const { return m_uiCreationTag; }
    void SetCreationTag(std::uint32_t uiTag) { m_uiCreationTag = uiTag; }

    // A further Direct3D object kept with the program (counted).
    d3d9::Unknown* GetD3DObject() const { return m_pkD3DObject; }
    void SetD3DObject(d3d9::Unknown* pkObject);

    // Uploads one constant (data from the entry unless pvData is given,
    // register count from the entry unless uiRegisterCount is given). The
    // base kind has no constant table and answers false.
    virtual bool SetShaderConstant(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData = nullptr,
                                   std::uint32_t uiRegisterCount = 0) {
        return false;
    }
    // Uploads uiEntries blocks of uiRegistersPerEntry registers; block i
    // comes from data block pusReorder[i] (i without a reorder array).
    virtual bool SetShaderConstantArray(NiD3DShaderConstantMapEntry* pkEntry, const void* pvData,
                                        std::uint32_t uiEntries, std::uint32_t uiRegistersPerEntry,
                                        const std::uint16_t* pusReorder = nullptr) {
        return false;
    }

    // The render state through which programs upload constants; set by the
    // renderer while it lives (not counted).
    static void SetD3DRenderState(NiD3DRenderState* pkRenderState) { ms_pkRenderState = pkRenderState; }
    static NiD3DRenderState* GetD3DRenderState() { return ms_pkRenderState; }

private:
    char* m_pcName = nullptr;
    char* m_pcProgramFileName = nullptr;
    std::uint32_t m_uiCodeSize = 0;
    void* m_pvCode = nullptr;
    std::uint32_t m_uiCreationTag = 0;
    d3d9::Unknown* m_pkD3DObject = nullptr;

    static NiD3DRenderState* ms_pkRenderState;
};

class NiD3DVertexShader : public NiD3DShaderProgram {
public:
    static const NiRTTI ms_RTTI;

    NiD3DVertexShader() : NiD3DShaderProgram(PROGRAM_VERTEX) {}
    ~NiD3DVertexShader() override;

    const NiRTTI* GetRTTI() const override { return &ms_RTTI; }

    // The engine declaration the program was made for (not counted).
    virtual NiShaderDeclaration* GetShaderDeclaration() const { return m_pkShaderDeclaration; }
    virtual void SetShaderDeclaration(NiShaderDeclaration* pkDeclaration) {
        m_pkShaderDeclaration = pkDeclaration;
    }
    // The Direct3D vertex shader (counted).
    virtual d3d9::IDirect3DVertexShader9* GetVertexShader() const { return m_pkVertexShader; }
    virtual void SetVertexShader(d3d9::IDirect3DVertexShader9* pkShader);
    // The device's vertex declaration record (not counted).
    virtual void* GetVertexDeclaration() const { return m_pvVertexDeclaration; }
    virtual void SetVertexDeclaration(void* pvDeclaration) { m_pvVertexDeclaration = pvDeclaration; }
    // Whether the program runs with software vertex processing.
    virtual bool GetSoftwareVertexProcessing() const { return m_ucSoftwareVP != 0; }
    virtual void SetSoftwareVertexProcessing(bool bSoftware) { m_ucSoftwareVP = bSoftware ? 1 : 0; }
    // Two settings the program creators store with the program.
    std::uint32_t GetAuxiliary() const { return m_uiAuxiliary; }
    void SetAuxiliary(std::uint32_t uiValue) { m_uiAuxiliary = uiValue; }
    std::uint32_t GetValue() const { return m_uiValue; }
    void SetValue(std::uint32_t uiValue) { m_uiValue = uiValue; }

private:
    NiShaderDeclaration* m_pkShaderDeclaration = nullptr;
    d3d9::IDirect3DVertexShader9* m_pkVertexShader = nullptr;
    void* m_pvVertexDeclaration = nullptr;
    std::uint32_t m_uiAuxiliary = 0;
    std::uint32_t m_uiValue = 0;
    std::uint8_t m_ucSoftwareVP = 0;
};

class NiD3DPixelShader : public NiD3DShaderProgram {
public:
    static const NiRTTI ms_RTTI;

    NiD3DPixelShader() : NiD3DShaderProgram(PROGRAM_PIXEL) {}
    ~NiD3DPixelShader() override;

    const NiRTTI* GetRTTI() const override { return &ms_RTTI; }

    // The Direct3D pixel shader (counted).
    virtual d3d9::IDirect3DPixelShader9* GetPixelShader() const { return m_pkPixelShader; }
    virtual void SetPixelShader(d3d9::IDirect3DPixelShader9* pkShader);

private:
    d3d9::IDirect3DPixelShader9* m_pkPixelShader = nullptr;
};

using NiD3DShaderProgramPtr = NiRefPtr<NiD3DShaderProgram>;
using NiD3DVertexShaderPtr = NiRefPtr<NiD3DVertexShader>;
using NiD3DPixelShaderPtr = NiRefPtr<NiD3DPixelShader>;
