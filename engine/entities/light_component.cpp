#include "engine/entities/light_component.h"

#include "engine/entities/component_placement.h"
#include "engine/entities/transformation_component.h"
#include "engine/main/node.h"

#include <vector>

NiSharedString NiLightComponent::ms_kClassName;
NiSharedString NiLightComponent::ms_kComponentName;
NiSharedString NiLightComponent::ms_kAmbientName;
NiSharedString NiLightComponent::ms_kDirectionalName;
NiSharedString NiLightComponent::ms_kPointName;
NiSharedString NiLightComponent::ms_kSpotName;
NiSharedString NiLightComponent::ms_kLightTypeName;
NiSharedString NiLightComponent::ms_kDimmerName;
NiSharedString NiLightComponent::ms_kAmbientColorName;
NiSharedString NiLightComponent::ms_kDiffuseColorName;
NiSharedString NiLightComponent::ms_kSpecularColorName;
NiSharedString NiLightComponent::ms_kAttenConstantName;
NiSharedString NiLightComponent::ms_kAttenLinearName;
NiSharedString NiLightComponent::ms_kAttenQuadraticName;
NiSharedString NiLightComponent::ms_kSpotOuterName;
NiSharedString NiLightComponent::ms_kSpotInnerName;
NiSharedString NiLightComponent::ms_kSpotExponentName;
NiSharedString NiLightComponent::ms_kAffectedEntitiesName;
NiSharedString NiLightComponent::ms_kDirectionName;
NiSharedString NiLightComponent::ms_kSpotAngleName;
NiSharedString NiLightComponent::ms_kInvalidTypeMessage;

namespace {

// Descriptions, in table order (the last entry has none).
NiSharedString g_akLightDescriptions[13];

// Each node of the list loses the light and refreshes its effects.
void NiDetachAffectedNodes(NiLight* pkLight) {
    std::vector<NiNode*> kNodes;
    const NiNodeList& kList = pkLight->GetAffectedNodeList();
    for (NiTListIterator kPos = kList.GetHeadPos(); kPos; kPos = kList.GetNextPos(kPos)) {
        kNodes.push_back(kList.Get(kPos));
    }
    pkLight->DetachAllAffectedNodes();
    for (NiNode* pkNode : kNodes) {
        pkNode->UpdateEffects();
    }
}

}  // namespace

void NiLightComponent::CreateStatics() {
    ms_kClassName = "NiLightComponent";
    ms_kComponentName = "Light";
    ms_kAmbientName = "Ambient";
    ms_kDirectionalName = "Directional";
    ms_kPointName = "Point";
    ms_kSpotName = "Spot";
    ms_kLightTypeName = "Light Type";
    ms_kDimmerName = "Dimmer";
    ms_kAmbientColorName = "Color (Ambient)";
    ms_kDiffuseColorName = "Color (Diffuse)";
    ms_kSpecularColorName = "Color (Specular)";
    ms_kAttenConstantName = "Attenuation (Constant)";
    ms_kAttenLinearName = "Attenuation (Linear)";
    ms_kAttenQuadraticName = "Attenuation (Quadratic)";
    ms_kSpotOuterName = "Spot Angle (Outer)";
    ms_kSpotInnerName = "Spot Angle (Inner)";
    ms_kSpotExponentName = "Spot Exponent";
    ms_kAffectedEntitiesName = "Affected Entities";
    ms_kDirectionName = "Direction";
    ms_kSpotAngleName = "Spot Angle";
    ms_kInvalidTypeMessage = "The specified light type is not valid.";
    const char* apcDescriptions[13] = {
        "The type of light.",
        "The relative intensity of the light.",
        "The ambient color of the light.",
        "The diffuse color of the light.",
        "The specular color of the light.",
        "The constant distance attenuation factor for the light.",
        "The linear distance attenuation factor for the light.",
        "The quadratic distance attenuation factor for the light.",
        "The angle of the spot light's outer cone. Objects outside of this cone will not receive any light "
        "from "
        "the spot light.",
        "The angle of the spot light's inner cone. Objects inside of this cone will receive the full "
        "contribution from the spot light.",
        "The angular attenuation factor for the spot light.",
        "Entities that the light will affect.",
        "The wold-space direction of the light.",
    };
    for (int i = 0; i < 13; ++i) {
        g_akLightDescriptions[i] = apcDescriptions[i];
    }
}

void NiLightComponent::ReleaseStatics() {
    for (NiSharedString* pk : {&ms_kClassName,        &ms_kComponentName,      &ms_kAmbientName,
                               &ms_kDirectionalName,  &ms_kPointName,          &ms_kSpotName,
                               &ms_kLightTypeName,    &ms_kDimmerName,         &ms_kAmbientColorName,
                               &ms_kDiffuseColorName, &ms_kSpecularColorName,  &ms_kAttenConstantName,
                               &ms_kAttenLinearName,  &ms_kAttenQuadraticName, &ms_kSpotOuterName,
                               &ms_kSpotInnerName,    &ms_kSpotExponentName,   &ms_kAffectedEntitiesName,
                               &ms_kDirectionName,    &ms_kSpotAngleName,      &ms_kInvalidTypeMessage}) {
        *pk = NiSharedString();
    }
    for (NiSharedString& k : g_akLightDescriptions) {
        k = NiSharedString();
    }
}

PropertyAccessInterface* NiLightComponent::CreateForFactory() { return new NiLightComponent; }

const NiTemplateID& NiLightComponent::GetClassTemplateID() {
    static const NiTemplateID s_kID(0x18, 0x26, 0x0F, 0xD9, 0xF0, 0xE1, 0x8A, 0x4D, 0x91, 0xEF, 0x47, 0xE8,
                                    0x20, 0xE8, 0x7E, 0xFE);
    return s_kID;
}

NiLightComponent::~NiLightComponent() = default;

const NiFixedPropertyInfo* NiLightComponent::GetPropertyTable(std::uint32_t& uiCount) const {
    using T = NiEntityTypeNames;
    static const NiFixedPropertyInfo s_akTable[] = {
        {&ms_kLightTypeName, &T::ms_kString, &g_akLightDescriptions[0]},
        {&ms_kDimmerName, &T::ms_kFloat, &g_akLightDescriptions[1]},
        {&ms_kAmbientColorName, &T::ms_kColor, &g_akLightDescriptions[2]},
        {&ms_kDiffuseColorName, &T::ms_kColor, &g_akLightDescriptions[3]},
        {&ms_kSpecularColorName, &T::ms_kColor, &g_akLightDescriptions[4]},
        {&ms_kAttenConstantName, &T::ms_kFloat, &g_akLightDescriptions[5]},
        {&ms_kAttenLinearName, &T::ms_kFloat, &g_akLightDescriptions[6]},
        {&ms_kAttenQuadraticName, &T::ms_kFloat, &g_akLightDescriptions[7]},
        {&ms_kSpotOuterName, &T::ms_kFloat, &g_akLightDescriptions[8]},
        {&ms_kSpotInnerName, &T::ms_kFloat, &g_akLightDescriptions[9]},
        {&ms_kSpotExponentName, &T::ms_kFloat, &g_akLightDescriptions[10]},
        {&ms_kAffectedEntitiesName, &T::ms_kEntityPointer, &g_akLightDescriptions[11]},
        {&ms_kDirectionName, &T::ms_kPoint3, &g_akLightDescriptions[12]},
        {&NiComponentTexts::ms_kSceneRootPointer, &T::ms_kNiObjectPointer, nullptr},
    };
    uiCount = 14;
    return s_akTable;
}

bool NiLightComponent::IsPropertyReadOnly(const NiSharedString& kName) {
    return kName == ms_kDirectionName || kName == NiComponentTexts::ms_kSceneRootPointer;
}

bool NiLightComponent::ReadEditType(const NiSharedString& kName, NiSharedString& kType) {
    if (kName.Exists() && kName == ms_kLightTypeName) {
        kType = ms_kLightTypeName;
        return true;
    }
    return NiFixedPropertyComponent::ReadEditType(kName, kType);
}

bool NiLightComponent::QueryCollection(const NiSharedString& kName, bool& bCollection) {
    if (!FindProperty(kName)) {
        return false;
    }
    bCollection = kName == ms_kAffectedEntitiesName;
    return true;
}

bool NiLightComponent::ReadElementCount(const NiSharedString& kName, std::uint32_t& uiCount) {
    if (!FindProperty(kName)) {
        return false;
    }
    uiCount = kName == ms_kAffectedEntitiesName ? m_kLitEntities.GetUsedSize() : 1;
    return true;
}

bool NiLightComponent::ResizeElements(const NiSharedString& kName, std::uint32_t uiCount, bool& bDone) {
    if (!FindProperty(kName)) {
        return false;
    }
    bDone = false;
    if (kName != ms_kAffectedEntitiesName || uiCount > NiEntityPointerList::MAX_ENTRIES) {
        return true;
    }
    for (std::uint32_t ui = m_kLitEntities.GetUsedSize(); ui-- > uiCount;) {
        StoreLitEntity(ui, nullptr);
    }
    m_kLitEntities.SetCapacity(uiCount);
    bDone = true;
    return true;
}

float* NiLightComponent::FloatField(const NiSharedString& kName) {
    if (!kName.Exists()) {
        return nullptr;
    }
    const std::pair<const NiSharedString*, float*> akFields[] = {
        {&ms_kDimmerName, &m_fIntensity},           {&ms_kAttenConstantName, &m_fAttenConstant},
        {&ms_kAttenLinearName, &m_fAttenLinear},    {&ms_kAttenQuadraticName, &m_fAttenQuadratic},
        {&ms_kSpotOuterName, &m_fConeOuterDegrees}, {&ms_kSpotInnerName, &m_fConeInnerDegrees},
        {&ms_kSpotExponentName, &m_fConeFalloff},
    };
    for (const auto& k : akFields) {
        if (*k.first == kName) {
            return k.second;
        }
    }
    return nullptr;
}

NiColor* NiLightComponent::ColorField(const NiSharedString& kName) {
    if (!kName.Exists()) {
        return nullptr;
    }
    if (kName == ms_kAmbientColorName) {
        return &m_kAmbientTint;
    }
    if (kName == ms_kDiffuseColorName) {
        return &m_kDiffuseTint;
    }
    return kName == ms_kSpecularColorName ? &m_kSpecularTint : nullptr;
}

bool NiLightComponent::ReadValue(const NiSharedString& kName, float& fValue, std::uint32_t uiIndex) {
    float* pf = uiIndex == 0 ? FloatField(kName) : nullptr;
    if (!pf) {
        return false;
    }
    fValue = *pf;
    return true;
}

bool NiLightComponent::ReadValue(const NiSharedString& kName, NiColor& kValue, std::uint32_t uiIndex) {
    NiColor* pk = uiIndex == 0 ? ColorField(kName) : nullptr;
    if (!pk) {
        return false;
    }
    kValue = *pk;
    return true;
}

bool NiLightComponent::ReadValue(const NiSharedString& kName, NiSharedString& kValue, std::uint32_t uiIndex) {
    if (!Is(kName, ms_kLightTypeName, uiIndex)) {
        return false;
    }
    kValue = m_kKindName;
    return true;
}

bool NiLightComponent::ReadValue(const NiSharedString& kName, NiPoint3& kValue, std::uint32_t uiIndex) {
    if (!Is(kName, ms_kDirectionName, uiIndex)) {
        return false;
    }
    kValue = m_spEngineLight ? m_spEngineLight->GetWorldRotate().GetCol(0) : NiPoint3(0.0f, 0.0f, 0.0f);
    return true;
}

bool NiLightComponent::ReadValue(const NiSharedString& kName, NiObject*& pkValue, std::uint32_t uiIndex) {
    if (!Is(kName, NiComponentTexts::ms_kSceneRootPointer, uiIndex)) {
        return false;
    }
    pkValue = m_spEngineLight;
    return true;
}

bool NiLightComponent::ReadValue(const NiSharedString& kName, EntityInterface*& pkValue,
                                 std::uint32_t uiIndex) {
    if (!kName.Exists() || kName != ms_kAffectedEntitiesName) {
        return false;
    }
    pkValue = m_kLitEntities.GetAt(uiIndex);
    return true;
}

void NiLightComponent::StoreFloat(float& fField, float fValue) {
    // An unordered comparison counts as a change.
    if (!(fField == fValue)) {
        fField = fValue;
        m_ucStateBits |= SETTINGS_CHANGED;
    }
}

bool NiLightComponent::WriteValue(const NiSharedString& kName, float fValue, std::uint32_t uiIndex) {
    if (uiIndex != 0 || !kName.Exists()) {
        return false;
    }
    if (kName == ms_kSpotAngleName) {
        StoreFloat(m_fConeOuterDegrees, fValue);
        StoreFloat(m_fConeInnerDegrees, 0.0f);
        return true;
    }
    float* pf = FloatField(kName);
    if (!pf) {
        return false;
    }
    StoreFloat(*pf, fValue);
    return true;
}

bool NiLightComponent::WriteValue(const NiSharedString& kName, const NiColor& kValue, std::uint32_t uiIndex) {
    NiColor* pk = uiIndex == 0 ? ColorField(kName) : nullptr;
    if (!pk) {
        return false;
    }
    if (!(pk->r == kValue.r && pk->g == kValue.g && pk->b == kValue.b)) {
        *pk = kValue;
        m_ucStateBits |= SETTINGS_CHANGED;
    }
    return true;
}

bool NiLightComponent::WriteValue(const NiSharedString& kName, const NiSharedString& kValue,
                                  std::uint32_t uiIndex) {
    if (!Is(kName, ms_kLightTypeName, uiIndex)) {
        return false;
    }
    if (!kValue.Exists() || (kValue != ms_kAmbientName && kValue != ms_kDirectionalName &&
                             kValue != ms_kPointName && kValue != ms_kSpotName)) {
        return false;
    }
    if (kValue != m_kKindName) {
        m_kKindName = kValue;
        DropEngineLight();
    }
    return true;
}

bool NiLightComponent::WriteValue(const NiSharedString& kName, EntityInterface* pkValue,
                                  std::uint32_t uiIndex) {
    if (!kName.Exists() || kName != ms_kAffectedEntitiesName) {
        return false;
    }
    return StoreLitEntity(uiIndex, pkValue);
}

bool NiLightComponent::StoreLitEntity(std::uint32_t uiIndex, EntityInterface* pkEntity) {
    if (uiIndex >= NiEntityPointerList::MAX_ENTRIES) {
        return false;
    }
    EntityInterface* pkOld = m_kLitEntities.GetAt(uiIndex);
    if (m_spEngineLight && !pkEntity && pkOld) {
        std::uint32_t uiCount = 0;
        if (pkOld->ReadElementCount(NiComponentTexts::ms_kSceneRootPointer, uiCount)) {
            for (std::uint32_t ui = 0; ui < uiCount; ++ui) {
                NiObject* pkObject = nullptr;
                pkOld->ReadValue(NiComponentTexts::ms_kSceneRootPointer, pkObject, ui);
                if (auto* pkNode = NiDynamicCast<NiNode>(pkObject)) {
                    m_spEngineLight->DetachAffectedNode(pkNode);
                    pkNode->UpdateEffects();
                }
            }
        }
    }
    m_kLitEntities.SetAt(uiIndex, pkEntity);
    if (pkEntity) {
        m_ucStateBits |= ATTACH_PENDING;
    }
    return true;
}

void NiLightComponent::DropEngineLight() {
    if (!m_spEngineLight) {
        return;
    }
    NiDetachAffectedNodes(m_spEngineLight);
    m_spEngineLight = nullptr;
    m_ucStateBits &= static_cast<std::uint8_t>(~INVALID_TYPE);
}

ComponentInterface* NiLightComponent::Clone(bool) {
    auto* pkClone = new NiLightComponent;
    pkClone->m_kKindName = m_kKindName;
    pkClone->m_fIntensity = m_fIntensity;
    pkClone->m_kAmbientTint = m_kAmbientTint;
    pkClone->m_kDiffuseTint = m_kDiffuseTint;
    pkClone->m_kSpecularTint = m_kSpecularTint;
    pkClone->m_fAttenConstant = m_fAttenConstant;
    pkClone->m_fAttenLinear = m_fAttenLinear;
    pkClone->m_fAttenQuadratic = m_fAttenQuadratic;
    pkClone->m_fConeOuterDegrees = m_fConeOuterDegrees;
    pkClone->m_fConeInnerDegrees = m_fConeInnerDegrees;
    pkClone->m_fConeFalloff = m_fConeFalloff;
    pkClone->m_kLitEntities.CopyFrom(m_kLitEntities);
    return pkClone;
}

void NiLightComponent::ListRequiredPropertyNames(NiPropertyNameArray& kNames) {
    kNames.Add(NiTransformationComponent::ms_kTranslationName);
    kNames.Add(NiTransformationComponent::ms_kRotationName);
    kNames.Add(NiTransformationComponent::ms_kScaleName);
}

void NiLightComponent::BuildEngineLight(PropertyAccessInterface* pkOwner, EntityErrorSink* pkErrors) {
    NiLight* pkLight = nullptr;
    if (m_kKindName == ms_kAmbientName) {
        pkLight = new NiAmbientLight;
    } else if (m_kKindName == ms_kDirectionalName) {
        pkLight = new NiDirectionalLight;
    } else if (m_kKindName == ms_kPointName) {
        pkLight = new NiPointLight;
    } else if (m_kKindName == ms_kSpotName) {
        pkLight = new NiSpotLight;
    }
    if (!pkLight) {
        NiReportForOwner(pkErrors, pkOwner, ms_kInvalidTypeMessage, m_kKindName, ms_kLightTypeName);
        m_ucStateBits |= INVALID_TYPE;
        return;
    }
    m_spEngineLight = pkLight;
    m_ucStateBits |= SETTINGS_CHANGED | ATTACH_PENDING;
    m_spEngineLight->Update(0.0f, true);
}

void NiLightComponent::PushSettings() {
    NiLight* pkLight = m_spEngineLight;
    pkLight->SetDimmer(m_fIntensity);
    pkLight->IncRevisionID();
    pkLight->SetAmbientColor(m_kAmbientTint);
    pkLight->SetDiffuseColor(m_kDiffuseTint);
    pkLight->SetSpecularColor(m_kSpecularTint);
    pkLight->IncRevisionID();
    if (auto* pkPoint = NiDynamicCast<NiPointLight>(pkLight)) {
        pkPoint->SetConstantAttenuation(m_fAttenConstant);
        pkPoint->SetLinearAttenuation(m_fAttenLinear);
        pkPoint->SetQuadraticAttenuation(m_fAttenQuadratic);
        for (int i = 0; i < 3; ++i) {
            pkPoint->IncRevisionID();
        }
    }
    if (auto* pkSpot = NiDynamicCast<NiSpotLight>(pkLight)) {
        pkSpot->SetOuterSpotAngle(m_fConeOuterDegrees);
        pkSpot->SetInnerSpotAngle(m_fConeInnerDegrees);
        pkSpot->SetSpotExponent(m_fConeFalloff);
        pkSpot->IncRevisionID();
    }
    m_ucStateBits &= static_cast<std::uint8_t>(~SETTINGS_CHANGED);
}

void NiLightComponent::AttachLitEntities() {
    NiDetachAffectedNodes(m_spEngineLight);
    bool bAllResolved = true;
    for (std::uint32_t ui = 0; ui < m_kLitEntities.GetUsedSize(); ++ui) {
        EntityInterface* pkEntity = m_kLitEntities.GetAt(ui);
        std::uint32_t uiCount = 0;
        if (!pkEntity || !pkEntity->ReadElementCount(NiComponentTexts::ms_kSceneRootPointer, uiCount)) {
            continue;
        }
        for (std::uint32_t uiElement = 0; uiElement < uiCount; ++uiElement) {
            NiObject* pkObject = nullptr;
            pkEntity->ReadValue(NiComponentTexts::ms_kSceneRootPointer, pkObject, uiElement);
            if (!pkObject) {
                bAllResolved = false;
            } else if (auto* pkNode = NiDynamicCast<NiNode>(pkObject)) {
                m_spEngineLight->AttachAffectedNode(pkNode);
                pkNode->UpdateEffects();
            }
        }
    }
    if (bAllResolved) {
        m_ucStateBits &= static_cast<std::uint8_t>(~ATTACH_PENDING);
    }
}

void NiLightComponent::Update(PropertyAccessInterface* pkOwner, float fTime, EntityErrorSink* pkErrors,
                              AssetLoadService*) {
    if (!m_spEngineLight && !(m_ucStateBits & INVALID_TYPE)) {
        BuildEngineLight(pkOwner, pkErrors);
        if (!m_spEngineLight) {
            return;
        }
    }
    if (!m_spEngineLight) {
        return;
    }
    if (m_ucStateBits & SETTINGS_CHANGED) {
        PushSettings();
    }
    if (m_ucStateBits & ATTACH_PENDING) {
        AttachLitEntities();
    }
    if (!pkOwner) {
        return;
    }
    NiPoint3 kTranslate;
    NiMatrix3 kRotate;
    float fScale = 1.0f;
    bool bMoved = NiReadOwnerTransform(pkOwner, pkErrors, kTranslate, kRotate, fScale) &&
                  NiPlaceSceneObject(m_spEngineLight, kTranslate, kRotate, fScale);
    NiRefreshPlacedObject(m_spEngineLight, fTime, bMoved, false);
}
