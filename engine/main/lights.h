// Lights: the colours and dimmer of NiLight, and the ambient, directional,
// point and spot kinds. Point, directional and spot lights count a revision
// on every world update (and a spot light on every load) so that consumers
// can refresh light constants they cache.
#pragma once

#include "engine/main/dynamic_effect.h"
#include "engine/main/ni_color.h"

class NiLight : public NiDynamicEffect {
    NiDeclareRTTI;

public:
    float GetDimmer() const { return m_fDimmer; }
    void SetDimmer(float f) { m_fDimmer = f; }
    const NiColor& GetAmbientColor() const { return m_kAmb; }
    void SetAmbientColor(const NiColor& k) {
        m_kAmb = k;
        ++m_uiRevID;
    }
    const NiColor& GetDiffuseColor() const { return m_kDiff; }
    void SetDiffuseColor(const NiColor& k) {
        m_kDiff = k;
        ++m_uiRevID;
    }
    const NiColor& GetSpecularColor() const { return m_kSpec; }
    void SetSpecularColor(const NiColor& k) { m_kSpec = k; }
    // Data the renderer keeps for the light; the renderer owns it.
    void* GetRendererData() const { return m_pvRendererData; }
    void SetRendererData(void* pv) { m_pvRendererData = pv; }

    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

    // The current renderer releases the light's renderer data first.
    ~NiLight() override;

protected:
    NiLight() = default;
    void CopyMembers(NiLight* pkDest, NiCloningProcess& kCloning);

    float m_fDimmer = 1.0f;
    NiColor m_kAmb{1.0f, 1.0f, 1.0f};
    NiColor m_kDiff{1.0f, 1.0f, 1.0f};
    NiColor m_kSpec{1.0f, 1.0f, 1.0f};
    void* m_pvRendererData = nullptr;
};

class NiAmbientLight : public NiLight {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiAmbientLight() { m_ucEffectType = AMBIENT_LIGHT; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
};

class NiDirectionalLight : public NiLight {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiDirectionalLight() { m_ucEffectType = DIR_LIGHT; }

    // The first column of the world rotation, from the last world update.
    const NiPoint3& GetWorldDirection() const { return m_kWorldDir; }

    void UpdateWorldData() override;
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    NiPoint3 m_kWorldDir{1.0f, 0.0f, 0.0f};
};

class NiPointLight : public NiLight {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiPointLight() { m_ucEffectType = POINT_LIGHT; }

    float GetConstantAttenuation() const { return m_fAtten0; }
    void SetConstantAttenuation(float f) { m_fAtten0 = f; }
    float GetLinearAttenuation() const { return m_fAtten1; }
    void SetLinearAttenuation(float f) { m_fAtten1 = f; }
    float GetQuadraticAttenuation() const { return m_fAtten2; }
    void SetQuadraticAttenuation(float f) { m_fAtten2 = f; }

    void UpdateWorldData() override;
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    void CopyMembers(NiPointLight* pkDest, NiCloningProcess& kCloning);

    float m_fAtten0 = 0.0f;
    float m_fAtten1 = 1.0f;
    float m_fAtten2 = 0.0f;
};

class NiSpotLight : public NiPointLight {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiSpotLight() { m_ucEffectType = SPOT_LIGHT; }

    const NiPoint3& GetWorldDirection() const { return m_kWorldDir; }
    float GetOuterSpotAngle() const { return m_fOuterSpotAngle; }
    // Stores the angle (degrees) and its cosine; raises the revision.
    void SetOuterSpotAngle(float fDegrees);
    float GetInnerSpotAngle() const { return m_fInnerSpotAngle; }
    void SetInnerSpotAngle(float fDegrees);
    float GetSpotExponent() const { return m_fSpotExponent; }
    void SetSpotExponent(float f) { m_fSpotExponent = f; }
    float GetCosOuterSpotAngle() const { return m_fCosOuterSpotAngle; }
    float GetCosInnerSpotAngle() const { return m_fCosInnerSpotAngle; }

    void UpdateWorldData() override;
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    NiPoint3 m_kWorldDir{1.0f, 0.0f, 0.0f};
    float m_fOuterSpotAngle = 0.0f;
    float m_fInnerSpotAngle = 0.0f;
    float m_fSpotExponent = 1.0f;
    float m_fCosOuterSpotAngle = 1.0f;
    float m_fCosInnerSpotAngle = 1.0f;
};
