#include "platform/d3d9/shader_compiler.h"

#include "platform/d3d9/device.h"

#include <glslang/Include/intermediate.h>
#include <glslang/MachineIndependent/localintermediate.h>
#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <strings.h>

namespace d3d9 {

namespace shader_compiler {

// What a profile allows.
struct Profile {
    const char* pcName;
    bool bPixel;
    DWORD uiMajor;
    DWORD uiMinor;
    UINT uiFloatRegisters;
    UINT uiSamplers;
    UINT uiInterpolators;  // vertex outputs / pixel inputs besides position, point size and fog
};

constexpr UINT BOOL_REGISTERS = 16;
constexpr Profile akProfiles[] = {
    {"vs_1_1", false, 1, 1, 96, 0, 10},  {"vs_2_0", false, 2, 0, 256, 0, 10},
    {"vs_2_a", false, 2, 1, 256, 0, 10}, {"vs_3_0", false, 3, 0, 256, 4, 11},
    {"ps_1_1", true, 1, 1, 8, 4, 6},     {"ps_1_2", true, 1, 2, 8, 4, 6},
    {"ps_1_3", true, 1, 3, 8, 4, 6},     {"ps_1_4", true, 1, 4, 8, 6, 8},
    {"ps_2_0", true, 2, 0, 32, 16, 10},  {"ps_2_a", true, 2, 1, 32, 16, 10},
    {"ps_2_b", true, 2, 2, 32, 16, 10},  {"ps_3_0", true, 3, 0, 224, 16, 10},
};

const Profile* FindProfile(const char* pcName) {
    if (!pcName) return nullptr;
    for (const Profile& kProfile : akProfiles) {
        if (strcasecmp(kProfile.pcName, pcName) == 0) return &kProfile;
    }
    return nullptr;
}

std::mutex& CompilerLock() {
    static std::mutex s_kLock;
    return s_kLock;
}

std::string& FailureName() {
    static std::string s_kName;
    return s_kName;
}
std::atomic<DWORD> g_uiLastAssembleFlags{0};

// The file name of a leading "#line N "name"" directive.
std::string LineDirectiveName(const std::string& kSource) {
    const std::size_t stStart = kSource.find_first_not_of(" \t");
    if (stStart == std::string::npos || kSource.compare(stStart, 5, "#line") != 0) return {};
    const std::size_t stOpen = kSource.find('"', stStart);
    const std::size_t stLineEnd = kSource.find('\n', stStart);
    if (stOpen == std::string::npos || stOpen > stLineEnd) return {};
    const std::size_t stClose = kSource.find('"', stOpen + 1);
    if (stClose == std::string::npos || stClose > stLineEnd) return {};
    return kSource.substr(stOpen + 1, stClose - stOpen - 1);
}

bool IsFailureRequested(const char* pcSourceName, const char* pcEntryPoint) {
    std::lock_guard<std::mutex> kLock(CompilerLock());
    const std::string& kName = FailureName();
    if (kName.empty()) return false;
    return (pcSourceName && kName == pcSourceName) || (pcEntryPoint && kName == pcEntryPoint);
}

// Registers one element of a uniform takes: a matrix one per column (the
// default column-major packing; glslang keeps an HLSL floatRxC with R as its
// column count and C as its row count), anything else one.
UINT RegistersPerElement(const glslang::TType& kType) {
    return kType.isMatrix() ? static_cast<UINT>(kType.getMatrixRows()) : 1;
}

bool AssignRegisters(glslang::TProgram& kProgram, const Profile& kProfile, ShaderCode& kCode,
                     std::string& kErrors) {
    struct Uniform {
        std::string kName;
        D3DXREGISTER_SET eSet;
        int iOffset;
        int iOrder;
        UINT uiCount;
    };
    std::vector<Uniform> kUniforms;
    for (int i = 0; i < kProgram.getNumUniformVariables(); ++i) {
        const glslang::TObjectReflection& kReflection = kProgram.getUniform(i);
        const glslang::TType* pkType = kReflection.getType();
        if (!pkType) continue;
        Uniform kUniform{kReflection.name, D3DXRS_FLOAT4, kReflection.offset, i, 1};
        const UINT uiElements = static_cast<UINT>(std::max(1, kReflection.size));
        switch (pkType->getBasicType()) {
            case glslang::EbtSampler:
                kUniform.eSet = D3DXRS_SAMPLER;
                kUniform.uiCount = uiElements;
                break;
            case glslang::EbtBool:
                kUniform.eSet = D3DXRS_BOOL;
                kUniform.uiCount = uiElements;
                break;
            case glslang::EbtStruct:
            case glslang::EbtBlock:
                kErrors += kReflection.name + ": structure constants are not supported\n";
                return false;
            default:
                kUniform.uiCount = uiElements * RegistersPerElement(*pkType);
                break;
        }
        kUniforms.push_back(std::move(kUniform));
    }
    // Declaration order: constants by their place in the global block,
    // samplers by reflection order.
    std::stable_sort(kUniforms.begin(), kUniforms.end(), [](const Uniform& kA, const Uniform& kB) {
        if (kA.eSet == D3DXRS_SAMPLER || kB.eSet == D3DXRS_SAMPLER) return kA.iOrder < kB.iOrder;
        return kA.iOffset < kB.iOffset;
    });
    UINT auiNext[4] = {};
    for (Uniform& kUniform : kUniforms) {
        ID3DXConstantTable::Constant kConstant;
        kConstant.kName = kUniform.kName;
        kConstant.eRegisterSet = kUniform.eSet;
        kConstant.uiRegisterIndex = auiNext[kUniform.eSet];
        kConstant.uiRegisterCount = kUniform.uiCount;
        auiNext[kUniform.eSet] += kUniform.uiCount;
        kCode.kConstants.push_back(std::move(kConstant));
    }
    bool bOk = true;
    auto Check = [&](UINT uiUsed, UINT uiLimit, const char* pcWhat) {
        if (uiUsed > uiLimit) {
            kErrors += std::string("error X5589: ") + pcWhat + " used (" + std::to_string(uiUsed) +
                       ") exceeds the limit of " + kProfile.pcName + " (" + std::to_string(uiLimit) + ")\n";
            bOk = false;
        }
    };
    Check(auiNext[D3DXRS_FLOAT4] + auiNext[D3DXRS_INT4], kProfile.uiFloatRegisters, "constant registers");
    Check(auiNext[D3DXRS_BOOL], BOOL_REGISTERS, "boolean registers");
    Check(auiNext[D3DXRS_SAMPLER], kProfile.uiSamplers, "samplers");
    return bOk;
}

// Inputs and outputs of the entry point by their semantics.
bool CheckInterface(glslang::TIntermediate& kIntermediate, const Profile& kProfile, ShaderCode& kCode,
                    std::string& kErrors) {
    TIntermNode* pkRoot = kIntermediate.getTreeRoot();
    glslang::TIntermAggregate* pkAggregate = pkRoot ? pkRoot->getAsAggregate() : nullptr;
    if (!pkAggregate || pkAggregate->getSequence().empty()) return true;
    glslang::TIntermAggregate* pkLinker = pkAggregate->getSequence().back()->getAsAggregate();
    if (!pkLinker || pkLinker->getOp() != glslang::EOpLinkerObjects) return true;
    UINT uiInterpolators = 0;
    for (TIntermNode* pkNode : pkLinker->getSequence()) {
        glslang::TIntermSymbol* pkSymbol = pkNode->getAsSymbolNode();
        if (!pkSymbol) continue;
        const glslang::TQualifier& kQualifier = pkSymbol->getQualifier();
        const bool bIn = kQualifier.storage == glslang::EvqVaryingIn;
        const bool bOut = kQualifier.storage == glslang::EvqVaryingOut;
        if (!bIn && !bOut) continue;
        D3DXSEMANTIC kUsage;
        const bool bKnown = kQualifier.semanticName && ParseSemantic(kQualifier.semanticName, kUsage);
        if (bIn && !kProfile.bPixel && bKnown) kCode.kInputs.push_back(kUsage);
        const bool bInterpolated = kProfile.bPixel ? bIn : bOut;
        if (!bInterpolated) continue;
        if (bKnown && (kUsage.Usage == D3DDECLUSAGE_POSITION || kUsage.Usage == D3DDECLUSAGE_POSITIONT ||
                       kUsage.Usage == D3DDECLUSAGE_PSIZE || kUsage.Usage == D3DDECLUSAGE_FOG ||
                       kUsage.Usage == D3DDECLUSAGE_DEPTH)) {
            continue;
        }
        if (kQualifier.builtIn != glslang::EbvNone) continue;
        const glslang::TType& kType = pkSymbol->getType();
        uiInterpolators += kType.isArray() ? static_cast<UINT>(std::max(1, kType.getOuterArraySize())) : 1;
    }
    if (uiInterpolators > kProfile.uiInterpolators) {
        kErrors += std::string("error X4505: ") + std::to_string(uiInterpolators) +
                   " interpolated values exceed the limit of " + kProfile.pcName + " (" +
                   std::to_string(kProfile.uiInterpolators) + ")\n";
        return false;
    }
    return true;
}

void EnsureInitialised() {
    static std::once_flag s_kOnce;
    std::call_once(s_kOnce, [] { glslang::InitializeProcess(); });
}

HRESULT MakeBuffer(const void* pvData, std::size_t stSize, ID3DXBuffer** ppkBuffer) {
    if (!ppkBuffer) return D3D_OK;
    *ppkBuffer = new ID3DXBuffer(stSize);
    if (stSize) std::memcpy((*ppkBuffer)->GetBufferPointer(), pvData, stSize);
    return D3D_OK;
}

HRESULT Fail(const std::string& kErrors, ID3DXBuffer** ppkErrors) {
    if (ppkErrors) MakeBuffer(kErrors.c_str(), kErrors.size() + 1, ppkErrors);
    return D3DERR_INVALIDCALL;
}

bool ReadFile(const char* pcFile, std::string& kText) {
    if (!pcFile) return false;
    std::string kPath(pcFile);
    std::replace(kPath.begin(), kPath.end(), '\\', '/');
    std::ifstream kStream(kPath, std::ios::binary);
    if (!kStream) return false;
    kText.assign(std::istreambuf_iterator<char>(kStream), std::istreambuf_iterator<char>());
    return true;
}

void ClearOutputs(ID3DXBuffer** ppkShader, ID3DXBuffer** ppkErrors, ID3DXConstantTable** ppkTable = nullptr) {
    if (ppkShader) *ppkShader = nullptr;
    if (ppkErrors) *ppkErrors = nullptr;
    if (ppkTable) *ppkTable = nullptr;
}

HRESULT Compile(const std::string& kSource, const char* pcSourceName, const char* pcFunctionName,
                const char* pcProfile, ID3DXBuffer** ppkShader, ID3DXBuffer** ppkErrors,
                ID3DXConstantTable** ppkTable) {
    ShaderCode kCode;
    std::string kErrors;
    if (!CompileHLSL(kSource, pcSourceName, pcFunctionName, pcProfile, kCode, kErrors)) {
        return Fail(kErrors, ppkErrors);
    }
    const std::vector<DWORD> kTokens = WriteShaderCode(kCode);
    MakeBuffer(kTokens.data(), kTokens.size() * 4, ppkShader);
    if (ppkTable) *ppkTable = new ID3DXConstantTable(kCode.kConstants, kCode.IsPixelShader());
    return D3D_OK;
}

// ---- assembly ----

bool IsOperand(const std::string& kOperand) {
    if (kOperand.empty()) return false;
    std::size_t i = 0;
    if (kOperand[i] == '-' || kOperand[i] == '+') ++i;
    if (i < kOperand.size() &&
        (std::isdigit(static_cast<unsigned char>(kOperand[i])) || kOperand[i] == '.')) {
        char* pcEnd = nullptr;
        std::strtod(kOperand.c_str() + i, &pcEnd);
        return pcEnd && *pcEnd == '\0';
    }
    const std::size_t stNameStart = i;
    while (i < kOperand.size() && std::isalpha(static_cast<unsigned char>(kOperand[i]))) ++i;
    if (i == stNameStart) return false;
    while (i < kOperand.size() && std::isdigit(static_cast<unsigned char>(kOperand[i]))) ++i;
    if (i < kOperand.size() && kOperand[i] == '[') {
        const std::size_t stClose = kOperand.find(']', i);
        if (stClose == std::string::npos) return false;
        i = stClose + 1;
    }
    while (i < kOperand.size() && kOperand[i] == '_') {  // source modifiers: _bias, _bx2, ...
        ++i;
        while (i < kOperand.size() && std::isalnum(static_cast<unsigned char>(kOperand[i]))) ++i;
    }
    if (i < kOperand.size() && kOperand[i] == '.') {
        ++i;
        const std::size_t stSwizzle = i;
        while (i < kOperand.size() && std::strchr("xyzwrgba", kOperand[i])) ++i;
        if (i == stSwizzle || i - stSwizzle > 4) return false;
    }
    return i == kOperand.size();
}

bool ParseVersion(const std::string& kLine, DWORD& uiVersion) {
    std::string kText = kLine;
    std::replace(kText.begin(), kText.end(), '.', '_');
    for (char& c : kText) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (kText == "vs_2_x") kText = "vs_2_a";
    if (kText == "ps_2_x") kText = "ps_2_a";
    const Profile* pkProfile = FindProfile(kText.c_str());
    if (!pkProfile) return false;
    uiVersion = pkProfile->bPixel ? D3DPS_VERSION(pkProfile->uiMajor, pkProfile->uiMinor)
                                  : D3DVS_VERSION(pkProfile->uiMajor, pkProfile->uiMinor);
    return true;
}

bool AssembleText(const std::string& kSource, ShaderCode& kCode, std::string& kErrors) {
    std::istringstream kLines(kSource);
    std::string kLine;
    int iLine = 0;
    bool bVersion = false;
    while (std::getline(kLines, kLine)) {
        ++iLine;
        for (const char* pcComment : {"//", ";"}) {
            const std::size_t stComment = kLine.find(pcComment);
            if (stComment != std::string::npos) kLine.erase(stComment);
        }
        const std::size_t stStart = kLine.find_first_not_of(" \t\r");
        if (stStart == std::string::npos) continue;
        kLine = kLine.substr(stStart, kLine.find_last_not_of(" \t\r") - stStart + 1);
        const std::string kWhere = "(" + std::to_string(iLine) + "): ";
        if (!bVersion) {
            if (!ParseVersion(kLine, kCode.uiVersion)) {
                kErrors = kWhere + "error X5301: a version line (vs_2_0, ps_2_0, ...) must come first\n";
                return false;
            }
            bVersion = true;
            continue;
        }
        std::size_t stEnd = 0;
        while (stEnd < kLine.size() &&
               (std::isalnum(static_cast<unsigned char>(kLine[stEnd])) || kLine[stEnd] == '_')) {
            ++stEnd;
        }
        const std::string kOpcode = kLine.substr(0, stEnd);
        if (kOpcode.empty() || !std::isalpha(static_cast<unsigned char>(kOpcode[0]))) {
            kErrors = kWhere + "error X5302: syntax error: instruction expected\n";
            return false;
        }
        std::string kRest = kLine.substr(stEnd);
        std::vector<std::string> kOperands;
        std::stringstream kSplit(kRest);
        std::string kOperand;
        while (std::getline(kSplit, kOperand, ',')) {
            kOperand.erase(std::remove_if(kOperand.begin(), kOperand.end(),
                                          [](char c) { return c == ' ' || c == '\t'; }),
                           kOperand.end());
            kOperands.push_back(kOperand);
        }
        for (const std::string& kEach : kOperands) {
            if (!IsOperand(kEach)) {
                kErrors = kWhere + "error X5303: syntax error: bad operand '" + kEach + "'\n";
                return false;
            }
        }
        // Declared vertex inputs ("dcl_texcoord1 v1").
        if (!kCode.IsPixelShader() && kOpcode.rfind("dcl_", 0) == 0) {
            D3DXSEMANTIC kUsage;
            if (ParseSemantic(kOpcode.substr(4), kUsage)) kCode.kInputs.push_back(kUsage);
        }
    }
    if (!bVersion) {
        kErrors = "error X5300: the shader has no version line\n";
        return false;
    }
    return true;
}

HRESULT Assemble(const std::string& kSource, const char* pcSourceName, DWORD uiFlags, ID3DXBuffer** ppkShader,
                 ID3DXBuffer** ppkErrors) {
    g_uiLastAssembleFlags = uiFlags;
    ShaderCode kCode;
    std::string kErrors;
    if (IsFailureRequested(pcSourceName, nullptr)) {
        return Fail(std::string(pcSourceName) + ": failure requested by the test hook\n", ppkErrors);
    }
    if (!AssembleText(kSource, kCode, kErrors)) {
        return Fail(kErrors, ppkErrors);
    }
    const std::vector<DWORD> kTokens = WriteShaderCode(kCode);
    return MakeBuffer(kTokens.data(), kTokens.size() * 4, ppkShader);
}
}  // namespace shader_compiler

namespace shader_compiler {
bool CompileInProcess(const std::string& kSource, const char* pcSourceName, const char* pcEntryPoint,
                      const char* pcProfile, ShaderCode& kCode, std::string& kErrors) {
    kCode = ShaderCode();
    kErrors.clear();
    const char* pcEntry = pcEntryPoint ? pcEntryPoint : "main";
    const shader_compiler::Profile* pkProfile = shader_compiler::FindProfile(pcProfile);
    if (!pkProfile) {
        kErrors = std::string("error X3539: invalid profile '") + (pcProfile ? pcProfile : "(null)") + "'\n";
        return false;
    }
    std::string kName = LineDirectiveName(kSource);
    if (kName.empty() && pcSourceName) kName = pcSourceName;
    const EShLanguage eStage = pkProfile->bPixel ? EShLangFragment : EShLangVertex;
    const EShMessages eMessages = static_cast<EShMessages>(EShMsgReadHlsl | EShMsgSpvRules);
    glslang::TShader kShader(eStage);
    const char* pcText = kSource.c_str();
    const int iLength = static_cast<int>(kSource.size());
    const char* pcName = kName.empty() ? "memory" : kName.c_str();
    kShader.setStringsWithLengthsAndNames(&pcText, &iLength, &pcName, 1);
    kShader.setEntryPoint(pcEntry);
    kShader.setSourceEntryPoint(pcEntry);
    kShader.setEnvInput(glslang::EShSourceHlsl, eStage, glslang::EShClientOpenGL, 100);
    kShader.setEnvClient(glslang::EShClientOpenGL, glslang::EShTargetOpenGL_450);
    kShader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
    kShader.setAutoMapBindings(true);
    kShader.setAutoMapLocations(true);
    if (!kShader.parse(GetDefaultResources(), 100, false, eMessages)) {
        kErrors = kShader.getInfoLog();
        return false;
    }
    glslang::TProgram kProgram;
    kProgram.addShader(&kShader);
    if (!kProgram.link(eMessages) || !kProgram.buildReflection(EShReflectionDefault)) {
        kErrors = kProgram.getInfoLog();
        return false;
    }
    kCode.uiVersion = pkProfile->bPixel ? D3DPS_VERSION(pkProfile->uiMajor, pkProfile->uiMinor)
                                        : D3DVS_VERSION(pkProfile->uiMajor, pkProfile->uiMinor);
    glslang::TIntermediate* pkIntermediate = kProgram.getIntermediate(eStage);
    if (!pkIntermediate || !shader_compiler::AssignRegisters(kProgram, *pkProfile, kCode, kErrors) ||
        !shader_compiler::CheckInterface(*pkIntermediate, *pkProfile, kCode, kErrors)) {
        kCode = ShaderCode();
        return false;
    }
    glslang::GlslangToSpv(*pkIntermediate, kCode.kSpirv);
    return true;
}

// The compiler runs in a child process: glslang stops the process on some
// malformed texts (a global declared twice with two types, for one), and a
// program text is outside input. The child sends back the result byte, the
// error text and the code; a child that stops without a whole answer is a
// failed compile.
bool WriteAll(int iFd, const void* pvData, std::size_t stSize) {
    const auto* pucData = static_cast<const std::uint8_t*>(pvData);
    while (stSize > 0) {
        const ssize_t iWritten = ::write(iFd, pucData, stSize);
        if (iWritten < 0 && errno == EINTR) continue;
        if (iWritten <= 0) return false;
        pucData += iWritten;
        stSize -= static_cast<std::size_t>(iWritten);
    }
    return true;
}

bool ReadAnswer(int iFd, std::vector<std::uint8_t>& kAnswer) {
    std::uint8_t aucBuffer[4096];
    for (;;) {
        const ssize_t iRead = ::read(iFd, aucBuffer, sizeof(aucBuffer));
        if (iRead < 0 && errno == EINTR) continue;
        if (iRead < 0) return false;
        if (iRead == 0) return true;
        kAnswer.insert(kAnswer.end(), aucBuffer, aucBuffer + iRead);
    }
}

bool CompileIsolated(const std::string& kSource, const char* pcSourceName, const char* pcEntryPoint,
                     const char* pcProfile, ShaderCode& kCode, std::string& kErrors) {
    int aiPipe[2];
    if (::pipe(aiPipe) != 0) {
        kErrors = "error: the compiler could not be started\n";
        return false;
    }
    const pid_t iChild = ::fork();
    if (iChild < 0) {
        ::close(aiPipe[0]);
        ::close(aiPipe[1]);
        kErrors = "error: the compiler could not be started\n";
        return false;
    }
    if (iChild == 0) {
        // A child that stops leaves no core file behind.
        const struct rlimit kNoCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &kNoCore);
        // Its diagnostics travel through the pipe; what else it would print
        // when it stops (a sanitizer's report) is dropped.
        const int iNull = ::open("/dev/null", O_WRONLY);
        if (iNull >= 0) {
            ::dup2(iNull, STDERR_FILENO);
            ::close(iNull);
        }
        ::close(aiPipe[0]);
        ShaderCode kChildCode;
        std::string kChildErrors;
        const std::uint8_t ucOk =
            CompileInProcess(kSource, pcSourceName, pcEntryPoint, pcProfile, kChildCode, kChildErrors) ? 1
                                                                                                       : 0;
        const std::vector<DWORD> kTokens = ucOk ? WriteShaderCode(kChildCode) : std::vector<DWORD>();
        const std::uint64_t auiSizes[2] = {kChildErrors.size(), kTokens.size() * 4};
        const bool bSent = WriteAll(aiPipe[1], &ucOk, 1) && WriteAll(aiPipe[1], auiSizes, sizeof(auiSizes)) &&
                           WriteAll(aiPipe[1], kChildErrors.data(), kChildErrors.size()) &&
                           WriteAll(aiPipe[1], kTokens.data(), kTokens.size() * 4);
        ::close(aiPipe[1]);
        ::_exit(bSent ? 0 : 1);
    }
    ::close(aiPipe[1]);
    std::vector<std::uint8_t> kAnswer;
    const bool bRead = ReadAnswer(aiPipe[0], kAnswer);
    ::close(aiPipe[0]);
    int iStatus = 0;
    while (::waitpid(iChild, &iStatus, 0) < 0 && errno == EINTR) {
    }
    constexpr std::size_t HEADER = 1 + 2 * sizeof(std::uint64_t);
    std::uint64_t auiSizes[2] = {};
    if (kAnswer.size() >= HEADER) std::memcpy(auiSizes, kAnswer.data() + 1, sizeof(auiSizes));
    const bool bWhole = bRead && WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0 &&
                        kAnswer.size() >= HEADER && auiSizes[0] <= kAnswer.size() - HEADER &&
                        auiSizes[1] == kAnswer.size() - HEADER - auiSizes[0];
    if (!bWhole) {
        kErrors = "error: internal compiler error: the compiler stopped on this program\n";
        return false;
    }
    kErrors.assign(reinterpret_cast<const char*>(kAnswer.data() + HEADER), auiSizes[0]);
    if (kAnswer[0] != 1) return false;
    if (!ReadShaderCode(kAnswer.data() + HEADER + auiSizes[0], auiSizes[1], kCode)) {
        kErrors = "error: internal compiler error: unreadable code\n";
        return false;
    }
    return true;
}
}  // namespace shader_compiler

bool CompileHLSL(const std::string& kSource, const char* pcSourceName, const char* pcEntryPoint,
                 const char* pcProfile, ShaderCode& kCode, std::string& kErrors) {
    kCode = ShaderCode();
    kErrors.clear();
    std::string kName = shader_compiler::LineDirectiveName(kSource);
    if (kName.empty() && pcSourceName) kName = pcSourceName;
    if (shader_compiler::IsFailureRequested(kName.c_str(), pcEntryPoint ? pcEntryPoint : "main")) {
        kErrors = kName + ": failure requested by the test hook\n";
        return false;
    }
    shader_compiler::EnsureInitialised();
    // One compile at a time: the child must not start while another thread
    // holds a lock it would need.
    std::lock_guard<std::mutex> kLock(shader_compiler::CompilerLock());
    return shader_compiler::CompileIsolated(kSource, pcSourceName, pcEntryPoint, pcProfile, kCode, kErrors);
}

HRESULT D3DXCreateBuffer(DWORD uiSize, ID3DXBuffer** ppkBuffer) {
    if (!ppkBuffer) return D3DERR_INVALIDCALL;
    *ppkBuffer = new ID3DXBuffer(uiSize);
    return D3D_OK;
}

HRESULT D3DXCompileShader(const char* pcSource, UINT uiLength, const D3DXMACRO* pkDefines,
                          ID3DXInclude* pkInclude, const char* pcFunctionName, const char* pcProfile, DWORD,
                          ID3DXBuffer** ppkShader, ID3DXBuffer** ppkErrors,
                          ID3DXConstantTable** ppkConstantTable) {
    shader_compiler::ClearOutputs(ppkShader, ppkErrors, ppkConstantTable);
    if (!pcSource || uiLength == 0 || pkDefines || pkInclude || !ppkShader) return D3DERR_INVALIDCALL;
    return shader_compiler::Compile(std::string(pcSource, uiLength), nullptr, pcFunctionName, pcProfile,
                                    ppkShader, ppkErrors, ppkConstantTable);
}

HRESULT D3DXCompileShaderFromFileA(const char* pcFile, const D3DXMACRO* pkDefines, ID3DXInclude* pkInclude,
                                   const char* pcFunctionName, const char* pcProfile, DWORD,
                                   ID3DXBuffer** ppkShader, ID3DXBuffer** ppkErrors,
                                   ID3DXConstantTable** ppkConstantTable) {
    shader_compiler::ClearOutputs(ppkShader, ppkErrors, ppkConstantTable);
    if (pkDefines || pkInclude || !ppkShader) return D3DERR_INVALIDCALL;
    std::string kText;
    if (!shader_compiler::ReadFile(pcFile, kText)) return D3DERR_NOTFOUND;
    return shader_compiler::Compile(kText, pcFile, pcFunctionName, pcProfile, ppkShader, ppkErrors,
                                    ppkConstantTable);
}

HRESULT D3DXAssembleShader(const char* pcSource, UINT uiLength, const D3DXMACRO* pkDefines,
                           ID3DXInclude* pkInclude, DWORD uiFlags, ID3DXBuffer** ppkShader,
                           ID3DXBuffer** ppkErrors) {
    shader_compiler::ClearOutputs(ppkShader, ppkErrors);
    if (!pcSource || uiLength == 0 || pkDefines || pkInclude || !ppkShader) return D3DERR_INVALIDCALL;
    const std::string kText(pcSource, uiLength);
    const std::string kName = shader_compiler::LineDirectiveName(kText);
    return shader_compiler::Assemble(kText, kName.c_str(), uiFlags, ppkShader, ppkErrors);
}

HRESULT D3DXAssembleShaderFromFileA(const char* pcFile, const D3DXMACRO* pkDefines, ID3DXInclude* pkInclude,
                                    DWORD uiFlags, ID3DXBuffer** ppkShader, ID3DXBuffer** ppkErrors) {
    shader_compiler::ClearOutputs(ppkShader, ppkErrors);
    if (pkDefines || pkInclude || !ppkShader) return D3DERR_INVALIDCALL;
    std::string kText;
    if (!shader_compiler::ReadFile(pcFile, kText)) return D3DERR_NOTFOUND;
    return shader_compiler::Assemble(kText, pcFile, uiFlags, ppkShader, ppkErrors);
}

HRESULT D3DXGetShaderConstantTable(const DWORD* puiFunction, ID3DXConstantTable** ppkTable,
                                   std::size_t uiMaxBytes) {
    if (!ppkTable) return D3DERR_INVALIDCALL;
    *ppkTable = nullptr;
    ShaderCode kCode;
    if (!ReadShaderCode(puiFunction, uiMaxBytes, kCode)) return D3DERR_INVALIDCALL;
    *ppkTable = new ID3DXConstantTable(kCode.kConstants, kCode.IsPixelShader());
    return D3D_OK;
}

DWORD D3DXGetShaderVersion(const DWORD* puiFunction, std::size_t uiMaxBytes) {
    ShaderCode kCode;
    return ReadShaderCode(puiFunction, uiMaxBytes, kCode) ? kCode.uiVersion : 0;
}

HRESULT D3DXGetShaderInputSemantics(const DWORD* puiFunction, D3DXSEMANTIC* pkSemantics, UINT* puiCount,
                                    std::size_t uiMaxBytes) {
    ShaderCode kCode;
    if (!puiCount || !ReadShaderCode(puiFunction, uiMaxBytes, kCode)) return D3DERR_INVALIDCALL;
    const std::size_t stCount = std::min<std::size_t>(kCode.kInputs.size(), 16);
    *puiCount = static_cast<UINT>(stCount);
    if (pkSemantics)
        std::copy(kCode.kInputs.begin(), kCode.kInputs.begin() + static_cast<std::ptrdiff_t>(stCount),
                  pkSemantics);
    return D3D_OK;
}

const char* D3DXGetVertexShaderProfile(IDirect3DDevice9* pkDevice) {
    D3DCAPS9 kCaps;
    if (!pkDevice || FAILED(pkDevice->GetDeviceCaps(&kCaps))) return nullptr;
    const DWORD uiVersion = kCaps.VertexShaderVersion & 0xFFFF;
    if (uiVersion >= 0x0300) return "vs_3_0";
    if (uiVersion >= 0x0201) return "vs_2_a";
    if (uiVersion >= 0x0200) return "vs_2_0";
    if (uiVersion >= 0x0101) return "vs_1_1";
    return nullptr;
}

const char* D3DXGetPixelShaderProfile(IDirect3DDevice9* pkDevice) {
    D3DCAPS9 kCaps;
    if (!pkDevice || FAILED(pkDevice->GetDeviceCaps(&kCaps))) return nullptr;
    const DWORD uiVersion = kCaps.PixelShaderVersion & 0xFFFF;
    if (uiVersion >= 0x0300) return "ps_3_0";
    if (uiVersion >= 0x0202) return "ps_2_b";
    if (uiVersion >= 0x0201) return "ps_2_a";
    if (uiVersion >= 0x0200) return "ps_2_0";
    if (uiVersion >= 0x0104) return "ps_1_4";
    if (uiVersion >= 0x0103) return "ps_1_3";
    if (uiVersion >= 0x0102) return "ps_1_2";
    if (uiVersion >= 0x0101) return "ps_1_1";
    return nullptr;
}

void SetShaderFailureName(const char* pcName) {
    std::lock_guard<std::mutex> kLock(shader_compiler::CompilerLock());
    shader_compiler::FailureName() = pcName ? pcName : "";
}

DWORD GetLastAssembleFlags() { return shader_compiler::g_uiLastAssembleFlags; }

}  // namespace d3d9
