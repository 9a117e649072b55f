// Line geometry data: one connectivity flag per vertex (non-zero joins the
// vertex to the next one).
#pragma once

#include "engine/main/geometry_data.h"

#include <cstdint>

class NiLinesData : public NiGeometryData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiLinesData() = default;
    // Copies the arrays; the flags hold one byte per vertex (null: all 0).
    NiLinesData(std::uint16_t usVertices, const NiPoint3* pkVertex, const NiColorA* pkColor,
                const NiPoint2* pkTexture, std::uint16_t usNumTextureSets, std::uint16_t usNBTMethod,
                const std::uint8_t* pkFlags);
    ~NiLinesData() override;

    std::uint8_t* GetFlags() const { return m_pkFlags; }

    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    std::uint8_t* m_pkFlags = nullptr;  // at least one byte
};

using NiLinesDataPtr = NiRefPtr<NiLinesData>;
