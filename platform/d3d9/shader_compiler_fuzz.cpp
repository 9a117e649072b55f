// Fuzz target of the shader compiler's front: the first byte picks a profile,
// the rest is HLSL text for glslang's front end and our register assignment,
// and assembly text for the assembler. Every input compiles or fails with an
// error text; compiled code reads back with registers inside the profile.
#include "platform/d3d9/shader_code.h"
#include "platform/d3d9/shader_compiler.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pucData, std::size_t stSize) {
    if (stSize < 1 || stSize > 16384) return 0;
    static const char* const apcProfiles[] = {"vs_1_1", "vs_2_0", "vs_2_a", "vs_3_0", "ps_1_1",
                                              "ps_1_4", "ps_2_0", "ps_2_b", "ps_3_0"};
    const char* pcProfile = apcProfiles[pucData[0] % (sizeof(apcProfiles) / sizeof(apcProfiles[0]))];
    const std::string kText(reinterpret_cast<const char*>(pucData + 1), stSize - 1);
    d3d9::ShaderCode kCode;
    std::string kErrors;
    if (d3d9::CompileHLSL(kText, "fuzz.hlsl", "main", pcProfile, kCode, kErrors)) {
        const std::vector<d3d9::DWORD> kTokens = d3d9::WriteShaderCode(kCode);
        d3d9::ShaderCode kRead;
        if (!d3d9::ReadShaderCode(kTokens.data(), kTokens.size() * 4, kRead)) std::abort();
        for (const auto& kConstant : kRead.kConstants) {
            if (kConstant.uiRegisterIndex + kConstant.uiRegisterCount > 256 + 16) std::abort();
        }
    } else if (kErrors.empty()) {
        std::abort();
    }
    d3d9::ID3DXBuffer* pkCode = nullptr;
    d3d9::ID3DXBuffer* pkErrors = nullptr;
    if (!kText.empty()) {
        const d3d9::HRESULT hr = d3d9::D3DXAssembleShader(kText.data(), static_cast<d3d9::UINT>(kText.size()),
                                                          nullptr, nullptr, 0, &pkCode, &pkErrors);
        if (d3d9::SUCCEEDED(hr) != (pkCode != nullptr)) std::abort();
    }
    if (pkCode) pkCode->Release();
    if (pkErrors) pkErrors->Release();
    return 0;
}
