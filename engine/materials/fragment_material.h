// Generated materials: they draw fragment nodes from their libraries, build
// shader programs from them and keep the programs and their descriptions in
// 37 buckets each. Generation belongs to the concrete materials; this base
// owns the members and their release.
#pragma once

#include "engine/main/material.h"
#include "engine/main/shader.h"
#include "engine/main/tarray.h"
#include "engine/materials/material_arrays.h"
#include "engine/materials/material_nodes.h"

#include <cstdint>

// What a fragment material remembers about a shader it made.
class NiFragmentShaderInstanceDescriptor : public NiShader::NiShaderInstanceDescriptor {
    NiDeclareRTTI;
};

class NiFragmentMaterial : public NiMaterial {
    NiDeclareRTTI;

public:
    static constexpr std::uint32_t CACHE_BUCKETS = 37;

    ~NiFragmentMaterial() override;

    // The descriptor when its class record chain reaches the fragment
    // descriptor's, else null.
    static NiFragmentShaderInstanceDescriptor* GetFragmentDescriptor(
        NiShader::NiShaderInstanceDescriptor* pkDescriptor);

    std::uint32_t GetLibraryCount() const { return m_kLibraries.GetSize(); }
    NiMaterialFragmentLibrary* GetLibrary(std::uint32_t uiIndex) const {
        return uiIndex < m_kLibraries.GetSize() ? m_kLibraries.GetAt(uiIndex).Get() : nullptr;
    }
    void AddLibrary(NiMaterialFragmentLibrary* pkLibrary) { m_kLibraries.Add(pkLibrary); }

    std::uint16_t GetFirstSetting() const { return m_usFirstSetting; }
    std::uint16_t GetSecondSetting() const { return m_usSecondSetting; }
    std::uint32_t GetMaxPassCount() const { return m_uiMaxPassCount; }

protected:
    // Registers the material under its name; the library (when given) is the
    // first of its list.
    NiFragmentMaterial(const NiSharedString& kName, NiMaterialFragmentLibrary* pkLibrary,
                       std::uint16_t usFirstSetting, std::uint16_t usSecondSetting);

    // Released in the opposite order of declaration (last member first).
    NiMaterialArray<NiMaterialFragmentLibraryPtr> m_kLibraries;
    NiRefPtr<NiRefObject> m_spFirstReference;
    NiRefPtr<NiRefObject> m_spSecondReference;
    NiRefPtr<NiRefObject> m_spThirdReference;
    NiMaterialArray<NiRefPtr<NiRefObject>> m_akProgramCache[CACHE_BUCKETS];
    NiMaterialArray<NiMaterialDescriptionEntry> m_akDescriptionCache[CACHE_BUCKETS];
    NiTPrimitiveArray<std::uint32_t> m_kPrivateList;
    std::uint32_t m_uiMaxPassCount = 10;
    std::uint16_t m_usFirstSetting;
    std::uint16_t m_usSecondSetting;
    std::uint16_t m_usThirdSetting = 0;
};

class NiStandardMaterial : public NiFragmentMaterial {
    NiDeclareRTTI;

protected:
    using NiFragmentMaterial::NiFragmentMaterial;

    NiSharedString m_kOwnName;
};

class NiVSMBlurMaterial : public NiFragmentMaterial {
    NiDeclareRTTI;

protected:
    using NiFragmentMaterial::NiFragmentMaterial;

    NiSharedString m_kOwnName;
};
