// Data of screen geometry: a triangle shape whose content is a list of
// screen-space polygon records (positions, colours and texture coordinates
// per polygon). The list may have empty slots; the slot layout survives
// saving and loading. Records come from one process-wide pool that the
// engine library creates at start-up and destroys at shut-down.
#pragma once

#include "engine/main/tarray.h"
#include "engine/main/tobject_pool.h"
#include "engine/main/tri_shape_data.h"

#include <cstdint>

class NiScreenGeometryData : public NiTriShapeData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    class Polygon : public NiMemObject {
    public:
        Polygon() = default;
        Polygon(const Polygon&) = delete;
        Polygon& operator=(const Polygon&) = delete;
        virtual ~Polygon() { FreeArrays(); }
        void FreeArrays();

        std::uint16_t m_usNumVertices = 0;
        std::uint16_t m_usNumTextureSets = 0;
        NiPoint2* m_pkVertex = nullptr;  // engine-allocated, or null
        NiColorA* m_pkColor = nullptr;
        NiPoint2* m_pkTexture = nullptr;  // set s, vertex v at s x vertices + v
    };

    // Hands out records in chunks of 8, 16, 32 ... and takes them back;
    // destroying it destroys every record of every chunk.
    class PolygonPool : public NiTObjectPool<Polygon> {
    public:
        Polygon* Take() { return Allocate(); }
        void Return(Polygon* pkPolygon) { Release(pkPolygon); }
        std::uint32_t GetChunkCount() const { return GetBlockCount(); }
        std::uint32_t GetNextChunkSize() const { return GetNextBlockSize(); }
    };

    // The process-wide pool (null outside engine start-up and shut-down).
    static PolygonPool* GetPolygonPool() { return ms_pkPolygonPool; }
    static void CreatePolygonPool();
    static void DestroyPolygonPool();

    NiScreenGeometryData();
    // Hands every record back to the pool.
    ~NiScreenGeometryData() override;

    bool GetPixelAccurate() const { return m_bPixelAccurate; }
    void SetPixelAccurate(bool b) { m_bPixelAccurate = b; }
    // Slots up to the highest used one, empty slots included.
    std::uint16_t GetPolygonSlotCount() const { return m_kPolygons.GetSize(); }
    std::uint16_t GetPolygonCount() const { return m_kPolygons.GetEffectiveSize(); }
    // Null for an empty slot.
    Polygon* GetPolygon(std::uint16_t usSlot) const { return m_kPolygons.GetAt(usSlot); }
    // Stores a record from the pool at the slot (a previous one goes back);
    // null without a pool.
    Polygon* CreatePolygon(std::uint16_t usSlot);

    // Slot counts past the 16-bit list are refused.
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    void ReleasePolygons();
    bool LoadPolygon(NiStream& kStream, std::uint16_t usSlot);

    bool m_bPixelAccurate = false;
    NiTPrimitiveArray<Polygon*> m_kPolygons{4, 4};

    static PolygonPool* ms_pkPolygonPool;
};

using NiScreenGeometryDataPtr = NiRefPtr<NiScreenGeometryData>;
