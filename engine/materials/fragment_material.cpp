#include "engine/materials/fragment_material.h"

NiImplementRTTI(NiFragmentShaderInstanceDescriptor, NiShader::NiShaderInstanceDescriptor);
NiImplementRTTI(NiFragmentMaterial, NiMaterial);
NiImplementRTTI(NiStandardMaterial, NiFragmentMaterial);
NiImplementRTTI(NiVSMBlurMaterial, NiFragmentMaterial);

NiFragmentMaterial::NiFragmentMaterial(const NiSharedString& kName, NiMaterialFragmentLibrary* pkLibrary,
                                       std::uint16_t usFirstSetting, std::uint16_t usSecondSetting)
    : NiMaterial(kName),
      m_kPrivateList(0, 1),
      m_usFirstSetting(usFirstSetting),
      m_usSecondSetting(usSecondSetting) {
    m_kLibraries.Add(pkLibrary);
}

NiFragmentMaterial::~NiFragmentMaterial() = default;

NiFragmentShaderInstanceDescriptor* NiFragmentMaterial::GetFragmentDescriptor(
    NiShader::NiShaderInstanceDescriptor* pkDescriptor) {
    if (!pkDescriptor || !pkDescriptor->GetRTTI()->IsKindOf(&NiFragmentShaderInstanceDescriptor::ms_RTTI)) {
        return nullptr;
    }
    return static_cast<NiFragmentShaderInstanceDescriptor*>(pkDescriptor);
}
