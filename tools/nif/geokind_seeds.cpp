#include "tools/nif/geokind_seeds.h"

#include "tools/nif/geometry_records.h"
#include "tools/nif/nif_fixture_writer.h"
#include "tools/nif/test_named_object.h"

namespace nif_geokind_seeds {

NifGeometryDataFields Quad() {
    NifGeometryDataFields kFields;
    kFields.m_usVertices = 4;
    kFields.m_kPositions = {0, 0, 0, 0, 8, 0, 8, 8, 0, 8, 0, 0};
    return kFields;
}

std::vector<unsigned char> GeoKindFile(std::uint32_t uiVersion) {
    NifFixtureWriter kFile(uiVersion);
    NifRecordWriter kRange = kFile.Record();
    NifWriteGroupID(kRange, kFile);
    kRange.F32(0).F32(0).F32(0).U32(2).F32(0).F32(10).F32(10).F32(50);
    std::uint32_t uiRange = kFile.AddObject(kFile.AddClass("NiRangeLODData"), kRange.Data());

    NifRecordWriter kScreen = kFile.Record();
    NifWriteGroupID(kScreen, kFile);
    kScreen.F32(0).F32(0).F32(0).F32(1).F32(0).F32(0).F32(0).F32(1).U32(2).F32(0.5f).F32(0.2f);
    std::uint32_t uiScreen = kFile.AddObject(kFile.AddClass("NiScreenLODData"), kScreen.Data());

    NifRecordWriter kParticles = kFile.Record();
    NifWriteGeometryDataFields(kParticles, kFile, Quad());
    kParticles.U8(1).F32(1).F32(2).F32(3).F32(4).U16(3).U8(0).U8(1);
    for (int i = 0; i < 4; ++i) {
        kParticles.F32(1).F32(0).F32(0).F32(0);
    }
    if (uiVersion >= NifVersion(10, 3, 0, 5)) {
        kParticles.U8(0).U8(0);
    }
    std::uint32_t uiParticles = kFile.AddObject(kFile.AddClass("NiParticlesData"), kParticles.Data());

    // Particle geometry drawing the particle data.
    NifGeometryFields kParticleGeometry;
    kParticleGeometry.m_uiDataLink = uiParticles;
    std::uint32_t uiParticleGeometry =
        kFile.AddObject(kFile.AddClass("NiParticles"), NifWriteGeometry(kFile, "Sparks", kParticleGeometry));

    NifRecordWriter kDynamic = kFile.Record();
    NifWriteGeometryDataFields(kDynamic, kFile, Quad());
    NifWriteTriShapeDataFields(kDynamic, 2, 6, {0, 1, 2, 0, 2, 3});
    kDynamic.U16(3).U16(1);
    std::uint32_t uiDynamic = kFile.AddObject(kFile.AddClass("NiTriShapeDynamicData"), kDynamic.Data());

    // One rectangle in two polygon slots, capacities above the counts.
    NifRecordWriter kElements = kFile.Record();
    NifWriteGeometryDataFields(kElements, kFile, Quad());
    NifWriteTriShapeDataFields(kElements, 2, 6, {0, 1, 2, 0, 2, 3});
    kElements.U16(2);                                                   // polygon capacity
    kElements.U16(4).U16(0).U16(2).U16(0).U16(0).U16(0).U16(0).U16(0);  // two records
    kElements.U16(0).U16(0xFFFF);                                       // handle table
    kElements.U16(1).U16(1).U16(8).U16(4).U16(12).U16(6);
    std::uint32_t uiElements = kFile.AddObject(kFile.AddClass("NiScreenElementsData"), kElements.Data());

    NifRecordWriter kPolygon = kFile.Record();
    NifWriteGroupID(kPolygon, kFile);
    kPolygon.U16(3);
    for (float f : {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f}) {
        kPolygon.F32(f);
    }
    kPolygon.U8(1).F32(0).F32(0).F32(1).F32(0).F32(1).F32(1).U8(0).U32(12);
    for (int i = 0; i < 12; ++i) {
        kPolygon.U32(NIF_NULL_LINK);
    }
    std::uint32_t uiPolygon = kFile.AddObject(kFile.AddClass("NiScreenPolygon"), kPolygon.Data());

    for (std::uint32_t uiTop :
         {uiRange, uiScreen, uiParticles, uiParticleGeometry, uiDynamic, uiElements, uiPolygon}) {
        kFile.AddTopObject(uiTop);
    }
    return kFile.Build();
}

}  // namespace nif_geokind_seeds

std::vector<std::pair<std::string, std::vector<unsigned char>>> NifBuildGeoKindSeedFiles() {
    using nif_geokind_seeds::GeoKindFile;
    return {
        {"geokinds_20_3_0_9.nif", GeoKindFile(NifVersion(20, 3, 0, 9))},
        {"geokinds_10_2_0_0.nif", GeoKindFile(NifVersion(10, 2, 0, 0))},
    };
}
