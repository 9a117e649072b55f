// The compiled code of this layer's shaders: the version token (0xFFFE0200
// for vs_2_0, 0xFFFF.... for pixel shaders), comment blocks and the end token
// 0x0000FFFF. The first comment block ("ZCTB") lists the constants (register
// set, index, count, name) and the input semantics; further blocks ("ZSPV")
// carry the SPIR-V of an HLSL program for the drawing backend. A comment
// token is 0xFFFE with its length in DWORDs in bits 16-30.
#pragma once

#include "platform/d3d9/constant_table.h"
#include "platform/d3d9/d3d9_types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace d3d9 {

constexpr DWORD D3DSIO_COMMENT = 0x0000FFFE;
constexpr DWORD D3DSIO_END_TOKEN = 0x0000FFFF;

// Vertex-declaration usage codes.
enum D3DDECLUSAGE : std::uint32_t {
    D3DDECLUSAGE_POSITION = 0,
    D3DDECLUSAGE_BLENDWEIGHT = 1,
    D3DDECLUSAGE_BLENDINDICES = 2,
    D3DDECLUSAGE_NORMAL = 3,
    D3DDECLUSAGE_PSIZE = 4,
    D3DDECLUSAGE_TEXCOORD = 5,
    D3DDECLUSAGE_TANGENT = 6,
    D3DDECLUSAGE_BINORMAL = 7,
    D3DDECLUSAGE_TESSFACTOR = 8,
    D3DDECLUSAGE_POSITIONT = 9,
    D3DDECLUSAGE_COLOR = 10,
    D3DDECLUSAGE_FOG = 11,
    D3DDECLUSAGE_DEPTH = 12,
    D3DDECLUSAGE_SAMPLE = 13,
};

struct D3DXSEMANTIC {
    UINT Usage = 0;
    UINT UsageIndex = 0;
};

// The contents of a compiled shader.
struct ShaderCode {
    DWORD uiVersion = 0;
    std::vector<ID3DXConstantTable::Constant> kConstants;
    std::vector<D3DXSEMANTIC> kInputs;
    std::vector<std::uint32_t> kSpirv;

    bool IsPixelShader() const { return (uiVersion >> 16) == 0xFFFF; }
};

// The tokens of the code, end token included.
std::vector<DWORD> WriteShaderCode(const ShaderCode& kCode);
// Reads code of uiBytes bytes: false (nothing kept) without a version token,
// without an end token, with a comment block past the end or a damaged
// block. uiUsedBytes receives the bytes up to and including the end token.
bool ReadShaderCode(const void* pvCode, std::size_t uiBytes, ShaderCode& kCode,
                    std::size_t* puiUsedBytes = nullptr);

// A semantic keyword with its index ("TEXCOORD1", "POSITION") as a usage;
// false for a keyword outside the usage table.
bool ParseSemantic(const std::string& kSemantic, D3DXSEMANTIC& kUsage);

}  // namespace d3d9
