#include "platform/d3d9/shader_code.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace d3d9 {

namespace shader_code {
constexpr DWORD FOURCC_CONSTANTS = 0x4254435A;  // "ZCTB"
constexpr DWORD FOURCC_SPIRV = 0x5650535A;      // "ZSPV"
constexpr DWORD MAX_COMMENT = 0x7FFF;

void AddComment(std::vector<DWORD>& kTokens, const std::vector<DWORD>& kPayload) {
    kTokens.push_back((static_cast<DWORD>(kPayload.size()) << 16) | D3DSIO_COMMENT);
    kTokens.insert(kTokens.end(), kPayload.begin(), kPayload.end());
}

void AddText(std::vector<DWORD>& kPayload, const std::string& kText) {
    const std::size_t stWords = (kText.size() + 4) / 4;  // with at least one zero
    kPayload.push_back(static_cast<DWORD>(stWords));
    std::vector<DWORD> kWords(stWords, 0);
    std::memcpy(kWords.data(), kText.data(), kText.size());
    kPayload.insert(kPayload.end(), kWords.begin(), kWords.end());
}

// A bounded walk over one comment block's payload.
class Cursor {
public:
    Cursor(const DWORD* puiWords, std::size_t stCount) : m_puiWords(puiWords), m_stCount(stCount) {}
    bool Next(DWORD& uiValue) {
        if (m_stPos >= m_stCount) return m_bFailed = true, false;
        uiValue = m_puiWords[m_stPos++];
        return true;
    }
    bool Text(std::string& kText) {
        DWORD uiWords = 0;
        if (!Next(uiWords) || uiWords == 0 || uiWords > m_stCount - m_stPos) return m_bFailed = true, false;
        const char* pcText = reinterpret_cast<const char*>(m_puiWords + m_stPos);
        const std::size_t stMax = static_cast<std::size_t>(uiWords) * 4;
        const void* pvZero = std::memchr(pcText, 0, stMax);
        if (!pvZero) return m_bFailed = true, false;
        kText.assign(pcText, static_cast<const char*>(pvZero));
        m_stPos += uiWords;
        return true;
    }
    std::size_t Left() const { return m_stCount - m_stPos; }

private:
    const DWORD* m_puiWords;
    std::size_t m_stCount;
    std::size_t m_stPos = 0;
    bool m_bFailed = false;
};

bool ReadConstants(Cursor& kCursor, ShaderCode& kCode) {
    DWORD uiCount = 0;
    if (!kCursor.Next(uiCount) || uiCount > kCursor.Left() / 5) return false;
    for (DWORD i = 0; i < uiCount; ++i) {
        ID3DXConstantTable::Constant kConstant;
        DWORD uiSet = 0;
        if (!kCursor.Next(uiSet) || uiSet > D3DXRS_SAMPLER || !kCursor.Next(kConstant.uiRegisterIndex) ||
            !kCursor.Next(kConstant.uiRegisterCount) || !kCursor.Text(kConstant.kName)) {
            return false;
        }
        kConstant.eRegisterSet = static_cast<D3DXREGISTER_SET>(uiSet);
        kCode.kConstants.push_back(std::move(kConstant));
    }
    DWORD uiInputs = 0;
    if (!kCursor.Next(uiInputs) || uiInputs > kCursor.Left() / 2) return false;
    for (DWORD i = 0; i < uiInputs; ++i) {
        D3DXSEMANTIC kInput;
        if (!kCursor.Next(kInput.Usage) || !kCursor.Next(kInput.UsageIndex)) return false;
        kCode.kInputs.push_back(kInput);
    }
    return true;
}
}  // namespace shader_code

std::vector<DWORD> WriteShaderCode(const ShaderCode& kCode) {
    std::vector<DWORD> kTokens{kCode.uiVersion};
    std::vector<DWORD> kTable{shader_code::FOURCC_CONSTANTS, static_cast<DWORD>(kCode.kConstants.size())};
    for (const ID3DXConstantTable::Constant& kConstant : kCode.kConstants) {
        kTable.push_back(kConstant.eRegisterSet);
        kTable.push_back(kConstant.uiRegisterIndex);
        kTable.push_back(kConstant.uiRegisterCount);
        shader_code::AddText(kTable, kConstant.kName);
    }
    kTable.push_back(static_cast<DWORD>(kCode.kInputs.size()));
    for (const D3DXSEMANTIC& kInput : kCode.kInputs) {
        kTable.push_back(kInput.Usage);
        kTable.push_back(kInput.UsageIndex);
    }
    shader_code::AddComment(kTokens, kTable);
    // SPIR-V in as many blocks as its length needs.
    for (std::size_t stPos = 0; stPos < kCode.kSpirv.size();) {
        const std::size_t stTake =
            std::min<std::size_t>(kCode.kSpirv.size() - stPos, shader_code::MAX_COMMENT - 1);
        std::vector<DWORD> kPayload{shader_code::FOURCC_SPIRV};
        kPayload.insert(kPayload.end(), kCode.kSpirv.begin() + static_cast<std::ptrdiff_t>(stPos),
                        kCode.kSpirv.begin() + static_cast<std::ptrdiff_t>(stPos + stTake));
        shader_code::AddComment(kTokens, kPayload);
        stPos += stTake;
    }
    kTokens.push_back(D3DSIO_END_TOKEN);
    return kTokens;
}

bool ReadShaderCode(const void* pvCode, std::size_t uiBytes, ShaderCode& kCode, std::size_t* puiUsedBytes) {
    kCode = ShaderCode();
    if (!pvCode || uiBytes < 8) return false;
    // Words are read one at a time and only up to the end token, so that a
    // caller without a size (a bound far beyond the code) reads no further.
    const auto* pucBytes = static_cast<const std::uint8_t*>(pvCode);
    const std::size_t stCount = uiBytes / 4;
    auto Word = [pucBytes](std::size_t stIndex) {
        DWORD uiWord = 0;
        std::memcpy(&uiWord, pucBytes + stIndex * 4, 4);
        return uiWord;
    };
    const DWORD uiVersion = Word(0);
    if ((uiVersion >> 16) != 0xFFFE && (uiVersion >> 16) != 0xFFFF) return false;
    ShaderCode kRead;
    kRead.uiVersion = uiVersion;
    bool bTable = false;
    for (std::size_t i = 1; i < stCount;) {
        const DWORD uiToken = Word(i);
        if (uiToken == D3DSIO_END_TOKEN) {
            if (puiUsedBytes) *puiUsedBytes = (i + 1) * 4;
            kCode = std::move(kRead);
            return true;
        }
        if ((uiToken & 0xFFFF) != D3DSIO_COMMENT) {
            ++i;  // an instruction token: passed over
            continue;
        }
        const std::size_t stLength = (uiToken >> 16) & 0x7FFF;
        if (stLength > stCount - i - 1) return false;
        std::vector<DWORD> kPayload(stLength);
        if (stLength) std::memcpy(kPayload.data(), pucBytes + (i + 1) * 4, stLength * 4);
        if (stLength >= 1 && kPayload[0] == shader_code::FOURCC_CONSTANTS) {
            shader_code::Cursor kCursor(kPayload.data() + 1, stLength - 1);
            if (bTable || !shader_code::ReadConstants(kCursor, kRead)) return false;
            bTable = true;
        } else if (stLength >= 1 && kPayload[0] == shader_code::FOURCC_SPIRV) {
            kRead.kSpirv.insert(kRead.kSpirv.end(), kPayload.begin() + 1, kPayload.end());
        }
        i += 1 + stLength;
    }
    return false;
}

bool ParseSemantic(const std::string& kSemantic, D3DXSEMANTIC& kUsage) {
    static const char* const apcUsages[] = {
        "POSITION", "BLENDWEIGHT", "BLENDINDICES", "NORMAL", "PSIZE", "TEXCOORD", "TANGENT",
        "BINORMAL", "TESSFACTOR",  "POSITIONT",    "COLOR",  "FOG",   "DEPTH",    "SAMPLE"};
    std::size_t stDigits = kSemantic.size();
    while (stDigits > 0 && std::isdigit(static_cast<unsigned char>(kSemantic[stDigits - 1]))) --stDigits;
    std::string kName = kSemantic.substr(0, stDigits);
    for (char& c : kName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string kIndex = kSemantic.substr(stDigits);
    if (kIndex.size() > 3) return false;
    for (UINT i = 0; i < sizeof(apcUsages) / sizeof(apcUsages[0]); ++i) {
        if (kName == apcUsages[i]) {
            kUsage.Usage = i;
            kUsage.UsageIndex = kIndex.empty() ? 0 : static_cast<UINT>(std::stoul(kIndex));
            return true;
        }
    }
    return false;
}

}  // namespace d3d9
