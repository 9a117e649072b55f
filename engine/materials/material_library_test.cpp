#include "engine/materials/material_library.h"

#include "engine/engine_testutil.h"
#include "engine/main/material.h"
#include "engine/main/single_shader_material.h"
#include "engine/materials/fragment_material.h"
#include "engine/materials/fragment_material_testutil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace material_library_test {

// Offers a list of names (null entries allowed) and makes single-shader
// materials of them, counting what it was asked.
class NameListLibrary : public NiMaterialLibrary {
public:
    NameListLibrary(const char* pcName, std::vector<const char*> kNames, bool bMakes = true)
        : NiMaterialLibrary(NiSharedString(pcName)), m_kNames(std::move(kNames)), m_bMakes(bMakes) {}
    NiMaterial* CreateMaterialFromLibrary(const NiSharedString& kName) override {
        ++m_iCreates;
        return m_bMakes ? new NiSingleShaderMaterial(kName) : nullptr;
    }
    const char* GetMaterialName(std::uint32_t uiIndex) override {
        return uiIndex < m_kNames.size() ? m_kNames[uiIndex] : nullptr;
    }
    std::uint32_t GetMaterialCount() override { return static_cast<std::uint32_t>(m_kNames.size()); }
    std::vector<const char*> m_kNames;
    bool m_bMakes;
    int m_iCreates = 0;
};

}  // namespace material_library_test

namespace mlt = material_library_test;

class MaterialLibraryTest : public NiEngineTest {};

TEST_F(MaterialLibraryTest, RegisteredMaterialIsReturnedWithoutAskingLibraries) {
    NiRefPtr<mlt::NameListLibrary> spLibrary = new mlt::NameListLibrary("L", {"Rock"});
    NiMaterialPtr spRock = new NiSingleShaderMaterial(NiSharedString("Rock"));
    EXPECT_EQ(NiMaterialLibrary::CreateMaterial(NiSharedString("Rock")), spRock);
    EXPECT_EQ(spLibrary->m_iCreates, 0);
}

TEST_F(MaterialLibraryTest, FirstRegisteredLibraryOfferingTheNameMakesIt) {
    NiRefPtr<mlt::NameListLibrary> spFirst = new mlt::NameListLibrary("A", {"Other", "Moss"});
    NiRefPtr<mlt::NameListLibrary> spSecond = new mlt::NameListLibrary("B", {"Moss"});
    NiMaterialPtr spMoss = NiMaterialLibrary::CreateMaterial(NiSharedString("Moss"));
    ASSERT_NE(spMoss, nullptr);
    EXPECT_EQ(spFirst->m_iCreates, 1);
    EXPECT_EQ(spSecond->m_iCreates, 0);
    // Now registered: found without the libraries.
    EXPECT_EQ(NiMaterialLibrary::CreateMaterial(NiSharedString("Moss")), spMoss);
    EXPECT_EQ(spFirst->m_iCreates, 1);
    // Names nobody offers.
    EXPECT_EQ(NiMaterialLibrary::CreateMaterial(NiSharedString("Sand")), nullptr);
}

TEST_F(MaterialLibraryTest, TheOfferingLibraryAnswersEvenWithNull) {
    NiRefPtr<mlt::NameListLibrary> spFirst = new mlt::NameListLibrary("A", {"Ice"}, /*bMakes=*/false);
    NiRefPtr<mlt::NameListLibrary> spSecond = new mlt::NameListLibrary("B", {"Ice"});
    EXPECT_EQ(NiMaterialLibrary::CreateMaterial(NiSharedString("Ice")), nullptr);
    EXPECT_EQ(spFirst->m_iCreates, 1);
    EXPECT_EQ(spSecond->m_iCreates, 0);
}

TEST_F(MaterialLibraryTest, NullAndEmptyNamesSkipTheMaterialMap) {
    NiMaterialPtr spEmpty = new NiSingleShaderMaterial(NiSharedString(""));
    NiMaterialPtr spUnnamed = new NiSingleShaderMaterial(NiSharedString());
    NiRefPtr<mlt::NameListLibrary> spNamed = new mlt::NameListLibrary("A", {"Dirt"});
    EXPECT_EQ(NiMaterialLibrary::CreateMaterial(NiSharedString("")), nullptr);
    EXPECT_EQ(NiMaterialLibrary::CreateMaterial(NiSharedString()), nullptr);
    EXPECT_EQ(spNamed->m_iCreates, 0);

    // A null name matches only a null entry; an empty name an empty one.
    NiRefPtr<mlt::NameListLibrary> spNulls = new mlt::NameListLibrary("B", {nullptr, ""});
    NiMaterialPtr spFromNull = NiMaterialLibrary::CreateMaterial(NiSharedString());
    EXPECT_NE(spFromNull, nullptr);
    EXPECT_EQ(spNulls->m_iCreates, 1);
    NiMaterialPtr spFromEmpty = NiMaterialLibrary::CreateMaterial(NiSharedString(""));
    EXPECT_NE(spFromEmpty, nullptr);
    EXPECT_EQ(spNulls->m_iCreates, 2);
}

TEST_F(MaterialLibraryTest, RegistryKeepsOrderAndFillsGapsFromTheEnd) {
    EXPECT_EQ(NiMaterialLibrary::GetCount(), 0u);
    NiRefPtr<mlt::NameListLibrary> spA = new mlt::NameListLibrary("A", {});
    NiRefPtr<mlt::NameListLibrary> spB = new mlt::NameListLibrary("B", {});
    NiRefPtr<mlt::NameListLibrary> spC = new mlt::NameListLibrary("C", {});
    ASSERT_EQ(NiMaterialLibrary::GetCount(), 3u);
    EXPECT_EQ(NiMaterialLibrary::GetAt(0), spA);
    EXPECT_EQ(NiMaterialLibrary::GetAt(3), nullptr);
    EXPECT_STREQ(spB->GetName().c_str(), "B");
    spA = nullptr;
    ASSERT_EQ(NiMaterialLibrary::GetCount(), 2u);
    EXPECT_EQ(NiMaterialLibrary::GetAt(0), spC);
    EXPECT_EQ(NiMaterialLibrary::GetAt(1), spB);

    NiMaterialLibrary::Remove(spC);
    EXPECT_EQ(NiMaterialLibrary::GetCount(), 1u);
    EXPECT_EQ(NiMaterialLibrary::GetAt(0), spB);
    NiMaterialLibrary::Remove(spC);  // not registered: nothing happens
    EXPECT_EQ(NiMaterialLibrary::GetCount(), 1u);
    NiMaterialLibrary::RemoveAll();
    EXPECT_EQ(NiMaterialLibrary::GetCount(), 0u);
    spB->SetName(NiSharedString("Renamed"));
    EXPECT_STREQ(spB->GetName().c_str(), "Renamed");
}

TEST_F(MaterialLibraryTest, FragmentMaterialReleasesEverythingItHolds) {
    NiMaterialFragmentLibraryPtr spNodes = new NiMaterialFragmentLibrary;
    NiRefPtr<NiTestLookupCache> spCache = new NiTestLookupCache;
    NiShaderPtr spShader;
    {
        NiRefPtr<NiTestFragmentMaterial> spMaterial = new NiTestFragmentMaterial("Fragments", spNodes);
        EXPECT_STREQ(spMaterial->GetRTTI()->GetName(), "NiFragmentMaterial");
        EXPECT_EQ(NiMaterial::GetMaterial(NiSharedString("Fragments")), spMaterial);
        EXPECT_EQ(spMaterial->GetLibraryCount(), 1u);
        EXPECT_EQ(spMaterial->GetLibrary(0), spNodes);
        EXPECT_EQ(spMaterial->GetMaxPassCount(), 10u);
        EXPECT_EQ(spMaterial->GetVertexProgramVersion(), 3u);
        EXPECT_EQ(spMaterial->GetPixelProgramVersion(), 4u);
        EXPECT_EQ(spMaterial->GetGeometryProgramVersion(), 0u);
        EXPECT_EQ(spNodes->GetRefCount(), 2u);
        spMaterial->SetProgramCache(spCache, NiFragmentMaterial::PROGRAM_VERTEX);
        spMaterial->SetProgramCache(spCache, NiFragmentMaterial::PROGRAM_PIXEL);
        spCache->AddProgram(1, new NiGPUProgram(NiGPUProgram::PROGRAM_VERTEX));
        spCache->AddProgram(101, new NiGPUProgram(NiGPUProgram::PROGRAM_PIXEL));
        spShader = spMaterial->GetShader(NiMaterialDescriptor());
        ASSERT_NE(spShader, nullptr);
        EXPECT_EQ(spShader->GetRefCount(), 3u);  // ours, the bucket and the fake's last shader
        EXPECT_EQ(spCache->GetRefCount(), 3u);
    }
    EXPECT_EQ(spShader->GetRefCount(), 1u);
    EXPECT_EQ(spCache->GetRefCount(), 1u);
    EXPECT_EQ(spNodes->GetRefCount(), 1u);
    EXPECT_EQ(NiMaterial::GetMaterial(NiSharedString("Fragments")), nullptr);
}

TEST_F(MaterialLibraryTest, FragmentMaterialTakesNoNullLibrary) {
    NiRefPtr<NiTestFragmentMaterial> spMaterial = new NiTestFragmentMaterial("NoLibrary", nullptr);
    EXPECT_EQ(spMaterial->GetLibraryCount(), 0u);
}

TEST_F(MaterialLibraryTest, DescriptorClassCheckWalksTheBaseChain) {
    class DerivedFragmentDescriptor : public NiFragmentShaderInstanceDescriptor {};
    NiShader::NiShaderInstanceDescriptor kPlain;
    NiFragmentShaderInstanceDescriptor kFragment;
    DerivedFragmentDescriptor kDerived;
    EXPECT_EQ(NiFragmentMaterial::GetFragmentDescriptor(&kPlain), nullptr);
    EXPECT_EQ(NiFragmentMaterial::GetFragmentDescriptor(&kFragment), &kFragment);
    EXPECT_EQ(NiFragmentMaterial::GetFragmentDescriptor(&kDerived), &kDerived);
    EXPECT_EQ(NiFragmentMaterial::GetFragmentDescriptor(nullptr), nullptr);
}

TEST_F(MaterialLibraryTest, MaterialArraysDoubleFromOneAndKeepTheirElements) {
    NiMaterialArray<NiMaterialBufferEntry> kEntries;
    const std::uint32_t auiCapacities[] = {1, 2, 4, 4, 8};
    for (std::uint32_t i = 0; i < 5; ++i) {
        NiMaterialBufferEntry kEntry;
        kEntry.m_pvBuffer = NiMalloc(8);
        kEntry.m_kFirst = std::to_string(i).c_str();
        kEntries.Add(std::move(kEntry));
        EXPECT_EQ(kEntries.GetCapacity(), auiCapacities[i]);
    }
    EXPECT_EQ(kEntries.GetSize(), 5u);
    EXPECT_STREQ(kEntries.GetAt(3).m_kFirst.c_str(), "3");
    NiMaterialArray<NiMaterialTripleEntry> kTriples;
    kTriples.Add(NiMaterialTripleEntry{});
    EXPECT_EQ(kTriples.GetAt(0).m_auiWord[2], 0u);
}
