#include "engine/dx9/d3d_hlsl_shader_program.h"
#include "engine/dx9/d3d_render_state.h"
#include "engine/dx9/d3d_shader.h"
#include "engine/dx9/d3d_shader_constant_map.h"
#include "engine/engine_testutil.h"
#include "platform/d3d9/constant_table.h"
#include "platform/d3d9/d3d9_testutil.h"

#include <cstring>
#include <string>

namespace d3d_shader_constant_test {

using Entry = NiD3DShaderConstantMapEntry;
using Cache = NiD3DShaderConstantCache;

TEST(D3DShaderConstantTables, EveryAttributeTypeRoundTripsThroughBothPlaces) {
    for (std::uint32_t uiType = 0; uiType < Entry::ATTRIB_TYPE_COUNT; ++uiType) {
        EXPECT_EQ(Entry::AttributeTypeToLowByte(uiType), uiType);
        EXPECT_EQ(Entry::LowByteToAttributeType(uiType), uiType);
        EXPECT_EQ(Entry::AttributeTypeToHighByte(uiType), uiType << 8);
        EXPECT_EQ(Entry::HighByteToAttributeType(uiType), uiType);
    }
    EXPECT_EQ(Entry::AttributeTypeToHighByte(14), 0x0E00u);
    EXPECT_EQ(Entry::AttributeTypeToLowByte(14), 14u);
    // Outside the tables: 0, never a read past them.
    EXPECT_EQ(Entry::AttributeTypeToLowByte(15), 0u);
    EXPECT_EQ(Entry::LowByteToAttributeType(0xFF), 0u);
    EXPECT_EQ(Entry::AttributeTypeToHighByte(200), 0u);
    EXPECT_EQ(Entry::HighByteToAttributeType(15), 0u);
}

class D3DShaderConstantTest : public NiEngineTest {
protected:
    void SetUp() override {
        NiEngineTest::SetUp();
        m_spState = new NiD3DRenderState(m_kDev.pkDevice);
        m_spCache = new Cache(256, 224, 16, 16, 16, 16);
        m_spState->SetShaderConstantCache(m_spCache);
        NiD3DShaderProgram::SetD3DRenderState(m_spState);
        m_spFactory = new NiD3DShaderFactory;
        NiShaderFactory::SetErrorCallback(&D3DShaderConstantTest::RecordError);
        ms_kErrors.clear();
    }
    void TearDown() override {
        NiD3DShaderProgram::SetD3DRenderState(nullptr);
        m_spFactory = nullptr;
        m_spCache = nullptr;
        m_spState = nullptr;
        NiEngineTest::TearDown();
    }

    static std::uint32_t RecordError(const char* pcError, std::uint32_t, bool) {
        ms_kErrors += pcError;
        return 0;
    }

    // A table with float, integer and boolean variables.
    d3d9::ID3DXConstantTable* MakeTable(bool bPixel) {
        return new d3d9::ID3DXConstantTable({{"Matrix", d3d9::D3DXRS_FLOAT4, 4, 4},
                                             {"Counts", d3d9::D3DXRS_INT4, 2, 1},
                                             {"Flags", d3d9::D3DXRS_BOOL, 3, 2},
                                             {"Bones", d3d9::D3DXRS_FLOAT4, 20, 6}},
                                            bPixel);
    }

    // A vertex shader holding the vertex table (the shader keeps the only count).
    NiD3DHLSLVertexShaderPtr MakeVertexShaderWithTable() {
        NiD3DHLSLVertexShaderPtr spVertex = new NiD3DHLSLVertexShader;
        d3d9::ID3DXConstantTable* pkTable = MakeTable(false);
        spVertex->SetConstantTable(pkTable);
        pkTable->Release();
        return spVertex;
    }

    static NiD3DShaderConstantMapEntryPtr MakeEntry(const char* pcKey, std::uint32_t uiType,
                                                    const char* pcVariable = nullptr) {
        NiD3DShaderConstantMapEntryPtr spEntry = new Entry;
        spEntry->SetKey(pcKey);
        spEntry->SetAttributeType(uiType);
        if (pcVariable) spEntry->SetVariableName(pcVariable);
        return spEntry;
    }

    d3d9::TestDevice m_kDev;
    NiD3DRenderStatePtr m_spState;
    NiD3DShaderConstantCachePtr m_spCache;
    NiShaderFactoryPtr m_spFactory;
    static std::string ms_kErrors;
};

std::string D3DShaderConstantTest::ms_kErrors;

TEST_F(D3DShaderConstantTest, NewEntryIsEmptyAndOwnedDataIsZeroed) {
    NiD3DShaderConstantMapEntryPtr spEntry = new Entry;
    EXPECT_FALSE(spEntry->GetKey().Exists());
    EXPECT_FALSE(spEntry->GetVariableName().Exists());
    EXPECT_EQ(spEntry->GetFlags(), 0u);
    EXPECT_EQ(spEntry->GetDataSource(), nullptr);
    EXPECT_FALSE(spEntry->OwnsData());

    ASSERT_TRUE(spEntry->AllocateData(0));  // one byte for size 0
    EXPECT_TRUE(spEntry->OwnsData());
    EXPECT_EQ(*static_cast<std::uint8_t*>(spEntry->GetDataSource()), 0u);
    ASSERT_TRUE(spEntry->AllocateData(64));
    const auto* pucData = static_cast<const std::uint8_t*>(spEntry->GetDataSource());
    for (int i = 0; i < 64; ++i) EXPECT_EQ(pucData[i], 0u);
    EXPECT_EQ(spEntry->GetDataSize(), 64u);

    // Borrowed data is never freed by the entry, not even by AllocateData.
    float afBorrowed[4] = {1, 2, 3, 4};
    spEntry->SetDataSource(afBorrowed);
    EXPECT_FALSE(spEntry->OwnsData());
    ASSERT_TRUE(spEntry->AllocateData(16));
    EXPECT_EQ(afBorrowed[3], 4.0f);

    // The two places of the attribute type are independent of the mapping bits.
    spEntry->SetFlags(0x30000000);
    spEntry->SetAttributeType(14);
    spEntry->SetHighAttributeType(14);
    EXPECT_EQ(spEntry->GetFlags(), 0x30000E0Eu);
    EXPECT_EQ(spEntry->GetAttributeType(), 14u);
    EXPECT_EQ(spEntry->GetHighAttributeType(), 14u);
}

TEST_F(D3DShaderConstantTest, AttributeTypeChoosesTheRegisterFile) {
    struct Row {
        const char* pcVariable;
        std::uint32_t uiType;
        bool bPixel;
        Cache::ArrayKind eArray;
        std::uint32_t uiRegister;
    };
    const Row akRows[] = {
        {"Flags", Entry::ATTRIB_TYPE_BOOL, false, Cache::VERTEX_BOOL, 3},
        {"Flags", Entry::ATTRIB_TYPE_BOOL, true, Cache::PIXEL_BOOL, 3},
        {"Counts", Entry::ATTRIB_TYPE_INT, false, Cache::VERTEX_INT, 2},
        {"Counts", Entry::ATTRIB_TYPE_INT, true, Cache::PIXEL_INT, 2},
        {"Matrix", 0, false, Cache::VERTEX_FLOAT, 4},
        {"Matrix", 2, true, Cache::PIXEL_FLOAT, 4},
        {"Matrix", 14, false, Cache::VERTEX_FLOAT, 4},
    };
    const std::int32_t aiData[4] = {7, 8, 9, 10};
    for (const Row& kRow : akRows) {
        SCOPED_TRACE(std::string(kRow.pcVariable) + " " + std::to_string(kRow.uiType));
        m_spCache->UploadDirtyRanges(nullptr);
        d3d9::ID3DXConstantTable* pkTable = MakeTable(kRow.bPixel);
        NiD3DShaderProgramPtr spProgram;
        if (kRow.bPixel) {
            auto* pkPixel = new NiD3DHLSLPixelShader;
            pkPixel->SetConstantTable(pkTable);
            spProgram = pkPixel;
        } else {
            auto* pkVertex = new NiD3DHLSLVertexShader;
            pkVertex->SetConstantTable(pkTable);
            spProgram = pkVertex;
        }
        pkTable->Release();
        NiD3DShaderConstantMapEntryPtr spEntry = MakeEntry("key", kRow.uiType, kRow.pcVariable);
        spEntry->SetRegisterCount(1);
        spEntry->SetDataSource(const_cast<std::int32_t*>(aiData));
        ASSERT_TRUE(spProgram->SetShaderConstant(spEntry));
        EXPECT_EQ(spEntry->GetShaderRegister(), kRow.uiRegister);
        EXPECT_TRUE(m_spCache->IsDirty(kRow.eArray));
        EXPECT_EQ(m_spCache->GetDirtyLow(kRow.eArray), kRow.uiRegister);
        EXPECT_EQ(m_spCache->GetDirtyHigh(kRow.eArray), kRow.uiRegister + 1);
        EXPECT_EQ(std::memcmp(m_spCache->GetRegister(kRow.eArray, kRow.uiRegister), aiData,
                              kRow.eArray == Cache::VERTEX_BOOL || kRow.eArray == Cache::PIXEL_BOOL ? 4 : 16),
                  0);
    }
    EXPECT_TRUE(ms_kErrors.empty());
}

TEST_F(D3DShaderConstantTest, MissingVariableIsReportedAndNothingUploaded) {
    NiD3DHLSLVertexShaderPtr spVertex = MakeVertexShaderWithTable();
    spVertex->SetName("Water");
    float afData[4] = {};
    NiD3DShaderConstantMapEntryPtr spEntry = MakeEntry("FogColor", 0);
    spEntry->SetDataSource(afData);
    EXPECT_FALSE(spVertex->SetShaderConstant(spEntry));
    EXPECT_EQ(ms_kErrors, "NiD3DHLSLVertexShader::SetShaderConstant - Water - variable FogColor not found\n");
    EXPECT_FALSE(m_spCache->IsDirty(Cache::VERTEX_FLOAT));

    ms_kErrors.clear();
    NiD3DHLSLPixelShaderPtr spPixel = new NiD3DHLSLPixelShader;  // no table, no name
    EXPECT_FALSE(spPixel->SetShaderConstantArray(spEntry, afData, 1, 1));
    EXPECT_EQ(ms_kErrors, "NiD3DHLSLPixelShader::SetShaderConstantArray -  - variable FogColor not found\n");
    EXPECT_FALSE(spPixel->SetShaderConstant(nullptr));
}

TEST_F(D3DShaderConstantTest, UploadNeedsDataAndRenderState) {
    NiD3DHLSLVertexShaderPtr spVertex = MakeVertexShaderWithTable();
    NiD3DShaderConstantMapEntryPtr spEntry = MakeEntry("Matrix", 0);
    EXPECT_FALSE(spVertex->SetShaderConstant(spEntry));  // no data anywhere
    float afData[16] = {1};
    NiD3DShaderProgram::SetD3DRenderState(nullptr);
    EXPECT_FALSE(spVertex->SetShaderConstant(spEntry, afData));
    NiD3DShaderProgram::SetD3DRenderState(m_spState);
    EXPECT_TRUE(spVertex->SetShaderConstant(spEntry, afData));  // the key names the variable
    EXPECT_EQ(m_spCache->GetDirtyHigh(Cache::VERTEX_FLOAT), 8u);
}

TEST_F(D3DShaderConstantTest, RegisterCountIsBoundedByVariableAndOwnedData) {
    NiD3DHLSLVertexShaderPtr spVertex = MakeVertexShaderWithTable();

    // Asking for more registers than the variable has writes only its own.
    float afData[40] = {};
    NiD3DShaderConstantMapEntryPtr spEntry = MakeEntry("k", 0, "Matrix");
    ASSERT_TRUE(spVertex->SetShaderConstant(spEntry, afData, 10));
    EXPECT_EQ(m_spCache->GetDirtyLow(Cache::VERTEX_FLOAT), 4u);
    EXPECT_EQ(m_spCache->GetDirtyHigh(Cache::VERTEX_FLOAT), 8u);
    m_spCache->UploadDirtyRanges(nullptr);

    // Owned data of two registers: never read past it.
    ASSERT_TRUE(spEntry->AllocateData(32));
    spEntry->SetRegisterCount(4);
    ASSERT_TRUE(spVertex->SetShaderConstant(spEntry));
    EXPECT_EQ(m_spCache->GetDirtyHigh(Cache::VERTEX_FLOAT), 6u);
    ASSERT_TRUE(spEntry->AllocateData(8));  // less than one register
    EXPECT_FALSE(spVertex->SetShaderConstant(spEntry));
}

TEST_F(D3DShaderConstantTest, ArrayBlocksFollowTheReorderTable) {
    NiD3DHLSLVertexShaderPtr spVertex = MakeVertexShaderWithTable();
    NiD3DShaderConstantMapEntryPtr spEntry = MakeEntry("Bones", 0);

    // Three bones of two registers each: 8 floats per bone.
    float afBones[24];
    for (int i = 0; i < 24; ++i) afBones[i] = static_cast<float>(i / 8);
    const std::uint16_t ausReorder[3] = {2, 0, 1};
    ASSERT_TRUE(spVertex->SetShaderConstantArray(spEntry, afBones, 3, 2, ausReorder));
    const float* pfFirst = static_cast<const float*>(m_spCache->GetRegister(Cache::VERTEX_FLOAT, 20));
    const float* pfSecond = static_cast<const float*>(m_spCache->GetRegister(Cache::VERTEX_FLOAT, 22));
    const float* pfThird = static_cast<const float*>(m_spCache->GetRegister(Cache::VERTEX_FLOAT, 25));
    EXPECT_EQ(pfFirst[0], 2.0f);
    EXPECT_EQ(pfSecond[0], 0.0f);
    EXPECT_EQ(pfThird[3], 1.0f);
    EXPECT_EQ(m_spCache->GetDirtyHigh(Cache::VERTEX_FLOAT), 26u);

    NiQuietEngineLog kQuiet;
    m_spCache->UploadDirtyRanges(nullptr);
    // Seven registers do not fit the six of the variable.
    EXPECT_FALSE(spVertex->SetShaderConstantArray(spEntry, afBones, 7, 1));
    // A reorder index past the data is refused before anything is written.
    const std::uint16_t ausBad[3] = {0, 3, 1};
    EXPECT_FALSE(spVertex->SetShaderConstantArray(spEntry, afBones, 3, 2, ausBad));
    EXPECT_FALSE(m_spCache->IsDirty(Cache::VERTEX_FLOAT));
    EXPECT_EQ(NiQuietEngineLog::GetCount(), 2);
    EXPECT_FALSE(spVertex->SetShaderConstantArray(spEntry, nullptr, 3, 2));
    EXPECT_FALSE(spVertex->SetShaderConstantArray(spEntry, afBones, 0, 2));
}

TEST_F(D3DShaderConstantTest, MapFindsEntriesByKeyAndKeepsThemCounted) {
    NiD3DHLSLVertexShaderPtr spVertex = new NiD3DHLSLVertexShader;
    NiD3DShaderConstantMapPtr spMap = new NiD3DShaderConstantMap(spVertex.Get());
    EXPECT_EQ(spMap->GetOwner(), spVertex.Get());
    EXPECT_TRUE(spMap->GetFlag());
    EXPECT_EQ(spMap->GetEntryCount(), 0u);
    EXPECT_EQ(spMap->GetReferenceCount(), 0u);
    NiD3DShaderConstantMapEntryPtr spA = MakeEntry("A", 0);
    NiD3DShaderConstantMapEntryPtr spB = MakeEntry("B", 1);
    EXPECT_EQ(spMap->AddEntry(spA), 0u);
    EXPECT_EQ(spMap->AddEntry(spB), 1u);
    EXPECT_EQ(spMap->AddEntry(nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(spA->GetRefCount(), 2u);
    EXPECT_EQ(spMap->GetEntry("B"), spB.Get());
    EXPECT_EQ(spMap->GetEntry("C"), nullptr);
    EXPECT_EQ(spMap->GetEntryAt(5), nullptr);
    spMap = nullptr;
    EXPECT_EQ(spA->GetRefCount(), 1u);
}

}  // namespace d3d_shader_constant_test
