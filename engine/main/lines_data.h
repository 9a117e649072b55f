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
    // Copies the arrays; the flags hold one byte per vertex (null: 1, 0, 1,
    // 0, ...: separate segments 0-1, 2-3, ...).
    NiLinesData(std::uint16_t usVertices, const NiPoint3* pkVertex, const NiColorA* pkColor,
                const NiPoint2* pkTexture, std::uint16_t usNumTextureSets, std::uint16_t usNBTMethod,
                const std::uint8_t* pkFlags);
    ~NiLinesData() override;

    std::uint8_t* GetFlags() const { return m_pkFlags; }
    // The flag of a vertex; 0 past the flags the data was made with.
    std::uint8_t GetFlag(std::uint16_t usVertex) const {
        return (m_pkFlags && usVertex < m_usFlagCount) ? m_pkFlags[usVertex] : 0;
    }

    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    std::uint8_t* m_pkFlags = nullptr;  // at least one byte
    std::uint16_t m_usFlagCount = 0;    // entries of m_pkFlags (the vertex count it was made for)
};

using NiLinesDataPtr = NiRefPtr<NiLinesData>;
