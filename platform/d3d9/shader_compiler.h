// The shader compiler of this layer, in place of D3DX's: HLSL goes through
// glslang's HLSL front end (its errors are the error text, its reflection
// lists the uniforms the entry point reaches); this layer then assigns
// register sets, indices and counts as the Direct3D 9 profiles do, enforces
// each profile's limits on constant registers, samplers and interpolators,
// and writes the code (shader_code.h) with the SPIR-V kept beside it.
// Assembly text is checked for its version line and its instruction syntax
// only.
#pragma once

#include "platform/d3d9/constant_table.h"
#include "platform/d3d9/d3d9_types.h"
#include "platform/d3d9/shader_code.h"
#include "platform/d3d9/unknown.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace d3d9 {

class IDirect3DDevice9;

// A block of bytes handed out by the compiler (code or error text).
class ID3DXBuffer : public Unknown {
public:
    explicit ID3DXBuffer(std::size_t stSize) : m_kBytes(stSize) {}
    void* GetBufferPointer() { return m_kBytes.data(); }
    DWORD GetBufferSize() const { return static_cast<DWORD>(m_kBytes.size()); }

private:
    std::vector<std::uint8_t> m_kBytes;
};

struct D3DXMACRO {
    const char* Name;
    const char* Definition;
};
class ID3DXInclude;

HRESULT D3DXCreateBuffer(DWORD uiSize, ID3DXBuffer** ppkBuffer);

// The code in *ppkShader, the error text (zero-terminated) in *ppkErrors on
// failure, the constant table when asked for. Defines and include handlers
// are not supported (must be null).
HRESULT D3DXCompileShader(const char* pcSource, UINT uiLength, const D3DXMACRO* pkDefines,
                          ID3DXInclude* pkInclude, const char* pcFunctionName, const char* pcProfile,
                          DWORD uiFlags, ID3DXBuffer** ppkShader, ID3DXBuffer** ppkErrors,
                          ID3DXConstantTable** ppkConstantTable);
HRESULT D3DXCompileShaderFromFileA(const char* pcFile, const D3DXMACRO* pkDefines, ID3DXInclude* pkInclude,
                                   const char* pcFunctionName, const char* pcProfile, DWORD uiFlags,
                                   ID3DXBuffer** ppkShader, ID3DXBuffer** ppkErrors,
                                   ID3DXConstantTable** ppkConstantTable);
HRESULT D3DXAssembleShader(const char* pcSource, UINT uiLength, const D3DXMACRO* pkDefines,
                           ID3DXInclude* pkInclude, DWORD uiFlags, ID3DXBuffer** ppkShader,
                           ID3DXBuffer** ppkErrors);
HRESULT D3DXAssembleShaderFromFileA(const char* pcFile, const D3DXMACRO* pkDefines, ID3DXInclude* pkInclude,
                                    DWORD uiFlags, ID3DXBuffer** ppkShader, ID3DXBuffer** ppkErrors);

// The code is read up to its end token, at most uiMaxBytes bytes.
HRESULT D3DXGetShaderConstantTable(const DWORD* puiFunction, ID3DXConstantTable** ppkTable,
                                   std::size_t uiMaxBytes = 1u << 22);
// The version token, 0 for code that does not read.
DWORD D3DXGetShaderVersion(const DWORD* puiFunction, std::size_t uiMaxBytes = 1u << 22);
// *puiCount receives the input count; the semantics are copied when
// pkSemantics is not null (room for 16 as in Direct3D's MAXD3DDECLLENGTH).
HRESULT D3DXGetShaderInputSemantics(const DWORD* puiFunction, D3DXSEMANTIC* pkSemantics, UINT* puiCount,
                                    std::size_t uiMaxBytes = 1u << 22);
// The best profiles of the device's caps (null without a device).
const char* D3DXGetVertexShaderProfile(IDirect3DDevice9* pkDevice);
const char* D3DXGetPixelShaderProfile(IDirect3DDevice9* pkDevice);

// Test hooks: a compile or assembly whose entry point or source name (the
// file name, or the name of a leading #line directive) equals the name fails
// with a compiler error (null: none); the flags of the last assembly.
void SetShaderFailureName(const char* pcName);
DWORD GetLastAssembleFlags();

// The compiler behind D3DXCompileShader, on a text without the COM shell:
// the code, or false with the error text.
bool CompileHLSL(const std::string& kSource, const char* pcSourceName, const char* pcEntryPoint,
                 const char* pcProfile, ShaderCode& kCode, std::string& kErrors);

}  // namespace d3d9
