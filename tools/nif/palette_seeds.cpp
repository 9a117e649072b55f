#include "tools/nif/palette_seeds.h"

#include "tools/nif/nif_fixture_writer.h"
#include "tools/nif/scene_records.h"
#include "tools/nif/test_named_object.h"

namespace nif_palette_seeds {

// A screen texture of two rectangles over an external source texture.
std::vector<unsigned char> ScreenTextureFile() {
    NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
    NifRecordWriter kTexture = kFile.Record();
    NifWriteNamedObjectBase(kTexture, kFile, "Overlay", {}, 0xFFFFFFFFu);
    kTexture.U8(1).U32(kFile.AddString("textures\\overlay.dds")).U32(0xFFFFFFFFu);
    kTexture.U32(6).U32(2).U32(3).U8(1).U8(0).U8(0);
    std::uint32_t uiTexture = kFile.AddObject(kFile.AddClass("NiSourceTexture"), kTexture.Data());

    NifRecordWriter kScreen = kFile.Record();
    kScreen.U32(2);
    kScreen.U16(10).U16(20).U16(64).U16(32).U16(0).U16(0).F32(1).F32(1).F32(1).F32(1);
    kScreen.U16(0xFFF6).U16(5).U16(16).U16(16).U16(64).U16(0).F32(0.5f).F32(0.25f).F32(0).F32(1);
    kScreen.U32(uiTexture);
    std::uint32_t uiScreen = kFile.AddObject(kFile.AddClass("NiScreenTexture"), kScreen.Data());
    kFile.AddTopObject(uiScreen);
    return kFile.Build();
}

// A two-node scene with a palette that names both nodes and one name
// without object.
std::vector<unsigned char> PaletteFile(std::uint32_t uiVersion) {
    NifFixtureWriter kFile(uiVersion);
    std::uint32_t uiRoot = kFile.AddObject(kFile.AddClass("NiNode"), NifWriteNode(kFile, "Root", {1}));
    std::uint32_t uiArm = kFile.AddObject(kFile.AddClass("NiNode"), NifWriteNode(kFile, "Arm", {}));
    NifRecordWriter kPalette = kFile.Record();
    NifWriteGroupID(kPalette, kFile);
    kPalette.U32(uiRoot).U32(3);
    kPalette.Text("Root").U32(uiRoot);
    kPalette.Text("Arm").U32(uiArm);
    kPalette.Text("Gone").U32(0xFFFFFFFFu);
    std::uint32_t uiPalette = kFile.AddObject(kFile.AddClass("NiDefaultAVObjectPalette"), kPalette.Data());
    kFile.AddTopObject(uiRoot);
    kFile.AddTopObject(uiPalette);
    return kFile.Build();
}

}  // namespace nif_palette_seeds

std::vector<std::pair<std::string, std::vector<unsigned char>>> NifBuildPaletteSeedFiles() {
    return {
        {"screen_texture_20_3_0_9.nif", nif_palette_seeds::ScreenTextureFile()},
        {"palette_20_3_0_9.nif", nif_palette_seeds::PaletteFile(NifVersion(20, 3, 0, 9))},
        {"palette_10_1_0_0.nif", nif_palette_seeds::PaletteFile(NifVersion(10, 1, 0, 0))},
    };
}
