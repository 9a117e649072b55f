// Fuzz target of the compiled-shader-code reader: any bytes either read or
// are refused without reading outside them; what reads writes back to code
// that reads the same.
#include "platform/d3d9/shader_code.h"
#include "platform/d3d9/shader_compiler.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pucData, std::size_t stSize) {
    // The code is handed over in its own block so that a read past the end
    // is seen.
    std::vector<std::uint8_t> kBytes(pucData, pucData + stSize);
    d3d9::ShaderCode kCode;
    std::size_t stUsed = 0;
    const bool bRead = d3d9::ReadShaderCode(kBytes.data(), kBytes.size(), kCode, &stUsed);
    const d3d9::DWORD* puiTokens = reinterpret_cast<const d3d9::DWORD*>(kBytes.data());
    d3d9::ID3DXConstantTable* pkTable = nullptr;
    const bool bTable = d3d9::SUCCEEDED(d3d9::D3DXGetShaderConstantTable(puiTokens, &pkTable, kBytes.size()));
    if (bTable != bRead) std::abort();
    if (pkTable) pkTable->Release();
    d3d9::D3DXSEMANTIC akSemantics[16];
    d3d9::UINT uiCount = 0;
    d3d9::D3DXGetShaderInputSemantics(puiTokens, akSemantics, &uiCount, kBytes.size());
    if (uiCount > 16) std::abort();
    if (bRead) {
        if (stUsed > kBytes.size()) std::abort();
        const std::vector<d3d9::DWORD> kTokens = d3d9::WriteShaderCode(kCode);
        d3d9::ShaderCode kAgain;
        if (!d3d9::ReadShaderCode(kTokens.data(), kTokens.size() * 4, kAgain) ||
            kAgain.uiVersion != kCode.uiVersion || kAgain.kConstants.size() != kCode.kConstants.size() ||
            kAgain.kInputs.size() != kCode.kInputs.size() || kAgain.kSpirv != kCode.kSpirv) {
            std::abort();
        }
    }
    return 0;
}
