#include "tools/nif/geometry_seeds.h"

#include "tools/nif/geometry_records.h"

namespace nif_geometry_seeds {

NifGeometryDataFields Quad(std::uint32_t uiGroup) {
    NifGeometryDataFields kFields;
    kFields.m_uiGroup = uiGroup;
    kFields.m_usVertices = 4;
    kFields.m_kPositions = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    kFields.m_usDataFlags = 0x0001;
    kFields.m_kNormals = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    kFields.m_afBound[0] = 0.5f;
    kFields.m_afBound[1] = 0.5f;
    kFields.m_afBound[3] = 0.75f;
    kFields.m_kColors = std::vector<float>(16, 1.0f);
    kFields.m_kTextures = {0, 0, 1, 0, 1, 1, 0, 1};
    kFields.m_usDirtyFlags = 0x4000;
    return kFields;
}

// Shape (0), its data (1), strips (2) with data (3), lines (4) with data (5),
// extra vertex streams (6) of the shape's data.
std::vector<unsigned char> GeometryFile(std::uint32_t uiVersion, bool bGroup) {
    NifFixtureWriter kFile(uiVersion);
    std::uint16_t usShape = kFile.AddClass("NiTriShape");
    std::uint16_t usShapeData = kFile.AddClass("NiTriShapeData");
    std::uint16_t usStrips = kFile.AddClass("NiTriStrips");
    std::uint16_t usStripsData = kFile.AddClass("NiTriStripsData");
    std::uint16_t usLines = kFile.AddClass("NiLines");
    std::uint16_t usLinesData = kFile.AddClass("NiLinesData");
    std::uint16_t usExtra = kFile.AddClass("NiAdditionalGeometryData");
    std::uint32_t uiGroup = 0;
    if (bGroup) {
        kFile.AddGroup(2 * (48 + 48 + 64 + 32));
        uiGroup = 1;
    }

    NifGeometryFields kShape;
    kShape.m_uiDataLink = 1;
    kShape.m_kMaterials = {{"SeedMaterial", 0}};
    kShape.m_uiActiveMaterial = 0;
    // Shader names of old files need a material library to come back after a
    // save; the seeds name none.
    kFile.AddObject(usShape, NifWriteGeometry(kFile, "shape", kShape));
    NifRecordWriter kShapeData = kFile.Record();
    NifGeometryDataFields kFields = Quad(uiGroup);
    kFields.m_uiAdditionalLink = 6;
    NifWriteGeometryDataFields(kShapeData, kFile, kFields);
    NifWriteTriShapeDataFields(kShapeData, 2, 6, {0, 1, 2, 0, 2, 3}, {{0, 3}, {1}});
    kFile.AddObject(usShapeData, kShapeData.Data());

    NifGeometryFields kStrips;
    kStrips.m_uiDataLink = 3;
    kFile.AddObject(usStrips, NifWriteGeometry(kFile, "strips", kStrips));
    NifRecordWriter kStripsData = kFile.Record();
    NifWriteGeometryDataFields(kStripsData, kFile, Quad(uiGroup));
    NifWriteTriStripsDataFields(kStripsData, 2, {4}, {0, 1, 3, 2});
    kFile.AddObject(usStripsData, kStripsData.Data());

    NifGeometryFields kLines;
    kLines.m_uiDataLink = 5;
    kFile.AddObject(usLines, NifWriteGeometry(kFile, "lines", kLines));
    NifRecordWriter kLinesData = kFile.Record();
    NifWriteGeometryDataFields(kLinesData, kFile, Quad(0));
    kLinesData.U8(1).U8(1).U8(1).U8(0);
    kFile.AddObject(usLinesData, kLinesData.Data());

    NifDataSection kSection;
    kSection.m_kComponentSizes = {4, 2, 2};
    kSection.m_kRecords = std::vector<std::uint8_t>(4 * 8, 3);
    NifDataBlock kBlock;
    kBlock.m_uiSize = 32;
    kBlock.m_kSections = {kSection};
    kFile.AddObject(
        usExtra, NifWriteAdditionalGeometryData(kFile, 4, {{1, 4, 16, 8, 0, 0, 2}, {14, 4, 16, 8, 0, 4, 3}},
                                                {kBlock, NifDataBlock{false, 0, {}}}));
    kFile.AddTopObject(0);
    kFile.AddTopObject(2);
    kFile.AddTopObject(4);
    return kFile.Build();
}

}  // namespace nif_geometry_seeds

std::vector<std::pair<std::string, std::vector<unsigned char>>> NifBuildGeometrySeedFiles() {
    using nif_geometry_seeds::GeometryFile;
    return {
        {"geometry_20_3_0_9.nif", GeometryFile(NifVersion(20, 3, 0, 9), false)},
        {"geometry_20_3_0_9_group.nif", GeometryFile(NifVersion(20, 3, 0, 9), true)},
        {"geometry_20_1_0_3.nif", GeometryFile(NifVersion(20, 1, 0, 3), false)},
        {"geometry_10_1_0_0_group.nif", GeometryFile(NifVersion(10, 1, 0, 0), true)},
    };
}
