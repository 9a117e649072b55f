// Lighting colours of a surface (type code 3): ambient, diffuse, specular and
// emissive colours, shine and alpha. Every setter raises the revision id so
// that consumers caching derived state see the change; each object also has
// a process-unique index. No flags word is stored.
#pragma once

#include "engine/main/ni_color.h"
#include "engine/main/property.h"

class NiMaterialProperty : public NiProperty {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiMaterialProperty();
    // The current renderer frees the device data it attached first.
    ~NiMaterialProperty() override;

    std::uint32_t Type() const override { return MATERIAL; }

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
    void SetSpecularColor(const NiColor& k) {
        m_kSpec = k;
        ++m_uiRevID;
    }
    const NiColor& GetEmittance() const { return m_kEmit; }
    void SetEmittance(const NiColor& k) {
        m_kEmit = k;
        ++m_uiRevID;
    }
    void SetEmissiveColor(const NiColor& k) { SetEmittance(k); }
    float GetShineness() const { return m_fShine; }
    void SetShineness(float f) {
        m_fShine = f;
        ++m_uiRevID;
    }
    float GetAlpha() const { return m_fAlpha; }
    void SetAlpha(float f) {
        m_fAlpha = f;
        ++m_uiRevID;
    }

    std::uint32_t GetRevisionID() const { return m_uiRevID; }
    void SetRevisionID(std::uint32_t ui) { m_uiRevID = ui; }
    std::uint32_t GetIndex() const { return m_uiIndex; }
    // Device data the renderer attaches; the renderer owns and frees it.
    void* GetRendererData() const { return m_pvRendererData; }
    void SetRendererData(void* pv) { m_pvRendererData = pv; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    std::uint32_t m_uiIndex;
    NiColor m_kAmb{0.5f, 0.5f, 0.5f};
    NiColor m_kDiff{0.5f, 0.5f, 0.5f};
    NiColor m_kSpec{0.0f, 0.0f, 0.0f};
    NiColor m_kEmit{0.0f, 0.0f, 0.0f};
    float m_fShine = 4.0f;
    float m_fAlpha = 1.0f;
    std::uint32_t m_uiRevID = 1;
    void* m_pvRendererData = nullptr;
};

using NiMaterialPropertyPtr = NiRefPtr<NiMaterialProperty>;
