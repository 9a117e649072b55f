#include "platform/d3d9/d3d9_testutil.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace d3d9;

// A device in a scene with four 16-byte vertices on stream 0 and six 16-bit
// indices.
struct D3D9DrawFixture : ::testing::Test {
    void SetUp() override {
        pkDevice = kDev.pkDevice;
        ASSERT_EQ(
            pkDevice->CreateVertexBuffer(64, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &pkVertices, nullptr),
            D3D_OK);
        ASSERT_EQ(pkDevice->CreateIndexBuffer(12, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &pkIndices, nullptr),
                  D3D_OK);
        SetIndices({0, 1, 2, 2, 1, 3});
        pkDevice->SetFVF(0x142);
        pkDevice->SetStreamSource(0, pkVertices, 0, 16);
        pkDevice->SetIndices(pkIndices);
        pkDevice->BeginScene();
    }
    void TearDown() override {
        pkDevice->EndScene();
        pkVertices->Release();
        pkIndices->Release();
    }
    void SetIndices(std::initializer_list<std::uint16_t> kValues) {
        void* pvData = nullptr;
        ASSERT_EQ(pkIndices->Lock(0, 0, &pvData, 0), D3D_OK);
        std::memcpy(pvData, std::data(kValues), kValues.size() * 2);
        pkIndices->Unlock();
    }

    TestDevice kDev;
    IDirect3DDevice9* pkDevice = nullptr;
    IDirect3DVertexBuffer9* pkVertices = nullptr;
    IDirect3DIndexBuffer9* pkIndices = nullptr;
};

TEST_F(D3D9DrawFixture, DrawsInsideTheBuffersAreLoggedWithTheirBindings) {
    std::uint32_t uiSeen = 0;
    pkDevice->SetDrawHook([&](const IDirect3DDevice9&, const IDirect3DDevice9::DrawRecord& kDraw) {
        ++uiSeen;
        EXPECT_EQ(kDraw.akStreams[0].pkBuffer, pkVertices);
    });
    EXPECT_EQ(pkDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3D_OK);
    EXPECT_EQ(pkDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    ASSERT_EQ(pkDevice->GetDrawLog().size(), 2u);
    const IDirect3DDevice9::DrawRecord& kFirst = pkDevice->GetDrawLog()[0];
    EXPECT_TRUE(kFirst.bIndexed);
    EXPECT_EQ(kFirst.uiFVF, 0x142u);
    EXPECT_EQ(kFirst.pkIndices, pkIndices);
    EXPECT_EQ(kFirst.akStreams[0].uiStride, 16u);
    EXPECT_EQ(uiSeen, 2u);
    EXPECT_EQ(pkDevice->GetRefusedDrawCount(), 0u);
}

TEST_F(D3D9DrawFixture, AnIndexPastTheVertexBufferIsRefused) {
    SetIndices({0, 1, 4, 0, 0, 0});
    EXPECT_EQ(pkDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 5, 0, 1), D3DERR_INVALIDCALL);
    SetIndices({0, 1, 2, 2, 1, 3});
    // The base vertex moves index 3 past the end.
    EXPECT_EQ(pkDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 1, 0, 4, 3, 1), D3DERR_INVALIDCALL);
    // Indices past the index buffer.
    EXPECT_EQ(pkDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 3, 2), D3DERR_INVALIDCALL);
    // Vertices past the vertex buffer, and an offset stream.
    EXPECT_EQ(pkDevice->DrawPrimitive(D3DPT_TRIANGLELIST, 2, 1), D3DERR_INVALIDCALL);
    pkDevice->SetStreamSource(0, pkVertices, 16, 16);
    EXPECT_EQ(pkDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3DERR_INVALIDCALL);
    EXPECT_EQ(pkDevice->GetRefusedDrawCount(), 5u);
    EXPECT_EQ(pkDevice->GetDrawLog().back().hResult, D3DERR_INVALIDCALL);
}

TEST_F(D3D9DrawFixture, DeclarationsNameTheStreamsADrawNeeds) {
    const D3DVERTEXELEMENT9 akElements[] = {{0, 0, 2, 0, 0, 0}, {1, 0, 4, 0, 10, 0}, D3DDECL_END()};
    IDirect3DVertexDeclaration9* pkDeclaration = nullptr;
    ASSERT_EQ(pkDevice->CreateVertexDeclaration(akElements, &pkDeclaration), D3D_OK);
    EXPECT_EQ(pkDeclaration->GetElements().size(), 2u);
    pkDevice->SetVertexDeclaration(pkDeclaration);
    DWORD uiFVF = 1;
    pkDevice->GetFVF(&uiFVF);
    EXPECT_EQ(uiFVF, 0u);
    // Stream 1 is not bound.
    EXPECT_EQ(pkDevice->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);
    pkDevice->SetStreamSource(1, pkVertices, 0, 4);
    EXPECT_EQ(pkDevice->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    EXPECT_EQ(pkDevice->GetDrawLog().back().pkDeclaration, pkDeclaration);
    pkDevice->SetVertexDeclaration(nullptr);
    pkDeclaration->Release();

    const D3DVERTEXELEMENT9 akBadStream[] = {{16, 0, 2, 0, 0, 0}, D3DDECL_END()};
    EXPECT_EQ(pkDevice->CreateVertexDeclaration(akBadStream, &pkDeclaration), D3DERR_INVALIDCALL);
}

TEST_F(D3D9DrawFixture, OutOfRangeSlotsAreRefused) {
    D3DMATRIX kMatrix;
    EXPECT_EQ(pkDevice->SetTransform(512, &kMatrix), D3DERR_INVALIDCALL);
    EXPECT_EQ(pkDevice->SetTransform(D3DTS_WORLD, &kMatrix), D3D_OK);
    EXPECT_EQ(pkDevice->SetStreamSource(16, pkVertices, 0, 16), D3DERR_INVALIDCALL);
    EXPECT_EQ(pkDevice->SetTextureStageState(8, 1, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(pkDevice->SetTextureStageState(7, 33, 0), D3DERR_INVALIDCALL);
    D3DLIGHT9 kLight;
    EXPECT_EQ(pkDevice->GetLight(3, &kLight), D3DERR_INVALIDCALL);
    for (DWORD i = 0; i < 8; ++i) EXPECT_EQ(pkDevice->LightEnable(i, 1), D3D_OK);
    EXPECT_EQ(pkDevice->LightEnable(8, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(pkDevice->LightEnable(0x10000, 0), D3DERR_INVALIDCALL);
    D3DVIEWPORT9 kViewport{600, 0, 100, 100, 0.0f, 1.0f};
    EXPECT_EQ(pkDevice->SetViewport(&kViewport), D3DERR_INVALIDCALL);
    EXPECT_EQ(pkDevice->SetSamplerState(16, D3DSAMP_MINFILTER, 1), D3DERR_INVALIDCALL);
}

}  // namespace
