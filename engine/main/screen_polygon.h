// A free-standing screen-space polygon with its own property set: positions
// (x, y, z), optional texture coordinates and colours per vertex. Reached
// only through engine object files.
#pragma once

#include "engine/main/ni_color.h"
#include "engine/main/ni_point2.h"
#include "engine/main/ni_point3.h"
#include "engine/main/object.h"
#include "engine/main/property.h"

#include <cstdint>

class NiScreenPolygon : public NiObject {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiScreenPolygon();
    ~NiScreenPolygon() override;
    NiScreenPolygon(const NiScreenPolygon&) = delete;
    NiScreenPolygon& operator=(const NiScreenPolygon&) = delete;

    std::uint16_t GetVertexCount() const { return m_usVertices; }
    const NiPoint3* GetVertices() const { return m_pkVertex; }
    const NiPoint2* GetTextures() const { return m_pkTexture; }
    const NiColorA* GetColors() const { return m_pkColor; }
    // Copies the arrays (null gives none); every array holds usVertices entries.
    void SetVertices(std::uint16_t usVertices, const NiPoint3* pkVertex, const NiPoint2* pkTexture,
                     const NiColorA* pkColor);
    NiPropertyState* GetPropertyState() const { return m_spPropertyState; }
    // Stores the property at its type's entry (null changes nothing).
    void AttachProperty(NiProperty* pkProperty) { m_spPropertyState->SetProperty(pkProperty); }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    void FreeArrays();

    NiPropertyStatePtr m_spPropertyState;
    std::uint16_t m_usVertices = 0;
    NiPoint3* m_pkVertex = nullptr;   // engine-allocated
    NiPoint2* m_pkTexture = nullptr;  // engine-allocated, or null
    NiColorA* m_pkColor = nullptr;    // engine-allocated, or null
};

using NiScreenPolygonPtr = NiRefPtr<NiScreenPolygon>;
