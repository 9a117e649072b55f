#include "engine/entities/camera_component.h"

#include "engine/entities/transformation_component.h"
#include "engine/main/cloning_process.h"
#include "engine/main/node.h"

#include <cmath>

NiSharedString NiCameraComponent::ms_kClassName;
NiSharedString NiCameraComponent::ms_kComponentName;
NiSharedString NiCameraComponent::ms_kFOVName;
NiSharedString NiCameraComponent::ms_kAspectName;
NiSharedString NiCameraComponent::ms_kOrthoWidthName;
NiSharedString NiCameraComponent::ms_kNearName;
NiSharedString NiCameraComponent::ms_kFarName;
NiSharedString NiCameraComponent::ms_kOrthographicName;
NiSharedString NiCameraComponent::ms_kSceneRootName;

void NiCameraComponent::CreateStatics() {
    ms_kClassName = "NiCameraComponent";
    ms_kComponentName = "Camera";
    ms_kFOVName = "Field of View";
    ms_kAspectName = "Aspect Ratio";
    ms_kOrthoWidthName = "Orthographic Frustum Width";
    ms_kNearName = "Near Clipping Plane";
    ms_kFarName = "Far Clipping Plane";
    ms_kOrthographicName = "Orthographic";
    ms_kSceneRootName = "Scene Root Pointer";
}

void NiCameraComponent::ReleaseStatics() {
    for (NiSharedString* pk :
         {&ms_kClassName, &ms_kComponentName, &ms_kFOVName, &ms_kAspectName, &ms_kOrthoWidthName,
          &ms_kNearName, &ms_kFarName, &ms_kOrthographicName, &ms_kSceneRootName}) {
        *pk = NiSharedString();
    }
}

PropertyAccessInterface* NiCameraComponent::CreateForFactory() { return new NiCameraComponent; }

const NiTemplateID& NiCameraComponent::GetClassTemplateID() {
    static const NiTemplateID s_kID(0xfd, 0xab, 0x42, 0xb6, 0x60, 0x4b, 0xea, 0x4c, 0x8d, 0x06, 0x6c, 0x7e,
                                    0xb0, 0x0f, 0x99, 0xff);
    return s_kID;
}

NiCameraComponent::NiCameraComponent() : m_spCamera(new NiCamera) {
    NiFrustum kFrustum = m_spCamera->GetViewFrustum();
    kFrustum.m_fNear = 1.0f;
    kFrustum.m_fFar = 10000.0f;
    m_spCamera->SetViewFrustum(kFrustum);
    m_spCamera->Update(0.0f, true);
}

NiCameraComponent::NiCameraComponent(NiCamera* pkCamera, float fFOV, float fAspect, float fOrthoWidth)
    : m_spCamera(pkCamera), m_fFOV(fFOV), m_fAspectRatio(fAspect), m_fOrthoWidth(fOrthoWidth) {}

NiCameraComponent::~NiCameraComponent() = default;

const NiFixedPropertyInfo* NiCameraComponent::GetPropertyTable(std::uint32_t& uiCount) const {
    static const NiFixedPropertyInfo s_akTable[] = {
        {&ms_kFOVName, &NiEntityTypeNames::ms_kFloat, &ms_kFOVName},
        {&ms_kAspectName, &NiEntityTypeNames::ms_kFloat, &ms_kAspectName},
        {&ms_kOrthoWidthName, &NiEntityTypeNames::ms_kFloat, &ms_kOrthoWidthName},
        {&ms_kNearName, &NiEntityTypeNames::ms_kFloat, &ms_kNearName},
        {&ms_kFarName, &NiEntityTypeNames::ms_kFloat, &ms_kFarName},
        {&ms_kOrthographicName, &NiEntityTypeNames::ms_kBool, &ms_kOrthographicName},
        {&ms_kSceneRootName, &NiEntityTypeNames::ms_kNiObjectPointer, nullptr},
    };
    uiCount = static_cast<std::uint32_t>(sizeof(s_akTable) / sizeof(s_akTable[0]));
    return s_akTable;
}

bool NiCameraComponent::IsPropertyReadOnly(const NiSharedString& kName) {
    bool bOrtho = m_spCamera->GetViewFrustum().m_bOrtho;
    if (kName == ms_kFOVName) {
        return bOrtho;
    }
    if (kName == ms_kOrthoWidthName) {
        return !bOrtho;
    }
    return kName == ms_kSceneRootName;
}

void NiCameraComponent::ListRequiredPropertyNames(NiPropertyNameArray& kNames) {
    kNames.Add(NiTransformationComponent::ms_kTranslationName);
    kNames.Add(NiTransformationComponent::ms_kRotationName);
    kNames.Add(NiTransformationComponent::ms_kScaleName);
}

void NiCameraComponent::UpdateFrustum() {
    NiFrustum kFrustum = m_spCamera->GetViewFrustum();
    float fHalf = kFrustum.m_bOrtho ? m_fOrthoWidth * 0.5f
                                    : std::tan(m_fFOV * 0.5f * (2.0f * 3.14159265358979f / 360.0f));
    kFrustum.m_fRight = fHalf;
    kFrustum.m_fLeft = -fHalf;
    kFrustum.m_fTop = fHalf / m_fAspectRatio;
    kFrustum.m_fBottom = -kFrustum.m_fTop;
    m_spCamera->SetViewFrustum(kFrustum);
}

bool NiCameraComponent::ReadValue(const NiSharedString& kName, NiObject*& pkValue, std::uint32_t uiIndex) {
    if (!Is(kName, ms_kSceneRootName, uiIndex)) {
        return false;
    }
    pkValue = m_spCamera;
    return true;
}

bool NiCameraComponent::ReadValue(const NiSharedString& kName, bool& bValue, std::uint32_t uiIndex) {
    if (!Is(kName, ms_kOrthographicName, uiIndex)) {
        return false;
    }
    bValue = m_spCamera->GetViewFrustum().m_bOrtho;
    return true;
}

bool NiCameraComponent::ReadValue(const NiSharedString& kName, float& fValue, std::uint32_t uiIndex) {
    if (Is(kName, ms_kFOVName, uiIndex)) {
        fValue = m_fFOV;
    } else if (Is(kName, ms_kAspectName, uiIndex)) {
        fValue = m_fAspectRatio;
    } else if (Is(kName, ms_kOrthoWidthName, uiIndex)) {
        fValue = m_fOrthoWidth;
    } else if (Is(kName, ms_kNearName, uiIndex)) {
        fValue = m_spCamera->GetViewFrustum().m_fNear;
    } else if (Is(kName, ms_kFarName, uiIndex)) {
        fValue = m_spCamera->GetViewFrustum().m_fFar;
    } else {
        return false;
    }
    return true;
}

bool NiCameraComponent::WriteValue(const NiSharedString& kName, bool bValue, std::uint32_t uiIndex) {
    if (!Is(kName, ms_kOrthographicName, uiIndex)) {
        return false;
    }
    NiFrustum kFrustum = m_spCamera->GetViewFrustum();
    kFrustum.m_bOrtho = bValue;
    m_spCamera->SetViewFrustum(kFrustum);
    UpdateFrustum();
    return true;
}

bool NiCameraComponent::WriteValue(const NiSharedString& kName, float fValue, std::uint32_t uiIndex) {
    if (Is(kName, ms_kFOVName, uiIndex)) {
        m_fFOV = fValue;
        UpdateFrustum();
    } else if (Is(kName, ms_kAspectName, uiIndex)) {
        // Not above 0 (NaN included) would make the frustum endless.
        if (!(fValue > 0.0f)) {
            return false;
        }
        m_fAspectRatio = fValue;
        UpdateFrustum();
    } else if (Is(kName, ms_kOrthoWidthName, uiIndex)) {
        m_fOrthoWidth = fValue;
        UpdateFrustum();
    } else if (Is(kName, ms_kNearName, uiIndex) || Is(kName, ms_kFarName, uiIndex)) {
        NiFrustum kFrustum = m_spCamera->GetViewFrustum();
        (kName == ms_kNearName ? kFrustum.m_fNear : kFrustum.m_fFar) = fValue;
        m_spCamera->SetViewFrustum(kFrustum);
    } else {
        return false;
    }
    return true;
}

ComponentInterface* NiCameraComponent::Clone(bool) {
    NiCloningProcess kCloning(37);
    kCloning.m_eCopyType = NiCloningProcess::COPY_EXACT;
    NiObject* pkObject = m_spCamera->CreateClone(kCloning);
    pkObject->ProcessClone(kCloning);
    auto* pkCamera = static_cast<NiCamera*>(pkObject);
    auto* pkClone = new NiCameraComponent(pkCamera, m_fFOV, m_fAspectRatio, m_fOrthoWidth);
    pkCamera->Update(0.0f, true);
    return pkClone;
}

void NiCameraComponent::Update(PropertyAccessInterface* pkOwner, float fTime, EntityErrorSink*,
                               AssetLoadService*) {
    if (!pkOwner) {
        return;
    }
    NiPoint3 kTranslation;
    NiMatrix3 kRotation;
    float fScale = 1.0f;
    if (!pkOwner->ReadValue(NiTransformationComponent::ms_kTranslationName, kTranslation, 0) ||
        !pkOwner->ReadValue(NiTransformationComponent::ms_kRotationName, kRotation, 0) ||
        !pkOwner->ReadValue(NiTransformationComponent::ms_kScaleName, fScale, 0)) {
        return;
    }
    bool bChanged = false;
    if (m_spCamera->GetTranslate() != kTranslation) {
        m_spCamera->SetTranslate(kTranslation);
        bChanged = true;
    }
    if (m_spCamera->GetRotate() != kRotation) {
        m_spCamera->SetRotate(kRotation);
        bChanged = true;
    }
    float fAbsScale = std::fabs(fScale);
    if (m_spCamera->GetScale() != fAbsScale) {
        m_spCamera->SetScale(fAbsScale);
        bChanged = true;
    }
    if (bChanged) {
        m_spCamera->UpdateDownwardPass(fTime, true);
        if (NiNode* pkParent = m_spCamera->GetParent()) {
            pkParent->UpdateUpwardPass();
        }
    }
}
