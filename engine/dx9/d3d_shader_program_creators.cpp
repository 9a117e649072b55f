#include "engine/dx9/d3d_shader_program_creators.h"

#include "engine/dx9/d3d_hlsl_shader_program.h"
#include "engine/dx9/d3d_shader_program.h"
#include "engine/dx9/d3d_shader_program_factory.h"
#include "engine/main/shader_factory.h"
#include "engine/system/file_stream.h"
#include "engine/system/path.h"
#include "engine/system/raw_alloc.h"
#include "platform/d3d9/device.h"
#include "platform/d3d9/shader_code.h"
#include "platform/d3d9/shader_compiler.h"
#include "platform/d3d9/shader_objects.h"

#include <cstring>

d3d9::IDirect3DDevice9* NiD3DShaderProgramCreator::ms_pkD3DDevice = nullptr;
void* NiD3DShaderProgramCreator::ms_pvRenderer = nullptr;
NiD3DHLSLProgramCreator* NiD3DHLSLProgramCreator::ms_pkCreator = nullptr;
NiD3DAssemblyProgramCreator* NiD3DAssemblyProgramCreator::ms_pkCreator = nullptr;
NiD3DCompiledProgramCreator* NiD3DCompiledProgramCreator::ms_pkCreator = nullptr;

namespace d3d_program_creators {
constexpr std::uint32_t ERROR_CODE = 1;

// A heap copy (NiMalloc) of the bytes.
void* CopyCode(const void* pvData, std::uint32_t uiSize) {
    void* pvCode = NiMalloc(uiSize);
    if (pvCode && uiSize) std::memcpy(pvCode, pvData, uiSize);
    return pvCode;
}

void ReleaseBuffer(d3d9::ID3DXBuffer*& pkBuffer) {
    if (pkBuffer) pkBuffer->Release();
    pkBuffer = nullptr;
}

// The error buffer's text (bounded by its size).
std::string ErrorText(d3d9::ID3DXBuffer* pkErrors) {
    const char* pcText = static_cast<const char*>(pkErrors->GetBufferPointer());
    const std::size_t stSize = pkErrors->GetBufferSize();
    const void* pvZero = std::memchr(pcText, 0, stSize);
    return std::string(pcText, pvZero ? static_cast<const char*>(pvZero) : pcText + stSize);
}

// Code that reads as shader code of the stage: version and end token, no
// damaged comment block.
bool IsShaderCode(const void* pvCode, std::uint32_t uiSize) {
    d3d9::ShaderCode kCode;
    return d3d9::ReadShaderCode(pvCode, uiSize, kCode);
}
}  // namespace d3d_program_creators

// ---- base ----

bool NiD3DShaderProgramCreator::ResolveFile(const char* pcFileName, char* pcPath, std::uint32_t uiPathSize,
                                            bool bRecoverable) {
    if (!pcFileName || !*pcFileName) {
        NiShaderFactory::ReportError(d3d_program_creators::ERROR_CODE, bRecoverable,
                                     "Invalid shader file name\n");
        return false;
    }
    if (!NiD3DShaderProgramFactory::ResolveProgramFileName(pcFileName, pcPath, uiPathSize)) {
        NiShaderFactory::ReportError(d3d_program_creators::ERROR_CODE, bRecoverable,
                                     "Failed to find shader program file %s\n", pcFileName);
        return false;
    }
    return true;
}

NiD3DVertexShader* NiD3DShaderProgramCreator::NewVertexShader() { return new NiD3DVertexShader; }
NiD3DPixelShader* NiD3DShaderProgramCreator::NewPixelShader() { return new NiD3DPixelShader; }

NiD3DVertexShader* NiD3DShaderProgramCreator::FinishVertexShader(
    NiD3DVertexShader* pkShader, void* pvCode, std::uint32_t uiSize, const char* pcName,
    const char* pcFileName, std::uint32_t uiAuxiliary, std::uint32_t uiValue, bool bSoftwareProcessing,
    bool bRecoverable) {
    d3d9::IDirect3DVertexShader9* pkD3DShader = nullptr;
    const d3d9::HRESULT hr = ms_pkD3DDevice
                                 ? ms_pkD3DDevice->CreateVertexShader(static_cast<const d3d9::DWORD*>(pvCode),
                                                                      &pkD3DShader, uiSize / 4)
                                 : d3d9::D3DERR_INVALIDCALL;
    if (d3d9::FAILED(hr)) {
        NiShaderFactory::ReportError(d3d_program_creators::ERROR_CODE, false,
                                     "Failed to create vertex shader\nError 0x%08x\n",
                                     static_cast<unsigned>(hr));
        NiShaderFactory::ReportError(d3d_program_creators::ERROR_CODE, bRecoverable,
                                     "Failed CreateVertexShader call on %s\n", pcName ? pcName : "");
        NiFree(pvCode);
        delete pkShader;
        return nullptr;
    }
    pkShader->SetName(pcName);
    pkShader->SetProgramFileName(pcFileName);
    pkShader->SetCode(uiSize, pvCode);
    NiFree(pvCode);
    pkShader->SetVertexShader(pkD3DShader);
    pkD3DShader->Release();
    pkShader->SetAuxiliary(uiAuxiliary);
    pkShader->SetValue(uiValue);
    pkShader->SetSoftwareVertexProcessing(bSoftwareProcessing);
    return pkShader;
}

NiD3DPixelShader* NiD3DShaderProgramCreator::FinishPixelShader(NiD3DPixelShader* pkShader, void* pvCode,
                                                               std::uint32_t uiSize, const char* pcName,
                                                               const char* pcFileName, bool bRecoverable) {
    d3d9::IDirect3DPixelShader9* pkD3DShader = nullptr;
    const d3d9::HRESULT hr = ms_pkD3DDevice
                                 ? ms_pkD3DDevice->CreatePixelShader(static_cast<const d3d9::DWORD*>(pvCode),
                                                                     &pkD3DShader, uiSize / 4)
                                 : d3d9::D3DERR_INVALIDCALL;
    if (d3d9::FAILED(hr)) {
        NiShaderFactory::ReportError(d3d_program_creators::ERROR_CODE, false,
                                     "Failed to create pixel shader\nError 0x%08x\n",
                                     static_cast<unsigned>(hr));
        NiShaderFactory::ReportError(d3d_program_creators::ERROR_CODE, bRecoverable,
                                     "Failed CreatePixelShader call on %s\n", pcName ? pcName : "");
        NiFree(pvCode);
        delete pkShader;
        return nullptr;
    }
    pkShader->SetName(pcName);
    pkShader->SetProgramFileName(pcFileName);
    pkShader->SetCode(uiSize, pvCode);
    NiFree(pvCode);
    pkShader->SetPixelShader(pkD3DShader);
    pkD3DShader->Release();
    return pkShader;
}

NiD3DVertexShader* NiD3DShaderProgramCreator::CreateVertexShaderFromFile(
    const char* pcFileName, const char* pcName, const char* pcEntryPoint, const char* pcTarget,
    std::uint32_t uiAuxiliary, std::uint32_t uiValue, bool bSoftwareProcessing, bool bRecoverable) {
    void* pvCode = nullptr;
    std::uint32_t uiSize = 0;
    d3d9::ID3DXConstantTable* pkTable = nullptr;
    if (!LoadCode(true, pcFileName, nullptr, 0, false, pcEntryPoint, pcTarget, pvCode, uiSize, pkTable,
                  bRecoverable)) {
        return nullptr;
    }
    NiD3DVertexShader* pkShader = FinishVertexShader(NewVertexShader(), pvCode, uiSize, pcName, pcFileName,
                                                     uiAuxiliary, uiValue, bSoftwareProcessing, bRecoverable);
    if (pkShader) FillHLSL(pkShader, pcEntryPoint, pcTarget, pkTable);
    if (pkTable) pkTable->Release();
    return pkShader;
}

NiD3DVertexShader* NiD3DShaderProgramCreator::CreateVertexShaderFromMemory(
    const void* pvData, std::uint32_t uiLength, const char* pcName, const char* pcEntryPoint,
    const char* pcTarget, std::uint32_t uiAuxiliary, std::uint32_t uiValue, bool bSoftwareProcessing,
    bool bRecoverable) {
    void* pvCode = nullptr;
    std::uint32_t uiSize = 0;
    d3d9::ID3DXConstantTable* pkTable = nullptr;
    if (!LoadCode(false, nullptr, pvData, uiLength, false, pcEntryPoint, pcTarget, pvCode, uiSize, pkTable,
                  bRecoverable)) {
        return nullptr;
    }
    NiD3DVertexShader* pkShader = FinishVertexShader(NewVertexShader(), pvCode, uiSize, pcName, nullptr,
                                                     uiAuxiliary, uiValue, bSoftwareProcessing, bRecoverable);
    if (pkShader) FillHLSL(pkShader, pcEntryPoint, pcTarget, pkTable);
    if (pkTable) pkTable->Release();
    return pkShader;
}

NiD3DPixelShader* NiD3DShaderProgramCreator::CreatePixelShaderFromFile(const char* pcFileName,
                                                                       const char* pcName,
                                                                       const char* pcEntryPoint,
                                                                       const char* pcTarget,
                                                                       bool bRecoverable) {
    void* pvCode = nullptr;
    std::uint32_t uiSize = 0;
    d3d9::ID3DXConstantTable* pkTable = nullptr;
    if (!LoadCode(true, pcFileName, nullptr, 0, true, pcEntryPoint, pcTarget, pvCode, uiSize, pkTable,
                  bRecoverable)) {
        return nullptr;
    }
    NiD3DPixelShader* pkShader =
        FinishPixelShader(NewPixelShader(), pvCode, uiSize, pcName, pcFileName, bRecoverable);
    if (pkShader) FillHLSL(pkShader, pcEntryPoint, pcTarget, pkTable);
    if (pkTable) pkTable->Release();
    return pkShader;
}

NiD3DPixelShader* NiD3DShaderProgramCreator::CreatePixelShaderFromMemory(
    const void* pvData, std::uint32_t uiLength, const char* pcName, const char* pcEntryPoint,
    const char* pcTarget, bool bRecoverable) {
    void* pvCode = nullptr;
    std::uint32_t uiSize = 0;
    d3d9::ID3DXConstantTable* pkTable = nullptr;
    if (!LoadCode(false, nullptr, pvData, uiLength, true, pcEntryPoint, pcTarget, pvCode, uiSize, pkTable,
                  bRecoverable)) {
        return nullptr;
    }
    NiD3DPixelShader* pkShader =
        FinishPixelShader(NewPixelShader(), pvCode, uiSize, pcName, nullptr, bRecoverable);
    if (pkShader) FillHLSL(pkShader, pcEntryPoint, pcTarget, pkTable);
    if (pkTable) pkTable->Release();
    return pkShader;
}

bool NiD3DShaderProgramCreator::RecreateVertexShader(NiD3DVertexShader* pkShader) {
    if (!pkShader || !pkShader->GetCode() || !ms_pkD3DDevice) return false;
    d3d9::IDirect3DVertexShader9* pkD3DShader = nullptr;
    const d3d9::HRESULT hr = ms_pkD3DDevice->CreateVertexShader(
        static_cast<const d3d9::DWORD*>(pkShader->GetCode()), &pkD3DShader, pkShader->GetCodeSize() / 4);
    if (d3d9::FAILED(hr)) {
        NiShaderFactory::ReportError(d3d_program_creators::ERROR_CODE, false,
                                     "Failed to create vertex shader\nError 0x%08x\n",
                                     static_cast<unsigned>(hr));
        NiShaderFactory::ReportError(d3d_program_creators::ERROR_CODE, false,
                                     "Failed CreateVertexShader call on %s\n",
                                     pkShader->GetName() ? pkShader->GetName() : "");
        return false;
    }
    pkShader->SetVertexShader(pkD3DShader);
    pkD3DShader->Release();
    return true;
}

bool NiD3DShaderProgramCreator::RecreatePixelShader(NiD3DPixelShader* pkShader) {
    if (!pkShader || !pkShader->GetCode() || !ms_pkD3DDevice) return false;
    d3d9::IDirect3DPixelShader9* pkD3DShader = nullptr;
    const d3d9::HRESULT hr = ms_pkD3DDevice->CreatePixelShader(
        static_cast<const d3d9::DWORD*>(pkShader->GetCode()), &pkD3DShader, pkShader->GetCodeSize() / 4);
    if (d3d9::FAILED(hr)) {
        NiShaderFactory::ReportError(d3d_program_creators::ERROR_CODE, false,
                                     "Failed to create pixel shader\nError 0x%08x\n",
                                     static_cast<unsigned>(hr));
        NiShaderFactory::ReportError(d3d_program_creators::ERROR_CODE, false,
                                     "Failed CreatePixelShader call on %s\n",
                                     pkShader->GetName() ? pkShader->GetName() : "");
        return false;
    }
    pkShader->SetPixelShader(pkD3DShader);
    pkD3DShader->Release();
    return true;
}

// ---- HLSL ----

NiD3DVertexShader* NiD3DHLSLProgramCreator::NewVertexShader() { return new NiD3DHLSLVertexShader; }
NiD3DPixelShader* NiD3DHLSLProgramCreator::NewPixelShader() { return new NiD3DHLSLPixelShader; }

namespace d3d_program_creators {
const char* DefaultTarget(const char* pcTarget, bool bPixel) {
    if (pcTarget) return pcTarget;
    d3d9::IDirect3DDevice9* pkDevice = NiD3DShaderProgramCreator::GetD3DDevice();
    return bPixel ? d3d9::D3DXGetPixelShaderProfile(pkDevice) : d3d9::D3DXGetVertexShaderProfile(pkDevice);
}
}  // namespace d3d_program_creators

void NiD3DHLSLProgramCreator::FillHLSL(NiD3DShaderProgram* pkProgram, const char* pcEntryPoint,
                                       const char* pcTarget, d3d9::ID3DXConstantTable* pkTable) {
    const bool bPixel = pkProgram->GetProgramType() == NiGPUProgram::PROGRAM_PIXEL;
    const char* pcEntry = pcEntryPoint ? pcEntryPoint : "main";
    const char* pcProfile = d3d_program_creators::DefaultTarget(pcTarget, bPixel);
    if (bPixel) {
        auto* pkShader = static_cast<NiD3DHLSLPixelShader*>(pkProgram);
        pkShader->SetEntryPoint(pcEntry);
        pkShader->SetShaderTarget(pcProfile);
        pkShader->SetConstantTable(pkTable);
    } else {
        auto* pkShader = static_cast<NiD3DHLSLVertexShader*>(pkProgram);
        pkShader->SetEntryPoint(pcEntry);
        pkShader->SetShaderTarget(pcProfile);
        pkShader->SetConstantTable(pkTable);
    }
}

bool NiD3DHLSLProgramCreator::CompileFromFile(const char* pcFileName, const char* pcEntryPoint,
                                              const char* pcTarget, bool bPixel, void*& pvCode,
                                              std::uint32_t& uiSize, d3d9::ID3DXConstantTable*& pkTable,
                                              bool bRecoverable) {
    pvCode = nullptr;
    uiSize = 0;
    pkTable = nullptr;
    char acPath[NI_MAX_PATH];
    if (!ResolveFile(pcFileName, acPath, sizeof(acPath), bRecoverable)) return false;
    const char* pcEntry = pcEntryPoint ? pcEntryPoint : "main";
    d3d9::ID3DXBuffer* pkCode = nullptr;
    d3d9::ID3DXBuffer* pkErrors = nullptr;
    char acNative[NI_MAX_PATH];
    NiPathToNative(acPath, acNative, sizeof(acNative));
    const d3d9::HRESULT hr = d3d9::D3DXCompileShaderFromFileA(
        acNative, nullptr, nullptr, pcEntry, d3d_program_creators::DefaultTarget(pcTarget, bPixel), m_uiFlags,
        &pkCode, &pkErrors, &pkTable);
    if (d3d9::FAILED(hr) || !pkCode) {
        if (pkErrors) {
            NiShaderFactory::ReportError(d3d_program_creators::ERROR_CODE, bRecoverable,
                                         "Failed to compile shader %s in file %s\nError: %s\n", pcEntry,
                                         pcFileName, d3d_program_creators::ErrorText(pkErrors).c_str());
        } else {
            NiShaderFactory::ReportError(d3d_program_creators::ERROR_CODE, bRecoverable,
                                         "Failed to compile shader %s in file %s\nError: NONE REPORTED\n",
                                         pcEntry, pcFileName);
        }
        d3d_program_creators::ReleaseBuffer(pkCode);
        d3d_program_creators::ReleaseBuffer(pkErrors);
        if (pkTable) pkTable->Release();
        pkTable = nullptr;
        return false;
    }
    uiSize = pkCode->GetBufferSize();
    pvCode = d3d_program_creators::CopyCode(pkCode->GetBufferPointer(), uiSize);
    d3d_program_creators::ReleaseBuffer(pkCode);
    d3d_program_creators::ReleaseBuffer(pkErrors);
    return true;
}

bool NiD3DHLSLProgramCreator::CompileFromMemory(const char* pcText, std::uint32_t uiLength,
                                                const char* pcEntryPoint, const char* pcTarget, bool bPixel,
                                                void*& pvCode, std::uint32_t& uiSize,
                                                d3d9::ID3DXConstantTable*& pkTable, bool bRecoverable) {
    pvCode = nullptr;
    uiSize = 0;
    pkTable = nullptr;
    if (!pcText || uiLength == 0) {
        NiShaderFactory::ReportError(d3d_program_creators::ERROR_CODE, bRecoverable,
                                     "Invalid shader buffer\n");
        return false;
    }
    const char* pcEntry = pcEntryPoint ? pcEntryPoint : "main";
    d3d9::ID3DXBuffer* pkCode = nullptr;
    d3d9::ID3DXBuffer* pkErrors = nullptr;
    const d3d9::HRESULT hr = d3d9::D3DXCompileShader(pcText, uiLength, nullptr, nullptr, pcEntry,
                                                     d3d_program_creators::DefaultTarget(pcTarget, bPixel),
                                                     m_uiFlags, &pkCode, &pkErrors, &pkTable);
    if (d3d9::FAILED(hr) || !pkCode) {
        // The original text of these reports says "assemble" for HLSL too.
        if (pkErrors) {
            NiShaderFactory::ReportError(d3d_program_creators::ERROR_CODE, bRecoverable,
                                         "Failed to assemble shader %s from memory\nError: %s\n", pcEntry,
                                         d3d_program_creators::ErrorText(pkErrors).c_str());
        } else {
            NiShaderFactory::ReportError(d3d_program_creators::ERROR_CODE, bRecoverable,
                                         "Failed to assemble shader %s from memory\nError: NONE REPORTED\n",
                                         pcEntry);
        }
        d3d_program_creators::ReleaseBuffer(pkCode);
        d3d_program_creators::ReleaseBuffer(pkErrors);
        if (pkTable) pkTable->Release();
        pkTable = nullptr;
        return false;
    }
    uiSize = pkCode->GetBufferSize();
    pvCode = d3d_program_creators::CopyCode(pkCode->GetBufferPointer(), uiSize);
    d3d_program_creators::ReleaseBuffer(pkCode);
    d3d_program_creators::ReleaseBuffer(pkErrors);
    return true;
}

bool NiD3DHLSLProgramCreator::LoadCode(bool bFromFile, const char* pcFileName, const void* pvData,
                                       std::uint32_t uiLength, bool bPixel, const char* pcEntryPoint,
                                       const char* pcTarget, void*& pvCode, std::uint32_t& uiSize,
                                       d3d9::ID3DXConstantTable*& pkTable, bool bRecoverable) {
    if (bFromFile) {
        return CompileFromFile(pcFileName, pcEntryPoint, pcTarget, bPixel, pvCode, uiSize, pkTable,
                               bRecoverable);
    }
    return CompileFromMemory(static_cast<const char*>(pvData), uiLength, pcEntryPoint, pcTarget, bPixel,
                             pvCode, uiSize, pkTable, bRecoverable);
}

NiD3DVertexShader* NiD3DHLSLProgramCreator::CreateVertexShaderFromBuffer(
    d3d9::ID3DXBuffer* pkCode, std::uint32_t uiSize, const char* pcName, const char* pcEntryPoint,
    const char* pcTarget, std::uint32_t uiAuxiliary, std::uint32_t uiValue, bool bSoftwareProcessing,
    bool bRecoverable) {
    if (!pkCode) return nullptr;
    d3d9::ID3DXConstantTable* pkTable = nullptr;
    if (d3d9::FAILED(
            d3d9::D3DXGetShaderConstantTable(static_cast<const d3d9::DWORD*>(pkCode->GetBufferPointer()),
                                             &pkTable, pkCode->GetBufferSize()))) {
        return nullptr;
    }
    const std::uint32_t uiCopy = pkCode->GetBufferSize();
    (void)uiSize;  // the buffer's own size is what is copied
    NiD3DVertexShader* pkShader = FinishVertexShader(
        NewVertexShader(), d3d_program_creators::CopyCode(pkCode->GetBufferPointer(), uiCopy), uiCopy, pcName,
        nullptr, uiAuxiliary, uiValue, bSoftwareProcessing, bRecoverable);
    if (pkShader) FillHLSL(pkShader, pcEntryPoint, pcTarget, pkTable);
    pkTable->Release();
    return pkShader;
}

NiD3DPixelShader* NiD3DHLSLProgramCreator::CreatePixelShaderFromBuffer(
    d3d9::ID3DXBuffer* pkCode, std::uint32_t uiSize, const char* pcName, const char* pcEntryPoint,
    const char* pcTarget, bool bRecoverable) {
    if (!pkCode) return nullptr;
    d3d9::ID3DXConstantTable* pkTable = nullptr;
    if (d3d9::FAILED(
            d3d9::D3DXGetShaderConstantTable(static_cast<const d3d9::DWORD*>(pkCode->GetBufferPointer()),
                                             &pkTable, pkCode->GetBufferSize()))) {
        return nullptr;
    }
    const std::uint32_t uiCopy = pkCode->GetBufferSize();
    (void)uiSize;
    NiD3DPixelShader* pkShader = FinishPixelShader(
        NewPixelShader(), d3d_program_creators::CopyCode(pkCode->GetBufferPointer(), uiCopy), uiCopy, pcName,
        nullptr, bRecoverable);
    if (pkShader) FillHLSL(pkShader, pcEntryPoint, pcTarget, pkTable);
    pkTable->Release();
    return pkShader;
}

bool NiD3DHLSLProgramCreator::RecreateVertexShader(NiD3DVertexShader* pkShader) {
    if (!NiD3DShaderProgramCreator::RecreateVertexShader(pkShader)) return false;
    d3d9::ID3DXConstantTable* pkTable = nullptr;
    if (d3d9::SUCCEEDED(d3d9::D3DXGetShaderConstantTable(static_cast<const d3d9::DWORD*>(pkShader->GetCode()),
                                                         &pkTable, pkShader->GetCodeSize())) &&
        pkShader->GetRTTI()->IsKindOf(&NiD3DHLSLVertexShader::ms_RTTI)) {
        static_cast<NiD3DHLSLVertexShader*>(pkShader)->SetConstantTable(pkTable);
    }
    if (pkTable) pkTable->Release();
    return true;
}

bool NiD3DHLSLProgramCreator::RecreatePixelShader(NiD3DPixelShader* pkShader) {
    if (!NiD3DShaderProgramCreator::RecreatePixelShader(pkShader)) return false;
    d3d9::ID3DXConstantTable* pkTable = nullptr;
    if (d3d9::SUCCEEDED(d3d9::D3DXGetShaderConstantTable(static_cast<const d3d9::DWORD*>(pkShader->GetCode()),
                                                         &pkTable, pkShader->GetCodeSize())) &&
        pkShader->GetRTTI()->IsKindOf(&NiD3DHLSLPixelShader::ms_RTTI)) {
        static_cast<NiD3DHLSLPixelShader*>(pkShader)->SetConstantTable(pkTable);
    }
    if (pkTable) pkTable->Release();
    return true;
}

// ---- assembly ----

NiD3DAssemblyProgramCreator::~NiD3DAssemblyProgramCreator() { NiFree(m_pvExtra1); }

namespace d3d_program_creators {
// The assembler's result as a heap copy; reports with the given texts.
bool TakeAssembled(d3d9::HRESULT hr, d3d9::ID3DXBuffer*& pkCode, d3d9::ID3DXBuffer*& pkErrors, void*& pvCode,
                   std::uint32_t& uiSize, bool bRecoverable, const char* pcName) {
    if (d3d9::FAILED(hr) || !pkCode) {
        if (pcName) {
            if (pkErrors) {
                NiShaderFactory::ReportError(ERROR_CODE, bRecoverable,
                                             "Failed to assemble shader %s\nError: %s\n", pcName,
                                             ErrorText(pkErrors).c_str());
            } else {
                NiShaderFactory::ReportError(ERROR_CODE, bRecoverable,
                                             "Failed to assemble shader %s\nError: NONE REPORTED\n", pcName);
            }
        } else if (pkErrors) {
            NiShaderFactory::ReportError(ERROR_CODE, bRecoverable,
                                         "Failed to assemble shader from memory\nError: %s\n",
                                         ErrorText(pkErrors).c_str());
        } else {
            NiShaderFactory::ReportError(ERROR_CODE, bRecoverable,
                                         "Failed to assemble shader from memory\nError: NONE REPORTED\n");
        }
        ReleaseBuffer(pkCode);
        ReleaseBuffer(pkErrors);
        return false;
    }
    uiSize = pkCode->GetBufferSize();
    pvCode = CopyCode(pkCode->GetBufferPointer(), uiSize);
    ReleaseBuffer(pkCode);
    ReleaseBuffer(pkErrors);
    return true;
}
}  // namespace d3d_program_creators

bool NiD3DAssemblyProgramCreator::AssembleFromFile(const char* pcFileName, void*& pvCode,
                                                   std::uint32_t& uiSize, std::uint32_t& uiExtra1,
                                                   std::uint32_t& uiExtra2, bool bRecoverable) {
    pvCode = nullptr;
    uiSize = uiExtra1 = uiExtra2 = 0;
    char acPath[NI_MAX_PATH];
    if (!ResolveFile(pcFileName, acPath, sizeof(acPath), bRecoverable)) return false;
    char acNative[NI_MAX_PATH];
    NiPathToNative(acPath, acNative, sizeof(acNative));
    d3d9::ID3DXBuffer* pkCode = nullptr;
    d3d9::ID3DXBuffer* pkErrors = nullptr;
    const d3d9::HRESULT hr =
        d3d9::D3DXAssembleShaderFromFileA(acNative, nullptr, nullptr, m_uiFlags & 3, &pkCode, &pkErrors);
    return d3d_program_creators::TakeAssembled(hr, pkCode, pkErrors, pvCode, uiSize, bRecoverable,
                                               pcFileName);
}

bool NiD3DAssemblyProgramCreator::AssembleFromMemory(const char* pcText, std::uint32_t uiLength,
                                                     void*& pvCode, std::uint32_t& uiSize,
                                                     std::uint32_t& uiExtra1, std::uint32_t& uiExtra2,
                                                     bool bRecoverable) {
    pvCode = nullptr;
    uiSize = uiExtra1 = uiExtra2 = 0;
    if (!pcText || uiLength == 0) {
        NiShaderFactory::ReportError(d3d_program_creators::ERROR_CODE, bRecoverable,
                                     "Invalid shader buffer\n");
        return false;
    }
    d3d9::ID3DXBuffer* pkCode = nullptr;
    d3d9::ID3DXBuffer* pkErrors = nullptr;
    const d3d9::HRESULT hr =
        d3d9::D3DXAssembleShader(pcText, uiLength, nullptr, nullptr, m_uiFlags & 3, &pkCode, &pkErrors);
    return d3d_program_creators::TakeAssembled(hr, pkCode, pkErrors, pvCode, uiSize, bRecoverable, nullptr);
}

bool NiD3DAssemblyProgramCreator::LoadCode(bool bFromFile, const char* pcFileName, const void* pvData,
                                           std::uint32_t uiLength, bool, const char*, const char*,
                                           void*& pvCode, std::uint32_t& uiSize,
                                           d3d9::ID3DXConstantTable*& pkTable, bool bRecoverable) {
    pkTable = nullptr;
    std::uint32_t uiExtra1 = 0;
    std::uint32_t uiExtra2 = 0;
    if (bFromFile) {
        return AssembleFromFile(pcFileName, pvCode, uiSize, uiExtra1, uiExtra2, bRecoverable);
    }
    return AssembleFromMemory(static_cast<const char*>(pvData), uiLength, pvCode, uiSize, uiExtra1, uiExtra2,
                              bRecoverable);
}

// ---- compiled code ----

NiD3DCompiledProgramCreator::~NiD3DCompiledProgramCreator() { NiFree(m_pvExtra1); }

bool NiD3DCompiledProgramCreator::LoadFromFile(const char* pcFileName, void*& pvCode, std::uint32_t& uiSize,
                                               std::uint32_t& uiExtra1, std::uint32_t& uiExtra2,
                                               bool bRecoverable) {
    pvCode = nullptr;
    uiSize = uiExtra1 = uiExtra2 = 0;
    char acPath[NI_MAX_PATH];
    if (!ResolveFile(pcFileName, acPath, sizeof(acPath), bRecoverable)) return false;
    NiBinaryStream* pkFile = NiFileStream::Open(acPath, NiFileStream::READ_ONLY);
    if (!pkFile || !pkFile->IsUsable()) {
        delete pkFile;
        NiShaderFactory::ReportError(d3d_program_creators::ERROR_CODE, bRecoverable,
                                     "Invalid shader file %s\n", acPath);
        return false;
    }
    // Just opened: what is left to read is the whole file.
    const std::uint64_t uiLeft = pkFile->GetRemainingBytes();
    if (uiLeft > 0x7FFFFFF0u) {
        delete pkFile;
        return false;
    }
    const auto uiFileSize = static_cast<std::uint32_t>(uiLeft);
    auto* pucBlock = static_cast<std::uint8_t*>(NiMalloc(static_cast<std::size_t>(uiFileSize) + 4));
    if (!pucBlock) {
        delete pkFile;
        return false;
    }
    std::memset(pucBlock, 0, static_cast<std::size_t>(uiFileSize) + 4);
    const std::uint32_t uiRead = pkFile->Read(pucBlock, uiFileSize);
    delete pkFile;
    if (uiRead != uiFileSize) {
        NiFree(pucBlock);  // a short read fails without a report
        return false;
    }
    if (!d3d_program_creators::IsShaderCode(pucBlock, uiFileSize)) {
        NiFree(pucBlock);
        NiShaderFactory::ReportError(d3d_program_creators::ERROR_CODE, bRecoverable,
                                     "Invalid shader file %s\n", acPath);
        return false;
    }
    pvCode = pucBlock;
    uiSize = uiFileSize;
    return true;
}

bool NiD3DCompiledProgramCreator::LoadFromMemory(const void* pvData, std::uint32_t uiLength, void*& pvCode,
                                                 std::uint32_t& uiSize, std::uint32_t& uiExtra1,
                                                 std::uint32_t& uiExtra2, bool bRecoverable) {
    pvCode = nullptr;
    uiSize = uiExtra1 = uiExtra2 = 0;
    if (!pvData || uiLength == 0 || !d3d_program_creators::IsShaderCode(pvData, uiLength)) {
        NiShaderFactory::ReportError(d3d_program_creators::ERROR_CODE, bRecoverable,
                                     "Invalid shader buffer\n");
        return false;
    }
    pvCode = d3d_program_creators::CopyCode(pvData, uiLength);
    uiSize = uiLength;
    return true;
}

bool NiD3DCompiledProgramCreator::LoadCode(bool bFromFile, const char* pcFileName, const void* pvData,
                                           std::uint32_t uiLength, bool, const char*, const char*,
                                           void*& pvCode, std::uint32_t& uiSize,
                                           d3d9::ID3DXConstantTable*& pkTable, bool bRecoverable) {
    pkTable = nullptr;
    std::uint32_t uiExtra1 = 0;
    std::uint32_t uiExtra2 = 0;
    if (bFromFile) {
        return LoadFromFile(pcFileName, pvCode, uiSize, uiExtra1, uiExtra2, bRecoverable);
    }
    return LoadFromMemory(pvData, uiLength, pvCode, uiSize, uiExtra1, uiExtra2, bRecoverable);
}
