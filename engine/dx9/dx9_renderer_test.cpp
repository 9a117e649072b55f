#include "engine/dx9/dx9_buffer_data.h"
#include "engine/dx9/dx9_buffer_group_manager.h"
#include "engine/dx9/dx9_geometry_renderer_data.h"
#include "engine/dx9/dx9_material_record.h"
#include "engine/main/material_property.h"
#include "engine/dx9/dx9_renderer.h"
#include "engine/dx9/texture/dx9_rendered_texture_data.h"
#include "engine/main/texture/dynamic_texture.h"
#include "engine/dx9/texture/dx9_pixel_format.h"
#include "engine/dx9/texture/dx9_source_texture_data.h"
#include "engine/main/image/pixel_data.h"
#include "engine/main/source_texture.h"
#include "engine/dx9/dx9_shader_declaration.h"
#include "engine/engine_testutil.h"
#include "engine/main/camera.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/rendered_texture.h"
#include "engine/main/skin_instance.h"
#include "engine/main/tri_shape_data.h"
#include "engine/main/tri_strips_data.h"
#include "engine/system/raw_alloc.h"
#include "platform/d3d9/direct3d.h"

#include <cstring>

namespace dx9_renderer_test {

using d3d9::DeviceCall;

class DX9RendererTest : public NiEngineTest {
protected:
    void SetUp() override {
        NiEngineTest::SetUp();
        NiDX9Renderer::ReleaseDirect3D();
    }
    void TearDown() override {
        m_spRenderer = nullptr;
        NiDX9Renderer::ReleaseDirect3D();
        d3d9::ResetAdapterDescriptions();
        NiDX9GeometryRendererData::SetTextureSetLimit(2);
        NiEngineTest::TearDown();
    }
    NiDX9Renderer* Create(const NiDX9Renderer::CreationParameters& kParams = {}) {
        m_spRenderer = NiDX9Renderer::Create(kParams);
        return m_spRenderer;
    }
    std::uint32_t Calls(DeviceCall eCall) const { return m_spRenderer->GetD3DDevice()->GetCallCount(eCall); }

    // A second adapter with 800 x 600 modes in two formats.
    static std::vector<d3d9::AdapterDescription> TwoAdapters(std::uint32_t uiBlendMatrices,
                                                             std::uint32_t uiTextures) {
        std::vector<d3d9::AdapterDescription> kAdapters = d3d9::GetAdapterDescriptions();
        d3d9::AdapterDescription kSecond = kAdapters[0];
        kSecond.kName = "second";
        kSecond.kCurrentMode = {1280, 1024, 60, d3d9::D3DFMT_X8R8G8B8};
        kSecond.kModes = {{800, 600, 60, d3d9::D3DFMT_X8R8G8B8},
                          {800, 600, 72, d3d9::D3DFMT_X8R8G8B8},
                          {800, 600, 85, d3d9::D3DFMT_X8R8G8B8},
                          {800, 600, 70, d3d9::D3DFMT_R5G6B5},
                          {1280, 1024, 60, d3d9::D3DFMT_X8R8G8B8}};
        kSecond.kCaps.MaxVertexBlendMatrices = uiBlendMatrices;
        kSecond.kCaps.MaxSimultaneousTextures = uiTextures;
        kAdapters.push_back(kSecond);
        return kAdapters;
    }

    NiDX9RendererPtr m_spRenderer;
};

// ------------------------------------------------------------- creation

TEST_F(DX9RendererTest, CreatesAWindowedDeviceOnTheDefaultAdapter) {
    NiDX9Renderer* pkRenderer = Create();
    ASSERT_NE(pkRenderer, nullptr);
    EXPECT_EQ(NiRenderer::GetRenderer(), pkRenderer);
    EXPECT_EQ(NiDX9Renderer::GetDX9Renderer(), pkRenderer);
    EXPECT_NE(pkRenderer->GetD3DDevice(), nullptr);
    EXPECT_NE(NiDX9Renderer::GetDirect3D(), nullptr);
    EXPECT_STREQ(NiDX9Renderer::GetLastErrorString(), "");
    EXPECT_EQ(pkRenderer->GetBehaviorFlags(), d3d9::D3DCREATE_HARDWARE_VERTEXPROCESSING);
    EXPECT_STREQ(pkRenderer->GetDeviceDescription(), " HWVP");
    EXPECT_EQ(pkRenderer->GetAdapterFormat(), d3d9::D3DFMT_X8R8G8B8);
    EXPECT_TRUE(pkRenderer->GetPresentParameters().Windowed);
    // Size 0 takes the desktop's.
    NiRenderTargetGroup* pkDefault = pkRenderer->GetDefaultRenderTargetGroup();
    ASSERT_NE(pkDefault, nullptr);
    EXPECT_EQ(pkDefault->GetWidth(0), 1024u);
    EXPECT_EQ(pkDefault->GetHeight(0), 768u);
    EXPECT_EQ(pkRenderer->GetCurrentRenderTargetGroup(), nullptr);
    // Four blend matrices: skinning on the device; eight texture sets.
    EXPECT_EQ(pkRenderer->GetFlags(), NiRenderer::CAPS_HW_SKINNING);
    EXPECT_EQ(NiDX9GeometryRendererData::GetTextureSetLimit(), 8u);
    EXPECT_TRUE(NiDX9BufferGroupManager::GetInstance()->GetPartitionFlag());
    EXPECT_EQ(pkRenderer->GetDeviceCaps()->MaxStreams, 16u);
    EXPECT_EQ(pkRenderer->GetMaxStreams(), 16u);

    // One at a time.
    EXPECT_EQ(NiDX9Renderer::Create({}), nullptr);
    EXPECT_STREQ(NiDX9Renderer::GetLastErrorString(),
                 "Creation failed: A Direct3D 9 renderer already exists");
    EXPECT_EQ(NiRenderer::GetRenderer(), pkRenderer);

    m_spRenderer = nullptr;
    EXPECT_EQ(NiRenderer::GetRenderer(), nullptr);
    EXPECT_EQ(NiDX9Renderer::GetDX9Renderer(), nullptr);
    EXPECT_EQ(NiDX9BufferGroupManager::GetInstance(), nullptr);
}

TEST_F(DX9RendererTest, BehaviourFlagRules) {
    using R = NiDX9Renderer;
    constexpr std::uint32_t HW = d3d9::D3DCREATE_HARDWARE_VERTEXPROCESSING;
    constexpr std::uint32_t SW = d3d9::D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    constexpr std::uint32_t MIXED = d3d9::D3DCREATE_MIXED_VERTEXPROCESSING;
    constexpr std::uint32_t PURE = d3d9::D3DCREATE_PUREDEVICE;
    constexpr std::uint32_t MT = d3d9::D3DCREATE_MULTITHREADED;
    const struct {
        std::uint32_t uiUse;
        std::uint32_t uiBehavior;
        const char* pcDescription;
    } akCases[] = {
        {R::USE_NOFLAGS, HW, " HWVP"},
        {R::USE_PURE_DEVICE, PURE | HW, "PURE HWVP"},
        {R::USE_SOFTWARE_VERTEXPROCESSING | R::USE_PURE_DEVICE, SW, " SWVP"},
        {R::USE_MIXED_VERTEXPROCESSING | R::USE_PURE_DEVICE, MIXED, " MIXVP"},
        {R::USE_SOFTWARE_VERTEXPROCESSING | R::USE_MIXED_VERTEXPROCESSING, SW, " SWVP"},
        {R::USE_MULTITHREADED | R::USE_PURE_DEVICE, MT | PURE | HW, "PURE MT HWVP"},
    };
    for (const auto& kCase : akCases) {
        EXPECT_EQ(NiDX9Renderer::GetBehaviorFlags(kCase.uiUse), kCase.uiBehavior) << kCase.uiUse;
        NiDX9Renderer::CreationParameters kParams;
        kParams.uiUseFlags = kCase.uiUse;
        NiDX9Renderer* pkRenderer = Create(kParams);
        ASSERT_NE(pkRenderer, nullptr) << kCase.uiUse;
        d3d9::D3DDEVICE_CREATION_PARAMETERS kCreation;
        pkRenderer->GetD3DDevice()->GetCreationParameters(&kCreation);
        EXPECT_EQ(kCreation.BehaviorFlags, kCase.uiBehavior);
        EXPECT_STREQ(pkRenderer->GetDeviceDescription(), kCase.pcDescription);
        m_spRenderer = nullptr;
    }
}

TEST_F(DX9RendererTest, FullScreenModesOnASecondAdapter) {
    d3d9::SetAdapterDescriptions(TwoAdapters(4, 8));
    NiDX9Renderer::CreationParameters kParams;
    kParams.uiUseFlags = NiDX9Renderer::USE_FULLSCREEN | NiDX9Renderer::USE_STENCIL;
    kParams.uiAdapter = 1;
    kParams.uiWidth = 800;
    kParams.uiHeight = 600;
    kParams.uiFrameBufferFormat = NiDX9Renderer::FBFMT_A8R8G8B8;
    kParams.uiRefreshRate = 80;  // 85 is nearer than 72
    kParams.uiPresentationInterval = 0;
    NiDX9Renderer* pkRenderer = Create(kParams);
    ASSERT_NE(pkRenderer, nullptr);
    const d3d9::D3DPRESENT_PARAMETERS& kPresent = pkRenderer->GetPresentParameters();
    EXPECT_FALSE(kPresent.Windowed);
    EXPECT_EQ(kPresent.FullScreen_RefreshRateInHz, 85u);
    EXPECT_EQ(kPresent.BackBufferFormat, d3d9::D3DFMT_A8R8G8B8);
    EXPECT_EQ(kPresent.AutoDepthStencilFormat, d3d9::D3DFMT_D24S8);
    EXPECT_EQ(kPresent.PresentationInterval, d3d9::D3DPRESENT_INTERVAL_IMMEDIATE);
    EXPECT_EQ(pkRenderer->GetAdapterFormat(), d3d9::D3DFMT_X8R8G8B8);  // displayed without alpha
    EXPECT_EQ(pkRenderer->GetAdapter(), 1u);
    m_spRenderer = nullptr;

    // A 16-bit mode of that size; no rate asked for gives the default.
    kParams.uiFrameBufferFormat = NiDX9Renderer::FBFMT_R5G6B5;
    kParams.uiRefreshRate = 0;
    ASSERT_NE(Create(kParams), nullptr);
    EXPECT_EQ(m_spRenderer->GetPresentParameters().FullScreen_RefreshRateInHz, 0u);
    EXPECT_EQ(m_spRenderer->GetAdapterFormat(), d3d9::D3DFMT_R5G6B5);
    m_spRenderer = nullptr;
}

TEST_F(DX9RendererTest, CreationFailuresLeaveTheirReason) {
    d3d9::SetAdapterDescriptions(TwoAdapters(4, 8));
    NiDX9Renderer::CreationParameters kFullScreen;
    kFullScreen.uiUseFlags = NiDX9Renderer::USE_FULLSCREEN;
    kFullScreen.uiAdapter = 1;
    kFullScreen.uiWidth = 1600;
    kFullScreen.uiHeight = 1200;

    NiDX9Renderer::CreationParameters kNoAdapter;
    kNoAdapter.uiAdapter = 2;
    NiDX9Renderer::CreationParameters kNotDisplayable = kFullScreen;
    kNotDisplayable.uiWidth = 800;
    kNotDisplayable.uiHeight = 600;
    kNotDisplayable.uiFrameBufferFormat = NiDX9Renderer::FBFMT_A8;
    NiDX9Renderer::CreationParameters kBadDevType;
    kBadDevType.eDevType = d3d9::D3DDEVTYPE_SW;
    NiDX9Renderer::CreationParameters kBadFormat;
    kBadFormat.uiFrameBufferFormat = 99;

    for (const NiDX9Renderer::CreationParameters* pkParams :
         {&kFullScreen, &kNoAdapter, &kNotDisplayable, &kBadDevType, &kBadFormat}) {
        NiDX9Renderer::SetLastErrorString(nullptr);
        EXPECT_EQ(Create(*pkParams), nullptr);
        EXPECT_EQ(std::strncmp(NiDX9Renderer::GetLastErrorString(), "Creation failed: ", 17), 0)
            << NiDX9Renderer::GetLastErrorString();
        EXPECT_EQ(NiRenderer::GetRenderer(), nullptr);
    }
    EXPECT_STREQ(NiDX9Renderer::GetLastErrorString(), "Creation failed: Unknown frame buffer format");
}

TEST_F(DX9RendererTest, CapabilitiesSetTheFlagsAndTheTextureSetLimit) {
    d3d9::SetAdapterDescriptions(TwoAdapters(2, 4));
    NiDX9Renderer::CreationParameters kParams;
    kParams.uiAdapter = 1;
    ASSERT_NE(Create(kParams), nullptr);
    EXPECT_EQ(m_spRenderer->GetFlags(), 0u);  // two blend matrices on the device
    EXPECT_EQ(NiDX9GeometryRendererData::GetTextureSetLimit(), 4u);
    EXPECT_FALSE(NiDX9BufferGroupManager::GetInstance()->GetPartitionFlag());
    m_spRenderer = nullptr;

    // Software vertex processing blends any number of matrices.
    kParams.uiUseFlags = NiDX9Renderer::USE_SOFTWARE_VERTEXPROCESSING;
    ASSERT_NE(Create(kParams), nullptr);
    EXPECT_EQ(m_spRenderer->GetFlags(), NiRenderer::CAPS_HW_SKINNING);
}

// ---------------------------------------------------------------- slots

TEST_F(DX9RendererTest, ClearValuesAndRenderStateSwitches) {
    NiDX9Renderer* pkRenderer = Create();
    ASSERT_NE(pkRenderer, nullptr);
    pkRenderer->SetBackgroundColor(NiColorA(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(pkRenderer->GetBackgroundColorD3D(), 0xFFFF8000u);
    NiColorA kColor;
    pkRenderer->GetBackgroundColor(kColor);
    EXPECT_FLOAT_EQ(kColor.r, 1.0f);
    EXPECT_FLOAT_EQ(kColor.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(kColor.b, 0.0f);
    EXPECT_FLOAT_EQ(kColor.a, 1.0f);
    pkRenderer->SetBackgroundColor(NiColor(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(pkRenderer->GetBackgroundColorD3D(), 0xFF0000FFu);

    EXPECT_FLOAT_EQ(pkRenderer->GetDepthClear(), 1.0f);
    pkRenderer->SetDepthClear(0.25f);
    EXPECT_FLOAT_EQ(pkRenderer->GetDepthClear(), 0.25f);
    pkRenderer->SetStencilClear(7);
    EXPECT_EQ(pkRenderer->GetStencilClear(), 7u);

    EXPECT_FALSE(pkRenderer->GetCullSwap());
    EXPECT_TRUE(pkRenderer->SetCullSwap(true));
    EXPECT_TRUE(pkRenderer->GetCullSwap());
    EXPECT_TRUE(pkRenderer->GetRenderState()->GetCullSwap());

    pkRenderer->SetFactorLimit(-3.0f);
    EXPECT_FLOAT_EQ(pkRenderer->GetFactorLimit(), 0.00001f);
    EXPECT_NEAR(pkRenderer->GetRenderState()->GetFactorLimitRatio(), 99999.0f, 1.0f);
    pkRenderer->SetFactorLimit(0.5f);
    EXPECT_FLOAT_EQ(pkRenderer->GetFactorLimit(), 0.5f);
    EXPECT_FLOAT_EQ(pkRenderer->GetRenderState()->GetFactorLimitRatio(), 1.0f);

    NiDX9Renderer::SetLightingFlag(true);
    EXPECT_TRUE(NiDX9Renderer::GetLightingFlag());
    NiDX9Renderer::SetLightingFlag(false);
    EXPECT_FALSE(NiDX9Renderer::GetLightingFlag());

    // Shader declarations may use up to the device's 16 streams.
    struct DeclarationCase {
        std::uint32_t uiEntries;
        std::uint32_t uiStreams;
        bool bMade;
    };
    const DeclarationCase akDeclarations[] = {{4, 1, true}, {2, 16, true}, {4, 17, false}, {0, 0, true}};
    for (const DeclarationCase& kCase : akDeclarations) {
        NiShaderDeclarationPtr spDecl = pkRenderer->CreateShaderDeclaration(kCase.uiEntries, kCase.uiStreams);
        ASSERT_EQ(spDecl != nullptr, kCase.bMade) << kCase.uiStreams;
        if (!spDecl) continue;
        EXPECT_STREQ(spDecl->GetRTTI()->GetName(), "NiDX9ShaderDeclaration");
        EXPECT_EQ(static_cast<NiDX9ShaderDeclaration*>(spDecl.Get())->GetRenderer(), pkRenderer);
        EXPECT_EQ(spDecl->GetStreamCount(), kCase.uiStreams);
        EXPECT_EQ(spDecl->GetMaxEntryCount(), kCase.uiEntries);
    }
    EXPECT_EQ(NiDX9ShaderDeclaration::Create(nullptr, 4, 1), nullptr);
}

TEST_F(DX9RendererTest, UnchangedStatesMakeNoDeviceCall) {
    ASSERT_NE(Create(), nullptr);
    NiD3DRenderState* pkState = m_spRenderer->GetRenderState();
    const std::uint32_t uiBefore = Calls(DeviceCall::SetRenderState);
    pkState->SetRenderState(7, 1);
    pkState->SetRenderState(7, 1);
    pkState->SetRenderState(7, 0);
    EXPECT_EQ(Calls(DeviceCall::SetRenderState), uiBefore + 2);
    pkState->SetSamplerState(0, 0, 3);
    pkState->SetSamplerState(0, 0, 3);
    EXPECT_EQ(Calls(DeviceCall::SetSamplerState), 1u);
}

// ---------------------------------------------------------------- frame

TEST_F(DX9RendererTest, FrameReachesTheDevice) {
    NiDX9Renderer* pkRenderer = Create();
    ASSERT_NE(pkRenderer, nullptr);
    d3d9::IDirect3DDevice9* pkDevice = pkRenderer->GetD3DDevice();
    pkRenderer->SetBackgroundColor(NiColorA(0.0f, 1.0f, 0.0f, 1.0f));

    EXPECT_FALSE(pkRenderer->DisplayFrame());  // out of order: nothing reaches the device
    EXPECT_TRUE(pkRenderer->BeginFrame());
    EXPECT_TRUE(pkDevice->IsInScene());
    NiRenderTargetGroup* pkTarget = pkRenderer->GetDefaultRenderTargetGroup();
    EXPECT_TRUE(pkRenderer->BeginUsingRenderTargetGroup(pkTarget, NiRenderer::CLEAR_ALL));
    EXPECT_EQ(pkRenderer->GetCurrentRenderTargetGroup(), pkTarget);
    EXPECT_EQ(Calls(DeviceCall::Clear), 1u);
    // Without stencil bits only colour and depth are cleared.
    EXPECT_EQ(pkDevice->GetLastClear().uiFlags, d3d9::D3DCLEAR_TARGET | d3d9::D3DCLEAR_ZBUFFER);
    EXPECT_EQ(pkDevice->GetLastClear().uiColor, 0xFF00FF00u);
    EXPECT_FLOAT_EQ(pkDevice->GetLastClear().fZ, 1.0f);

    pkRenderer->ClearBuffer(nullptr, NiRenderer::CLEAR_NONE);  // flags 0 clear nothing
    EXPECT_EQ(Calls(DeviceCall::Clear), 1u);
    const NiRect<float> kHalf(0.0f, 0.5f, 1.0f, 0.5f);
    pkRenderer->ClearBuffer(&kHalf, NiRenderer::CLEAR_ZBUFFER);
    EXPECT_EQ(Calls(DeviceCall::Clear), 2u);
    EXPECT_EQ(pkDevice->GetLastClear().uiRectCount, 1u);
    EXPECT_EQ(pkDevice->GetLastClear().uiFlags, d3d9::D3DCLEAR_ZBUFFER);

    const NiRect<float> kPort(0.25f, 0.75f, 1.0f, 0.5f);
    pkRenderer->SetScreenSpaceCameraData(&kPort);
    EXPECT_EQ(pkRenderer->GetViewport().uiX, 256u);
    EXPECT_EQ(pkRenderer->GetViewport().uiY, 0u);
    EXPECT_EQ(pkRenderer->GetViewport().uiWidth, 512u);
    EXPECT_EQ(pkRenderer->GetViewport().uiHeight, 384u);

    EXPECT_TRUE(pkRenderer->EndUsingRenderTargetGroup());
    EXPECT_EQ(pkRenderer->GetCurrentRenderTargetGroup(), nullptr);
    EXPECT_TRUE(pkRenderer->EndFrame());
    EXPECT_FALSE(pkDevice->IsInScene());
    EXPECT_TRUE(pkRenderer->DisplayFrame());
    EXPECT_EQ(Calls(DeviceCall::BeginScene), 1u);
    EXPECT_EQ(Calls(DeviceCall::EndScene), 1u);
    EXPECT_EQ(Calls(DeviceCall::Present), 1u);
    EXPECT_EQ(pkRenderer->GetFrameCount(), 1u);

    // An off-screen frame ends its scene and presents nothing.
    EXPECT_TRUE(pkRenderer->BeginOffScreenFrame());
    EXPECT_TRUE(pkRenderer->EndOffScreenFrame());
    EXPECT_EQ(Calls(DeviceCall::BeginScene), 2u);
    EXPECT_EQ(Calls(DeviceCall::EndScene), 2u);
    EXPECT_EQ(Calls(DeviceCall::Present), 1u);
}

TEST_F(DX9RendererTest, PerspectiveCameraMapsTheFrustumToClipSpace) {
    NiDX9Renderer* pkRenderer = Create();
    ASSERT_NE(pkRenderer, nullptr);
    ASSERT_TRUE(pkRenderer->BeginFrame());
    ASSERT_TRUE(pkRenderer->BeginUsingRenderTargetGroup(pkRenderer->GetDefaultRenderTargetGroup(), 0));
    NiCameraPtr spCamera = new NiCamera;
    spCamera->SetViewFrustum(NiFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 101.0f, false));
    spCamera->SetTranslate(NiPoint3(0.0f, 0.0f, 0.0f));
    spCamera->Update(0.0f);
    pkRenderer->SetCameraData(spCamera);
    const d3d9::D3DMATRIX& kProj = pkRenderer->GetProjectionMatrix();
    EXPECT_FLOAT_EQ(kProj.m[0][0], 2.0f);
    EXPECT_FLOAT_EQ(kProj.m[1][1], 2.0f);
    EXPECT_FLOAT_EQ(kProj.m[2][3], 1.0f);
    // The near plane maps to depth 0 and the far plane to depth 1.
    EXPECT_NEAR(kProj.m[2][2] * 1.0f + kProj.m[3][2], 0.0f, 1e-5f);
    EXPECT_NEAR((kProj.m[2][2] * 101.0f + kProj.m[3][2]) / 101.0f, 1.0f, 1e-5f);
    EXPECT_EQ(pkRenderer->GetViewport().uiWidth, 1024u);
    EXPECT_TRUE(pkRenderer->EndUsingRenderTargetGroup());
    EXPECT_TRUE(pkRenderer->EndFrame());
}

// --------------------------------------------------------- renderer data

namespace {
NiPoint3 g_akDX9TestVertices[3] = {NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)};
NiPoint3 g_akDX9TestNormals[3] = {NiPoint3(0, 0, 1), NiPoint3(0, 0, 1), NiPoint3(0, 0, 1)};
std::uint16_t g_ausDX9TestTriangle[3] = {0, 1, 2};

NiTriShapeData* MakeDX9TestShapeData(std::uint16_t usConsistency) {
    NiTriShapeData* pkData = new NiTriShapeData(3, g_akDX9TestVertices, g_akDX9TestNormals, nullptr, nullptr,
                                                0, 0, 1, g_ausDX9TestTriangle);
    pkData->SetConsistency(usConsistency);
    return pkData;
}
}  // namespace

TEST_F(DX9RendererTest, GeometryDataGetsItsRecordByConsistencyAndLosesItOnPurge) {
    NiDX9Renderer* pkRenderer = Create();
    ASSERT_NE(pkRenderer, nullptr);
    NiDX9BufferGroupManager* pkManager = NiDX9BufferGroupManager::GetInstance();
    const struct {
        std::uint16_t usConsistency;
        std::uint32_t uiGroupKind;
    } akCases[] = {{NiGeometryData::STATIC, NiDX9BufferGroup::KIND_PACKED},
                   {NiGeometryData::MUTABLE, NiDX9BufferGroup::KIND_SEPARATE},
                   {NiGeometryData::VOLATILE, NiDX9BufferGroup::KIND_RING}};
    for (const auto& kCase : akCases) {
        NiRefPtr<NiTriShapeData> spData = MakeDX9TestShapeData(kCase.usConsistency);
        NiRefPtr<NiTriShape> spShape = new NiTriShape(spData);
        const std::uint32_t uiBuffers = Calls(DeviceCall::CreateVertexBuffer);
        EXPECT_TRUE(pkRenderer->RenderTriShape(spShape));
        auto* pkRecord = dynamic_cast<NiDX9GeometryRendererData*>(spData->GetRendererData());
        ASSERT_NE(pkRecord, nullptr) << kCase.usConsistency;
        EXPECT_EQ(Calls(DeviceCall::CreateVertexBuffer), uiBuffers + 1);
        NiDX9BufferGroup* pkGroup = pkRecord->GetGroup();
        EXPECT_EQ(pkGroup, pkRenderer->GetBufferGroup(spData));
        EXPECT_EQ(pkGroup->IsDynamic(), kCase.uiGroupKind == NiDX9BufferGroup::KIND_RING);
        EXPECT_EQ(pkGroup->GetRefCount(), 1u);
        EXPECT_EQ(pkRecord->m_uiPrimitiveType, 4u);
        EXPECT_EQ(pkRecord->m_uiVertexCount, 3u);
        EXPECT_EQ(pkRecord->GetStrides()[0], 24u);  // position and normal
        EXPECT_TRUE(spData->HasVertexData(3));
        EXPECT_FALSE(spData->HasVertexData(4));
        ASSERT_NE(pkRecord->GetRanges()[0], nullptr);
        EXPECT_NE(pkRecord->GetRanges()[0]->m_pkVB, nullptr);

        // Drawn again: the record is kept, no buffer is made.
        EXPECT_TRUE(pkRenderer->RenderTriShape(spShape));
        EXPECT_EQ(spData->GetRendererData(), pkRecord);
        EXPECT_EQ(Calls(DeviceCall::CreateVertexBuffer), uiBuffers + 1);

        pkRenderer->PurgeGeometryData(spData);
        EXPECT_EQ(spData->GetRendererData(), nullptr);
        EXPECT_EQ(pkGroup->GetRefCount(), 0u);
        pkRenderer->PurgeGeometryData(spData);  // nothing left to purge
    }
    EXPECT_EQ(NiDX9GeometryRendererData::GetLiveCount(), 0u);
    EXPECT_EQ(pkManager->GetGroupCount(), 3u);  // the renderer's packed group, separate and ring
}

TEST_F(DX9RendererTest, VolatileDataIsWrittenInFullAndStripsDrawAsStrips) {
    NiDX9Renderer* pkRenderer = Create();
    ASSERT_NE(pkRenderer, nullptr);
    NiRefPtr<NiTriShapeData> spData = MakeDX9TestShapeData(NiGeometryData::MUTABLE);
    NiDX9BufferGroup* pkRing = NiDX9BufferGroupManager::GetInstance()->GetGroup(NiDX9BufferGroup::KIND_RING);
    spData->ClearRevisions();
    ASSERT_TRUE(pkRing->CreateGeometryRendererData(spData, nullptr));
    EXPECT_EQ(spData->GetConsistency(), NiGeometryData::VOLATILE);
    EXPECT_EQ(spData->GetDirtyFlags() & NiGeometryData::DIRTY_MASK, 0xFFFu);
    auto* pkRecord = static_cast<NiDX9GeometryRendererData*>(spData->GetRendererData());
    EXPECT_EQ(pkRecord->GetRanges()[0]->m_uiLockFlags, d3d9::D3DLOCK_DISCARD);

    const std::uint16_t ausLengths[1] = {3};
    NiRefPtr<NiTriStripsData> spStrips = new NiTriStripsData(
        3, g_akDX9TestVertices, nullptr, nullptr, nullptr, 0, 0, 1, 1, ausLengths, g_ausDX9TestTriangle);
    spStrips->SetConsistency(NiGeometryData::STATIC);
    NiRefPtr<NiTriStrips> spShape = new NiTriStrips(spStrips);
    EXPECT_TRUE(pkRenderer->RenderTriStrips(spShape));
    auto* pkStripRecord = static_cast<NiDX9GeometryRendererData*>(spStrips->GetRendererData());
    ASSERT_NE(pkStripRecord, nullptr);
    EXPECT_EQ(pkStripRecord->m_uiPrimitiveType, 5u);
    EXPECT_EQ(pkStripRecord->GetStrides()[0], 12u);
}

TEST_F(DX9RendererTest, SkinPartitionsGetOneRecordEachAndLoseThemOnPurge) {
    NiDX9Renderer* pkRenderer = Create();
    ASSERT_NE(pkRenderer, nullptr);
    ASSERT_TRUE(NiDX9BufferGroupManager::GetInstance()->GetPartitionFlag());
    NiRefPtr<NiTriShapeData> spData = MakeDX9TestShapeData(NiGeometryData::STATIC);
    NiSkinPartitionPtr spPartition = new NiSkinPartition;
    NiSkinPartition::Partition* pkParts = new NiSkinPartition::Partition[2];
    pkParts[0].m_usVertices = 3;
    pkParts[0].m_usBonesPerVertex = 2;
    pkParts[1].m_usVertices = 2;
    pkParts[1].m_usStrips = 1;
    spPartition->SetPartitions(2, pkParts);
    NiSkinInstancePtr spSkin = new NiSkinInstance;
    spSkin->SetSkinPartition(spPartition);
    NiRefPtr<NiTriShape> spShape = new NiTriShape(spData);
    spShape->SetSkinInstance(spSkin);

    EXPECT_TRUE(pkRenderer->RenderTriShape(spShape));
    EXPECT_EQ(spData->GetRendererData(), nullptr);
    auto* pkFirst = dynamic_cast<NiDX9GeometryRendererData*>(pkParts[0].m_pkBuffData);
    auto* pkSecond = dynamic_cast<NiDX9GeometryRendererData*>(pkParts[1].m_pkBuffData);
    ASSERT_TRUE(pkFirst && pkSecond);
    EXPECT_EQ(pkFirst->m_uiPrimitiveType, 4u);
    EXPECT_EQ(pkSecond->m_uiPrimitiveType, 5u);
    EXPECT_EQ(pkFirst->m_uiVertexCount, 3u);
    EXPECT_EQ(pkFirst->GetStrides()[0], 24u + 8u);  // two blend weights
    // One slab per vertex layout in the renderer's packed group.
    EXPECT_EQ(Calls(DeviceCall::CreateVertexBuffer), 2u);
    EXPECT_EQ(pkFirst->GetGroup(), pkSecond->GetGroup());
    EXPECT_EQ(pkFirst->GetGroup()->GetRefCount(), 2u);

    pkRenderer->PurgeSkinPartitionRendererData(spPartition);
    EXPECT_EQ(pkParts[0].m_pkBuffData, nullptr);
    EXPECT_EQ(pkParts[1].m_pkBuffData, nullptr);
    EXPECT_EQ(NiDX9GeometryRendererData::GetLiveCount(), 0u);

    // Made again, then the partition goes: it asks the renderer first.
    EXPECT_TRUE(pkRenderer->RenderTriShape(spShape));
    EXPECT_EQ(NiDX9GeometryRendererData::GetLiveCount(), 2u);
    spShape->SetSkinInstance(nullptr);
    spSkin = nullptr;
    spPartition = nullptr;
    EXPECT_EQ(NiDX9GeometryRendererData::GetLiveCount(), 0u);
}

TEST_F(DX9RendererTest, SkinInstancePurgeFreesTheBoneMatrixBuffers) {
    ASSERT_NE(Create(), nullptr);
    NiSkinInstancePtr spSkin = new NiSkinInstance;
    NiSkinInstance::RendererSkinningData& kData = spSkin->GetRendererSkinningData();
    kData.m_pvBoneMatrices = NiAlignedMalloc(256, 16);
    kData.m_uiBoneMatrixBytes = 256;
    kData.m_uiBoneMatrixAlignment = 16;
    m_spRenderer->PurgeSkinInstance(spSkin);
    EXPECT_EQ(kData.m_pvBoneMatrices, nullptr);
    EXPECT_EQ(kData.m_uiBoneMatrixBytes, 0u);
    m_spRenderer->PurgeSkinInstance(nullptr);
}

TEST_F(DX9RendererTest, RecordsOutlivingTheRendererGiveTheirBuffersBack) {
    ASSERT_NE(Create(), nullptr);
    NiRefPtr<NiTriShapeData> spData = MakeDX9TestShapeData(NiGeometryData::MUTABLE);
    NiRefPtr<NiTriShape> spShape = new NiTriShape(spData);
    ASSERT_TRUE(m_spRenderer->RenderTriShape(spShape));
    auto* pkRecord = static_cast<NiDX9GeometryRendererData*>(spData->GetRendererData());
    d3d9::IDirect3DVertexBuffer9* pkVB = pkRecord->GetRanges()[0]->m_pkVB;
    pkVB->AddRef();
    m_spRenderer = nullptr;
    EXPECT_EQ(pkRecord->GetGroup(), nullptr);
    EXPECT_EQ(pkRecord->GetStreamCount(), 0u);
    EXPECT_EQ(pkVB->Release(), 0u);  // the buffer went with the group
    spShape = nullptr;
    spData = nullptr;  // deletes the detached record
    EXPECT_EQ(NiDX9GeometryRendererData::GetLiveCount(), 0u);
}

TEST_F(DX9RendererTest, MaterialPurgeFreesTheDeviceMaterial) {
    ASSERT_NE(Create(), nullptr);
    NiRefPtr<NiMaterialProperty> spMaterial = new NiMaterialProperty;
    spMaterial->SetRendererData(new NiD3DMaterialRecord);
    m_spRenderer->PurgeMaterial(spMaterial);
    EXPECT_EQ(spMaterial->GetRendererData(), nullptr);
    m_spRenderer->PurgeMaterial(spMaterial);  // nothing left
    m_spRenderer->PurgeMaterial(nullptr);
}

// ------------------------------------------------------ depth-stencil hooks

TEST_F(DX9RendererTest, DestroyedDepthBufferIsUnboundFromTheRenderersDevice) {
    ASSERT_NE(Create(), nullptr);
    d3d9::IDirect3DDevice9* pkDevice = m_spRenderer->GetD3DDevice();
    d3d9::IDirect3DSurface9* pkBound = nullptr;
    ASSERT_EQ(pkDevice->GetDepthStencilSurface(&pkBound), d3d9::D3D_OK);
    NiRefPtr<NiDX9DepthStencilBufferData> spBuffer = new NiDX9ImplicitDepthStencilBufferData;
    spBuffer->SetSurface(pkBound);
    pkBound->Release();
    spBuffer = nullptr;
    EXPECT_EQ(Calls(DeviceCall::SetDepthStencilSurface), 1u);
    d3d9::IDirect3DSurface9* pkAfter = nullptr;
    EXPECT_EQ(pkDevice->GetDepthStencilSurface(&pkAfter), d3d9::D3DERR_NOTFOUND);

    // A buffer whose surface is not bound is not unbound.
    d3d9::IDirect3DSurface9* pkOther = nullptr;
    ASSERT_EQ(pkDevice->CreateDepthStencilSurface(64, 64, d3d9::D3DFMT_D16, d3d9::D3DMULTISAMPLE_NONE, 0, 0,
                                                  &pkOther, nullptr),
              d3d9::D3D_OK);
    pkDevice->SetDepthStencilSurface(pkOther);
    spBuffer = new NiDX9AdditionalDepthStencilBufferData;
    d3d9::IDirect3DSurface9* pkUnbound = nullptr;
    pkDevice->CreateDepthStencilSurface(64, 64, d3d9::D3DFMT_D16, d3d9::D3DMULTISAMPLE_NONE, 0, 0, &pkUnbound,
                                        nullptr);
    spBuffer->SetSurface(pkUnbound);
    pkUnbound->Release();
    const std::uint32_t uiSets = Calls(DeviceCall::SetDepthStencilSurface);
    spBuffer = nullptr;
    EXPECT_EQ(Calls(DeviceCall::SetDepthStencilSurface), uiSets);
    pkOther->Release();
}

TEST_F(DX9RendererTest, RenderTargetTexturesGetDefaultPoolRenderTargets) {
    NiDX9Renderer* pkRenderer = Create();
    ASSERT_NE(pkRenderer, nullptr);
    NiTexture::FormatPrefs kPrefs;
    NiRenderedTexturePtr spTexture = NiRenderedTexture::Create(64, 32, pkRenderer, kPrefs);
    ASSERT_NE(spTexture, nullptr);
    auto* pkData = static_cast<NiDX9TextureData*>(spTexture->GetRendererData());
    ASSERT_NE(pkData, nullptr);
    EXPECT_EQ(pkData->GetKind(), NiDX9TextureData::KIND_RENDERED);
    auto* pkBuffer = static_cast<NiDX9TextureBufferData*>(spTexture->GetBuffer()->GetRendererData());
    ASSERT_NE(pkBuffer, nullptr);
    EXPECT_EQ(pkBuffer->GetSurfaceDesc()->Usage, d3d9::D3DUSAGE_RENDERTARGET);
    EXPECT_EQ(pkBuffer->GetSurfaceDesc()->Width, 64u);

    NiRefPtr<NiRenderedCubeMap> spCube = NiRenderedCubeMap::Create(256, pkRenderer, kPrefs);
    ASSERT_NE(spCube, nullptr);
    auto* pkCube = static_cast<d3d9::IDirect3DCubeTexture9*>(
        static_cast<NiDX9TextureData*>(spCube->GetRendererData())->GetD3DTexture());
    EXPECT_EQ(pkCube->GetLevelCount(), 1u);
    for (std::uint32_t uiFace = 0; uiFace < NiRenderedCubeMap::FACE_NUM; ++uiFace) {
        auto* pkFace = static_cast<NiDX9TextureBufferData*>(spCube->GetFaceBuffer(uiFace)->GetRendererData());
        ASSERT_NE(pkFace, nullptr);
        EXPECT_EQ(pkFace->GetSurface(), pkCube->Face(uiFace, 0));
        EXPECT_EQ(pkFace->GetSurfaceDesc()->Width, 256u);
    }
    // Compressed layouts have no render-target format.
    kPrefs.m_ePixelLayout = NiTexture::FormatPrefs::COMPRESSED;
    EXPECT_EQ(NiRenderedTexture::Create(64, 64, pkRenderer, kPrefs), nullptr);
    EXPECT_FALSE(pkRenderer->CreateSourceTextureRendererData(nullptr));
    spTexture = nullptr;
    spCube = nullptr;
}

TEST_F(DX9RendererTest, DynamicTexturesOwnACompanionWithoutDeviceSupport) {
    for (bool bSupport : {true, false}) {
        std::vector<d3d9::AdapterDescription> kAdapters{d3d9::HeadlessAdapterDescription()};
        if (!bSupport) kAdapters[0].kCaps.Caps2 &= ~d3d9::D3DCAPS2_DYNAMICTEXTURES;
        d3d9::SetAdapterDescriptions(kAdapters);
        NiDX9Renderer* pkRenderer = Create();
        d3d9::ResetAdapterDescriptions();
        ASSERT_NE(pkRenderer, nullptr);
        NiDynamicTexturePtr spTexture = NiDynamicTexture::Create(32, 16);
        ASSERT_NE(spTexture, nullptr);
        auto* pkData = static_cast<NiDX9DynamicTextureData*>(spTexture->GetRendererData());
        ASSERT_NE(pkData, nullptr);
        EXPECT_EQ(pkData->GetKind(), NiDX9TextureData::KIND_DYNAMIC);
        EXPECT_EQ(pkData->GetSystemMemoryTexture() != nullptr, !bSupport);
        EXPECT_EQ(NiDynamicTexture::Create(32, 16, NiTexture::FormatPrefs(), true), nullptr);
        spTexture = nullptr;
        m_spRenderer = nullptr;
        NiDX9Renderer::ReleaseDirect3D();
    }
}

TEST_F(DX9RendererTest, SourceTexturesGetADirect3DTextureInTheChosenFormat) {
    NiDX9Renderer* pkRenderer = Create();
    ASSERT_NE(pkRenderer, nullptr);
    NiPixelData* pkPixels = new NiPixelData(16, 16, NiPixelFormat::BGRX32);
    NiRefPtr<NiSourceTexture> spTexture = NiSourceTexture::Create(
        pkPixels, NiTexture::FormatPrefs(NiTexture::FormatPrefs::TRUE_COLOR_32, 0, 0));
    ASSERT_TRUE(pkRenderer->CreateSourceTextureRendererData(spTexture));
    auto* pkData = static_cast<NiDX9SourceTextureData*>(spTexture->GetRendererData());
    ASSERT_NE(pkData, nullptr);
    EXPECT_FALSE(pkData->IsPlaceholder());
    EXPECT_EQ(NiDX9PixelFormat::ToD3DFormat(pkData->GetPixelFormat()), d3d9::D3DFMT_X8R8G8B8);
    // A texture with data keeps it.
    EXPECT_TRUE(pkRenderer->CreateSourceTextureRendererData(spTexture));
    EXPECT_EQ(spTexture->GetRendererData(), pkData);
    // 16-bit layouts without alpha get R5G6B5.
    const NiPixelFormat* pkChosen = pkRenderer->ChooseTextureFormat(
        NiTexture::FormatPrefs(NiTexture::FormatPrefs::HIGH_COLOR_16, 0, 0), NiPixelFormat::BGRX32, false);
    ASSERT_NE(pkChosen, nullptr);
    EXPECT_EQ(NiDX9PixelFormat::ToD3DFormat(*pkChosen), d3d9::D3DFMT_R5G6B5);
    spTexture = nullptr;
    NiTexture::ReleasePlaceholders();
}

}  // namespace dx9_renderer_test
