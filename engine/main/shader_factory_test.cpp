#include "engine/main/shader_factory.h"

#include "engine/engine_testutil.h"
#include "engine/main/shader_desc.h"
#include "engine/main/shader_library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace shader_factory_test {

class RecordingFactory : public NiShaderFactory {
public:
    RecordingFactory() { SetInstance(this); }
    ~RecordingFactory() override = default;
    void InsertLibrary(NiShaderLibrary* pkLibrary) override { m_spLibrary = pkLibrary; }
    NiShaderLibraryPtr m_spLibrary;
};

std::string g_kLastError;
std::uint32_t g_uiLastCode = 0;
bool g_bLastRecoverable = true;

std::uint32_t RecordError(const char* pcError, std::uint32_t uiCode, bool bRecoverable) {
    g_kLastError = pcError;
    g_uiLastCode = uiCode;
    g_bLastRecoverable = bRecoverable;
    return 77;
}

int g_iCreateCalls = 0;
int g_iDirectoryCount = 0;
bool MakeLibrary(const char* pcName, NiRenderer*, int iDirectoryCount, const char* const*,
                 bool, NiShaderLibrary** ppkLibrary) {
    ++g_iCreateCalls;
    g_iDirectoryCount = iDirectoryCount;
    *ppkLibrary = new NiShaderLibrary(pcName);
    return true;
}
bool MakeNothing(const char*, NiRenderer*, int, const char* const*, bool, NiShaderLibrary**) {
    return true;
}
bool RefuseLibrary(const char*, NiRenderer*, int, const char* const*, bool,
                   NiShaderLibrary**) {
    return false;
}
std::uint32_t ParseNothing(const char*, bool) { return 0; }

} // namespace shader_factory_test

namespace sft = shader_factory_test;

class ShaderFactoryTest : public NiEngineTest {};

TEST_F(ShaderFactoryTest, StaticOperationsAreHarmlessWithoutAFactory) {
    ASSERT_EQ(NiShaderFactory::GetInstance(), nullptr);
    NiSharedString kName("g_time");
    float f = 1.0f;
    std::uint32_t uiSize = 0;
    const void* pv = nullptr;
    EXPECT_FALSE(NiShaderFactory::SetClassCreationCallback(&sft::MakeLibrary));
    EXPECT_EQ(NiShaderFactory::GetClassCreationCallback(), nullptr);
    EXPECT_EQ(NiShaderFactory::GetErrorCallback(), nullptr);
    EXPECT_FALSE(NiShaderFactory::LoadAndRegisterShaderLibrary("Lib", 0, nullptr, false));
    EXPECT_EQ(NiShaderFactory::ReportError(1, false, "x"), 0u);
    EXPECT_FALSE(NiShaderFactory::RegisterGlobalShaderConstant(kName, 1, sizeof f, &f));
    EXPECT_FALSE(NiShaderFactory::SetGlobalShaderConstant(kName, sizeof f, &f));
    EXPECT_FALSE(NiShaderFactory::GetGlobalShaderConstant(kName, uiSize, pv));
    EXPECT_FALSE(NiShaderFactory::ReleaseGlobalShaderConstant(kName));
    NiShaderFactory::ReleaseAllShaders();
    NiShaderFactory::ReleaseAllShaderLibraries();
}

TEST_F(ShaderFactoryTest, GlobalConstantsRegisterSetGetAndRelease) {
    NiRefPtr<sft::RecordingFactory> spFactory = new sft::RecordingFactory;
    NiSharedString kName("g_lightVec");
    const float afVec[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_TRUE(NiShaderFactory::RegisterGlobalShaderConstant(kName, 5, sizeof afVec, afVec));

    std::uint32_t uiSize = 0;
    const void* pvData = nullptr;
    ASSERT_TRUE(NiShaderFactory::GetGlobalShaderConstant(kName, uiSize, pvData));
    EXPECT_EQ(uiSize, sizeof afVec);
    EXPECT_EQ(std::memcmp(pvData, afVec, sizeof afVec), 0);

    // A smaller set keeps the buffer and its size and copies only the bytes given.
    const float fNew = 9.0f;
    EXPECT_TRUE(NiShaderFactory::SetGlobalShaderConstant(kName, sizeof fNew, &fNew));
    ASSERT_TRUE(NiShaderFactory::GetGlobalShaderConstant(kName, uiSize, pvData));
    EXPECT_EQ(uiSize, sizeof afVec);
    const float* pfData = static_cast<const float*>(pvData);
    EXPECT_EQ(pfData[0], 9.0f);
    EXPECT_EQ(pfData[1], 2.0f);

    // A larger set grows the buffer.
    const float afBig[8] = {8, 7, 6, 5, 4, 3, 2, 1};
    EXPECT_TRUE(NiShaderFactory::SetGlobalShaderConstant(kName, sizeof afBig, afBig));
    ASSERT_TRUE(NiShaderFactory::GetGlobalShaderConstant(kName, uiSize, pvData));
    EXPECT_EQ(uiSize, sizeof afBig);
    EXPECT_EQ(std::memcmp(pvData, afBig, sizeof afBig), 0);

    // Unknown names.
    NiSharedString kOther("g_time");
    EXPECT_FALSE(NiShaderFactory::SetGlobalShaderConstant(kOther, sizeof fNew, &fNew));
    EXPECT_FALSE(NiShaderFactory::GetGlobalShaderConstant(kOther, uiSize, pvData));
    EXPECT_FALSE(NiShaderFactory::ReleaseGlobalShaderConstant(kOther));
    EXPECT_FALSE(NiShaderFactory::GetGlobalShaderConstant(NiSharedString(), uiSize, pvData));

    EXPECT_TRUE(NiShaderFactory::ReleaseGlobalShaderConstant(kName));
    EXPECT_FALSE(NiShaderFactory::GetGlobalShaderConstant(kName, uiSize, pvData));
}

TEST_F(ShaderFactoryTest, TwoRegistrationsNeedTwoReleasesAndTypesMustAgree) {
    NiRefPtr<sft::RecordingFactory> spFactory = new sft::RecordingFactory;
    NiSharedString kName("g_time");
    float fTime = 0.5f;
    EXPECT_TRUE(NiShaderFactory::RegisterGlobalShaderConstant(kName, 1, sizeof fTime, &fTime));
    float fOther = 7.0f;
    // Same name, another type: refused, entry unchanged.
    EXPECT_FALSE(NiShaderFactory::RegisterGlobalShaderConstant(kName, 2, sizeof fOther, &fOther));
    EXPECT_TRUE(NiShaderFactory::RegisterGlobalShaderConstant(kName, 1, sizeof fOther, &fOther));
    std::uint32_t uiSize = 0;
    const void* pvData = nullptr;
    ASSERT_TRUE(NiShaderFactory::GetGlobalShaderConstant(kName, uiSize, pvData));
    EXPECT_EQ(*static_cast<const float*>(pvData), 0.5f);

    EXPECT_TRUE(NiShaderFactory::ReleaseGlobalShaderConstant(kName));
    EXPECT_TRUE(NiShaderFactory::GetGlobalShaderConstant(kName, uiSize, pvData));
    EXPECT_TRUE(NiShaderFactory::ReleaseGlobalShaderConstant(kName));
    EXPECT_FALSE(NiShaderFactory::GetGlobalShaderConstant(kName, uiSize, pvData));
}

TEST_F(ShaderFactoryTest, RegistrationWithoutDataMakesAZeroedSizedBuffer) {
    NiRefPtr<sft::RecordingFactory> spFactory = new sft::RecordingFactory;
    NiSharedString kName("g_blur");
    EXPECT_TRUE(NiShaderFactory::RegisterGlobalShaderConstant(kName, 3, 16, nullptr));
    std::uint32_t uiSize = 0;
    const void* pvData = nullptr;
    ASSERT_TRUE(NiShaderFactory::GetGlobalShaderConstant(kName, uiSize, pvData));
    EXPECT_EQ(uiSize, 16u);
    EXPECT_NE(pvData, nullptr);
    // The factory's end releases what is still registered.
    EXPECT_TRUE(NiShaderFactory::RegisterGlobalShaderConstant(kName, 3, 16, nullptr));
}

TEST_F(ShaderFactoryTest, FactoryEndClearsTheGlobalPointer) {
    NiRefPtr<sft::RecordingFactory> spFactory = new sft::RecordingFactory;
    EXPECT_EQ(NiShaderFactory::GetInstance(), spFactory);
    spFactory = nullptr;
    EXPECT_EQ(NiShaderFactory::GetInstance(), nullptr);
}

TEST_F(ShaderFactoryTest, LoadingALibraryNeedsTheCreationCallback) {
    NiRefPtr<sft::RecordingFactory> spFactory = new sft::RecordingFactory;
    EXPECT_TRUE(NiShaderFactory::SetErrorCallback(&sft::RecordError));
    EXPECT_FALSE(NiShaderFactory::LoadAndRegisterShaderLibrary("Lib", 0, nullptr, false));
    EXPECT_EQ(sft::g_kLastError, "LoadAndRegisterShaderLibrary: No valid ClassCreate call\n");
    EXPECT_EQ(sft::g_uiLastCode, 1u);
    EXPECT_FALSE(sft::g_bLastRecoverable);

    EXPECT_TRUE(NiShaderFactory::SetClassCreationCallback(&sft::MakeLibrary));
    EXPECT_EQ(NiShaderFactory::GetClassCreationCallback(), &sft::MakeLibrary);
    const char* apcDirs[] = {"Shaders", "Shaders/Generated"};
    sft::g_iCreateCalls = 0;
    EXPECT_TRUE(NiShaderFactory::LoadAndRegisterShaderLibrary("FXLib", 2, apcDirs, true));
    EXPECT_EQ(sft::g_iCreateCalls, 1);
    EXPECT_EQ(sft::g_iDirectoryCount, 2);
    ASSERT_NE(spFactory->m_spLibrary, nullptr);
    EXPECT_STREQ(spFactory->m_spLibrary->GetName(), "FXLib");

    // Success without a library registers nothing; a refusal passes through.
    spFactory->m_spLibrary = nullptr;
    NiShaderFactory::SetClassCreationCallback(&sft::MakeNothing);
    EXPECT_TRUE(NiShaderFactory::LoadAndRegisterShaderLibrary("Empty", 0, nullptr, false));
    EXPECT_EQ(spFactory->m_spLibrary, nullptr);
    NiShaderFactory::SetClassCreationCallback(&sft::RefuseLibrary);
    EXPECT_FALSE(NiShaderFactory::LoadAndRegisterShaderLibrary("No", 0, nullptr, false));

    EXPECT_TRUE(NiShaderFactory::SetRunParserCallback(&sft::ParseNothing));
    EXPECT_EQ(NiShaderFactory::GetRunParserCallback(), &sft::ParseNothing);
}

TEST_F(ShaderFactoryTest, ReportErrorFormatsTruncatesAndReturnsTheCallbackAnswer) {
    NiRefPtr<sft::RecordingFactory> spFactory = new sft::RecordingFactory;
    EXPECT_EQ(NiShaderFactory::ReportError(3, true, "no callback %d", 1), 0u);
    NiShaderFactory::SetErrorCallback(&sft::RecordError);
    EXPECT_EQ(NiShaderFactory::ReportError(4, true, "shader %s pass %d", "Glow", 2), 77u);
    EXPECT_EQ(sft::g_kLastError, "shader Glow pass 2");
    EXPECT_EQ(sft::g_uiLastCode, 4u);
    EXPECT_TRUE(sft::g_bLastRecoverable);
    std::string kLong(5000, 'x');
    NiShaderFactory::ReportError(5, false, "%s", kLong.c_str());
    EXPECT_EQ(sft::g_kLastError.size(), NiShaderFactory::ERROR_BUFFER_SIZE - 1);
}

TEST_F(ShaderFactoryTest, DescriptionTextsAreCopiesAndEmptyMeansNull) {
    NiRefPtr<NiShaderDesc> spDesc = new NiShaderDesc;
    EXPECT_EQ(spDesc->GetName(), nullptr);
    char acName[] = "Water";
    spDesc->SetName(acName);
    acName[0] = 'X';
    EXPECT_STREQ(spDesc->GetName(), "Water");
    spDesc->SetName("");
    EXPECT_EQ(spDesc->GetName(), nullptr);
    spDesc->SetDescription("Reflective");
    EXPECT_STREQ(spDesc->GetDescription(), "Reflective");
    spDesc->SetDescription(nullptr);
    EXPECT_EQ(spDesc->GetDescription(), nullptr);

    NiRefPtr<NiShaderLibrary> spLibrary = new NiShaderLibrary("");
    EXPECT_EQ(spLibrary->GetName(), nullptr);
}

TEST_F(ShaderFactoryTest, RequirementRangesWidenAndStartEmpty) {
    NiRefPtr<NiShaderRequirementDesc> spReq = new NiShaderRequirementDesc;
    for (std::uint32_t i = 0; i < NiShaderRequirementDesc::VERSION_KIND_COUNT; ++i) {
        auto eKind = static_cast<NiShaderRequirementDesc::VersionKind>(i);
        EXPECT_EQ(spReq->GetMinVersion(eKind), 0xFFFFFFFFu);
        EXPECT_EQ(spReq->GetMaxVersion(eKind), 0u);
    }
    spReq->AddVersion(NiShaderRequirementDesc::VERSION_PIXEL_SHADER, 0x200);
    spReq->AddVersion(NiShaderRequirementDesc::VERSION_PIXEL_SHADER, 0x300);
    spReq->AddVersion(NiShaderRequirementDesc::VERSION_PIXEL_SHADER, 0x100);
    EXPECT_EQ(spReq->GetMinVersion(NiShaderRequirementDesc::VERSION_PIXEL_SHADER), 0x100u);
    EXPECT_EQ(spReq->GetMaxVersion(NiShaderRequirementDesc::VERSION_PIXEL_SHADER), 0x300u);
    EXPECT_EQ(spReq->GetMinVersion(NiShaderRequirementDesc::VERSION_VERTEX_SHADER), 0xFFFFFFFFu);

    EXPECT_EQ(spReq->GetBonesPerPartition(), NiShaderRequirementDesc::NO_BONE_LIMIT);
    spReq->SetBinormalTangent(true);
    spReq->SetTransposeBones(true);
    EXPECT_EQ(spReq->GetFlags(), 0x22u);
    spReq->SetSoftwareVertexProcessing(true);
    spReq->SetBinormalTangent(false);
    EXPECT_EQ(spReq->GetFlags(), 0x28u);
    spReq->ClearFlags(0xFFFFFFFFu);
    EXPECT_EQ(spReq->GetFlags(), 0u);

    NiRefPtr<NiShaderDesc> spDesc = new NiShaderDesc;
    EXPECT_EQ(spDesc->GetDescVersion(), 1u);
    spDesc->AddImplementation(new NiShaderDescBase);
    spDesc->AddImplementation(new NiShaderDescBase);
    EXPECT_EQ(spDesc->GetImplementationCount(), 2u);
    EXPECT_NE(spDesc->GetImplementation(1), nullptr);
    EXPECT_EQ(spDesc->GetImplementation(2), nullptr);
}
