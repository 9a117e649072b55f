#include "engine/dx9/dx9_renderer_statics.h"
#include "engine/dx9/dx9_record_pools.h"
#include "engine/engine_testutil.h"
#include "platform/d3d9/direct3d.h"

#include <cmath>
#include <string>

namespace dx9_renderer_statics_test {

using Statics = NiDX9RendererStatics;

TEST(DX9RendererStatics, FrameBufferFormatTableBothWays) {
    struct Row {
        std::uint32_t uiCode;
        d3d9::D3DFORMAT eFormat;
        d3d9::D3DFORMAT eDisplay;
    };
    const Row akRows[] = {
        {1, d3d9::D3DFMT_R8G8B8, d3d9::D3DFMT_R8G8B8},
        {2, d3d9::D3DFMT_A8R8G8B8, d3d9::D3DFMT_X8R8G8B8},
        {3, d3d9::D3DFMT_X8R8G8B8, d3d9::D3DFMT_X8R8G8B8},
        {4, d3d9::D3DFMT_R5G6B5, d3d9::D3DFMT_R5G6B5},
        {5, d3d9::D3DFMT_X1R5G5B5, d3d9::D3DFMT_X1R5G5B5},
        {6, d3d9::D3DFMT_A1R5G5B5, d3d9::D3DFMT_X1R5G5B5},
        {7, d3d9::D3DFMT_A4R4G4B4, d3d9::D3DFMT_X4R4G4B4},
        {8, d3d9::D3DFMT_R3G3B2, d3d9::D3DFMT_R3G3B2},
        {9, d3d9::D3DFMT_A8, d3d9::D3DFMT_UNKNOWN},
        {10, d3d9::D3DFMT_A8R3G3B2, d3d9::D3DFMT_UNKNOWN},
        {11, d3d9::D3DFMT_X4R4G4B4, d3d9::D3DFMT_X4R4G4B4},
        {12, d3d9::D3DFMT_R16F, d3d9::D3DFMT_UNKNOWN},
        {13, d3d9::D3DFMT_G16R16F, d3d9::D3DFMT_UNKNOWN},
        {14, d3d9::D3DFMT_A16B16G16R16F, d3d9::D3DFMT_UNKNOWN},
        {15, d3d9::D3DFMT_R32F, d3d9::D3DFMT_UNKNOWN},
        {16, d3d9::D3DFMT_G32R32F, d3d9::D3DFMT_UNKNOWN},
        {17, d3d9::D3DFMT_A32B32G32R32F, d3d9::D3DFMT_UNKNOWN},
    };
    for (const Row& kRow : akRows) {
        EXPECT_EQ(Statics::GetFrameBufferFormat(kRow.eFormat), kRow.uiCode);
        EXPECT_EQ(Statics::GetD3DFormat(kRow.uiCode), kRow.eFormat);
        EXPECT_EQ(Statics::GetDisplayFormat(kRow.uiCode), kRow.eDisplay) << kRow.uiCode;
    }
    // Codes 1-11 are formats 20-30, codes 12-17 formats 111-116.
    EXPECT_EQ(Statics::GetD3DFormat(11), 30u);
    EXPECT_EQ(Statics::GetD3DFormat(12), 111u);
    EXPECT_EQ(Statics::GetFrameBufferFormat(d3d9::D3DFMT_A2R10G10B10), 0u);
    EXPECT_EQ(Statics::GetFrameBufferFormat(d3d9::D3DFMT_UNKNOWN), 0u);
    for (std::uint32_t uiCode : {0u, 18u, 0xFFFFFFFFu}) {
        EXPECT_EQ(Statics::GetD3DFormat(uiCode), d3d9::D3DFMT_UNKNOWN);
        EXPECT_EQ(Statics::GetDisplayFormat(uiCode), d3d9::D3DFMT_UNKNOWN);
    }
}

TEST(DX9RendererStatics, PresentationIntervalsAndMultiSampleTypes) {
    const std::uint32_t auiIntervals[][2] = {{0, 0x80000000u}, {1, 1}, {2, 2}, {3, 4},
                                             {4, 8},           {5, 0}, {99, 0}};
    for (const auto& auiRow : auiIntervals) EXPECT_EQ(Statics::GetPresentationInterval(auiRow[0]), auiRow[1]);

    const std::uint32_t auiSamples[][2] = {
        {0, 0},           {1, 0}, {0x00010000u, 2}, {0x00070000u, 8}, {0x000F0000u, 16}, {0x00100000u, 0},
        {0x80000000u, 1}, {2, 0}};
    for (const auto& auiRow : auiSamples) {
        EXPECT_EQ(Statics::GetMultiSampleType(auiRow[0]), auiRow[1]) << std::hex << auiRow[0];
    }
}

TEST(DX9RendererStatics, ClosestRefreshRate) {
    const std::uint32_t auiRates[] = {60, 70, 75, 85};
    EXPECT_EQ(Statics::GetClosestRefreshRate(auiRates, 4, 0), 0u);
    EXPECT_EQ(Statics::GetClosestRefreshRate(auiRates, 4, 72), 70u);
    EXPECT_EQ(Statics::GetClosestRefreshRate(auiRates, 4, 65), 60u);  // tie: the earlier entry
    EXPECT_EQ(Statics::GetClosestRefreshRate(auiRates, 4, 200), 85u);
    EXPECT_EQ(Statics::GetClosestRefreshRate(auiRates, 0, 60), 0u);
    EXPECT_EQ(Statics::GetClosestRefreshRate(nullptr, 4, 60), 0u);
}

TEST(DX9RendererStatics, DeviceDescription) {
    struct Case {
        std::uint32_t uiFlags;
        const char* pcText;
    };
    const Case akCases[] = {
        {d3d9::D3DCREATE_PUREDEVICE | d3d9::D3DCREATE_HARDWARE_VERTEXPROCESSING, "PURE HWVP"},
        {d3d9::D3DCREATE_SOFTWARE_VERTEXPROCESSING, " SWVP"},
        {d3d9::D3DCREATE_MULTITHREADED | d3d9::D3DCREATE_MIXED_VERTEXPROCESSING, " MT MIXVP"},
        {0x1FF, "PURE MT HWVP MIXVP SWVP"},
        {0, ""},
    };
    for (const Case& kCase : akCases) {
        char acText[Statics::DEVICE_DESCRIPTION_SIZE];
        EXPECT_STREQ(Statics::BuildDeviceDescription(kCase.uiFlags, acText), kCase.pcText);
    }
}

TEST(DX9RendererStatics, BackgroundColorLayout) {
    EXPECT_EQ(Statics::PackBackgroundColor(NiColorA(1.0f, 0.5f, 0.0f, 1.0f)), 0xFFFF8000u);
    const NiColorA kBack = Statics::UnpackBackgroundColor(0xFFFF8000u);
    EXPECT_FLOAT_EQ(kBack.r, 1.0f);
    EXPECT_NEAR(kBack.g, 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(kBack.b, 0.0f);
    EXPECT_FLOAT_EQ(kBack.a, 1.0f);
    // Channels outside 0-1 stay inside their own byte.
    EXPECT_EQ(Statics::PackBackgroundColor(NiColorA(2.0f, -1.0f, NAN, 0.0f)), 0x00FF0000u);
}

TEST(DX9RendererStatics, LastErrorStringIsBounded) {
    Statics::SetLastErrorString("Creation failed: Could not query device caps");
    EXPECT_STREQ(Statics::GetLastErrorString(), "Creation failed: Could not query device caps");
    const std::string kLong(300, 'x');
    Statics::SetLastErrorString(kLong.c_str());
    EXPECT_EQ(std::string(Statics::GetLastErrorString()), std::string(255, 'x'));
    Statics::SetLastErrorString(nullptr);
    EXPECT_STREQ(Statics::GetLastErrorString(), "");
}

TEST(DX9RendererStatics, D3DMatrixFromRotationTranslationScale) {
    // Rotation about Z by a: first row (cos a, sin a, 0).
    const NiMatrix3 kRotate(0.0f, 1.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    const NiPoint3 kTranslate(5.0f, 6.0f, 7.0f);
    d3d9::D3DMATRIX kMatrix;
    Statics::ConvertToD3DMatrix(kRotate, kTranslate, 2.0f, kMatrix);
    const float afExpected[4][4] = {{0, -2, 0, 0}, {2, 0, 0, 0}, {0, 0, 2, 0}, {5, 6, 7, 1}};
    d3d9::D3DMATRIX kTransposed;
    Statics::ConvertToD3DMatrixTransposed(kRotate, kTranslate, 2.0f, kTransposed);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_FLOAT_EQ(kMatrix.m[i][j], afExpected[i][j]) << i << "," << j;
            EXPECT_FLOAT_EQ(kTransposed.m[j][i], afExpected[i][j]) << i << "," << j;
        }
    }
}

class DX9LibraryTest : public NiEngineTest {};

TEST_F(DX9LibraryTest, StartUpFillsDisplayFormatsOnceAndCreatesThePools) {
    const d3d9::D3DFORMAT aeExpected[] = {d3d9::D3DFMT_A8R8G8B8, d3d9::D3DFMT_X8R8G8B8, d3d9::D3DFMT_A1R5G5B5,
                                          d3d9::D3DFMT_X1R5G5B5, d3d9::D3DFMT_R5G6B5};
    ASSERT_EQ(Statics::GetDisplayFormatCount(), 5u);
    for (std::uint32_t i = 0; i < 5; ++i) EXPECT_EQ(Statics::GetDisplayFormatAt(i), aeExpected[i]);
    Statics::AddDisplayFormat(d3d9::D3DFMT_X8R8G8B8);  // already there
    EXPECT_EQ(Statics::GetDisplayFormatCount(), 5u);
    Statics::AddDisplayFormat(d3d9::D3DFMT_X4R4G4B4);
    EXPECT_EQ(Statics::GetDisplayFormatAt(5), d3d9::D3DFMT_X4R4G4B4);
    EXPECT_EQ(Statics::GetDisplayFormatAt(6), d3d9::D3DFMT_UNKNOWN);

    ASSERT_NE(NiDX9RecordPools::GetRenderStateRecordPool(), nullptr);
    EXPECT_EQ(NiDX9RecordPools::GetRenderStateRecordPool()->GetNextBlockSize(), 16u);
    EXPECT_EQ(NiDX9RecordPools::GetStageStateRecordPool()->GetNextBlockSize(), 8u);

    d3d9::IDirect3D9* pkD3D = Statics::CreateDirect3D();
    ASSERT_NE(pkD3D, nullptr);
    EXPECT_EQ(Statics::CreateDirect3D(), pkD3D);  // made once
}

TEST_F(DX9LibraryTest, ShutDownEmptiesTheListsAndPools) {
    // The previous test's additions are gone after its shut-down.
    EXPECT_EQ(Statics::GetDisplayFormatCount(), 5u);
    EXPECT_EQ(Statics::GetDirect3D(), nullptr);
}

TEST_F(DX9LibraryTest, PoolBlocksDoubleAsThePoolRunsDry) {
    NiTObjectPool<NiD3DStageStateRecord>* pkPool = NiDX9RecordPools::GetStageStateRecordPool();
    // Blocks of 8, 16 and 32 records as the pool runs dry.
    const std::uint32_t auiBlocks[] = {8, 16, 32};
    std::uint32_t uiTaken = 0;
    for (std::uint32_t uiBlock : auiBlocks) {
        EXPECT_EQ(pkPool->GetNextBlockSize(), uiBlock);
        NiD3DStageStateRecord* pkRecord = pkPool->Allocate();
        ++uiTaken;
        EXPECT_EQ(pkRecord->m_ucFlag, 0);
        EXPECT_EQ(pkRecord->m_auiValues[3], 0u);
        EXPECT_EQ(pkPool->GetFreeCount(), uiBlock - 1);
        for (std::uint32_t i = 1; i < uiBlock; ++i) pkPool->Allocate();
        uiTaken += uiBlock - 1;
        EXPECT_EQ(pkPool->GetFreeCount(), 0u);
    }
    EXPECT_EQ(uiTaken, 56u);
    EXPECT_EQ(pkPool->GetBlockCount(), 3u);
    EXPECT_EQ(pkPool->GetNextBlockSize(), 64u);

    NiTObjectPool<NiD3DRenderStateRecord>* pkStates = NiDX9RecordPools::GetRenderStateRecordPool();
    NiD3DRenderStateRecord* pkFirst = pkStates->Allocate();
    EXPECT_EQ(pkStates->GetFreeCount(), 15u);
    EXPECT_EQ(pkStates->GetNextBlockSize(), 32u);
    EXPECT_EQ(pkFirst->m_pkNext, nullptr);
    pkStates->Release(pkFirst);
    EXPECT_EQ(pkStates->GetFreeCount(), 16u);
}

}  // namespace dx9_renderer_statics_test
