#include "tools/nif/sequence_seeds.h"

#include "engine/animation/controller_sequence.h"
#include "engine/animation/key_interpolators.h"
#include "engine/animation/text_keys.h"
#include "tools/nif/nif_fixture_writer.h"
#include "tools/nif/test_named_object.h"

#include <string>

namespace nif_sequence_seeds {

constexpr std::uint32_t NO_LINK = 0xFFFFFFFFu;

}  // namespace nif_sequence_seeds

NifSeedFiles NifBuildSequenceSeedFiles() {
    NiTextKey akKeys[] = {NiTextKey(0.0f, "start"), NiTextKey(0.5f, "morph:step"), NiTextKey(1.0f, "end")};
    NiRefPtr<NiTextKeyExtraData> spKeys = new NiTextKeyExtraData(akKeys, 3);

    NiControllerSequencePtr spWalk = new NiControllerSequence("Walk", 2, 1);
    spWalk->AppendInterpolator(
        new NiTransformInterpolator(NiQuatTransform()),
        NiInterpolatorTag("Bip01", nullptr, "NiTransformController", nullptr, nullptr));
    spWalk->AppendInterpolator(
        new NiFloatInterpolator(0.5f),
        NiInterpolatorTag("Torch", "NiMaterialProperty", "NiAlphaController", nullptr, nullptr));
    spWalk->SetTextKeys(spKeys);
    spWalk->SetKeyRange(0.0f, 1.0f);
    spWalk->SetCycleType(NiControllerSequence::CLAMP);
    spWalk->SetFrequency(1.5f);
    spWalk->SetWeight(0.75f);
    spWalk->SetAccumRootName("Bip01");
    spWalk->SetSequenceFlags(3);

    NiControllerSequencePtr spRun = new NiControllerSequence("Run", 1, 0);
    spRun->AppendInterpolator(new NiFloatInterpolator(1.0f),
                              NiInterpolatorTag("Torch", nullptr, "NiVisController", "x", nullptr));
    spRun->SetKeyRange(0.0f, 2.0f);
    return {{"anim_sequences.nif", NifSaveObjects({spWalk, spRun})}};
}

std::vector<unsigned char> NifBuildOldSequenceFile(std::uint32_t uiVersion) {
    using nif_sequence_seeds::NO_LINK;
    NifFixtureWriter kFile(uiVersion);
    bool bLegacy = uiVersion < NifVersion(10, 1, 0, 104);
    bool bPalette = uiVersion >= NifVersion(10, 1, 0, 113) && uiVersion < NifVersion(20, 1, 0, 1);
    std::uint16_t usSequence = kFile.AddClass("NiControllerSequence");

    if (bLegacy) {
        // 0: float keys; 1: an alpha controller of them; 2: the sequence
        // naming the controller.
        std::uint16_t usData = kFile.AddClass("NiFloatData");
        std::uint16_t usAlpha = kFile.AddClass("NiAlphaController");
        NifRecordWriter kData = kFile.Record();
        NifWriteGroupID(kData, kFile);
        kData.U32(1).U32(1).F32(0.0f).F32(0.25f);
        kFile.AddObject(usData, kData.Data());
        NifRecordWriter kAlpha = kFile.Record();
        NifWriteGroupID(kAlpha, kFile);
        kAlpha.U32(NO_LINK).U16(0x004C).F32(2.0f).F32(0.0f).F32(0.5f).F32(3.0f).U32(NO_LINK);
        kAlpha.U32(0);
        kFile.AddObject(usAlpha, kAlpha.Data());
        NifRecordWriter kSequence = kFile.Record();
        NifWriteGroupID(kSequence, kFile);
        kSequence.Text("Idle").Text("Bip01").U32(NO_LINK).U32(1);
        kSequence.Text("Torch\nPROP\nNiMaterialProperty").U32(1);
        kFile.AddObject(usSequence, kSequence.Data());
        kFile.AddTopObject(2);
        return kFile.Build();
    }

    // 0: a float interpolator; 1: the palette (when the layout has one);
    // then the sequence.
    std::uint16_t usFloat = kFile.AddClass("NiFloatInterpolator");
    NifRecordWriter kInterp = kFile.Record();
    NifWriteGroupID(kInterp, kFile);
    kInterp.F32(0.5f).U32(NO_LINK);
    kFile.AddObject(usFloat, kInterp.Data());
    const std::string kText = std::string("Torch") + '\0' + "NiAlphaController" + '\0';
    if (bPalette) {
        std::uint16_t usPalette = kFile.AddClass("NiStringPalette");
        NifRecordWriter kPalette = kFile.Record();
        NifWriteGroupID(kPalette, kFile);
        kPalette.U32(static_cast<std::uint32_t>(kText.size()))
            .Bytes(kText.data(), kText.size())
            .U32(static_cast<std::uint32_t>(kText.size()));
        kFile.AddObject(usPalette, kPalette.Data());
    }
    NifRecordWriter kSequence = kFile.Record();
    NifWriteGroupID(kSequence, kFile);
    NifWriteName(kSequence, kFile, "Idle");
    kSequence.U32(1).U32(2);
    kSequence.U32(0).U32(NO_LINK);
    if (uiVersion < NifVersion(10, 1, 0, 111)) {
        kSequence.U32(NO_LINK).U16(0);
    }
    if (bPalette) {
        kSequence.U32(1).U32(0).U32(NO_LINK).U32(6).U32(NO_LINK).U32(NO_LINK);
    } else {
        NifWriteName(kSequence, kFile, "Torch");
        NifWriteName(kSequence, kFile, nullptr);
        NifWriteName(kSequence, kFile, "NiAlphaController");
        NifWriteName(kSequence, kFile, nullptr);
        NifWriteName(kSequence, kFile, nullptr);
    }
    kSequence.F32(0.5f).U32(NO_LINK).U32(NiControllerSequence::CLAMP).F32(2.0f);
    if (uiVersion < NifVersion(10, 3, 0, 1)) {
        kSequence.F32(0.0f);
    }
    kSequence.F32(0.0f).F32(4.0f);
    if (uiVersion < NifVersion(10, 1, 0, 107)) {
        kSequence.U8(0);
    }
    kSequence.U32(NO_LINK);
    NifWriteName(kSequence, kFile, "Bip01");
    if (uiVersion >= NifVersion(20, 3, 0, 8)) {
        kSequence.U32(5);
    }
    if (bPalette) {
        kSequence.U32(1);
    }
    std::uint32_t uiSequence = kFile.AddObject(usSequence, kSequence.Data());
    kFile.AddTopObject(uiSequence);
    return kFile.Build();
}

NifSeedFiles NifBuildOldSequenceSeedFiles() {
    return {
        {"anim_sequence_10_1_0_0.nif", NifBuildOldSequenceFile(NifVersion(10, 1, 0, 0))},
        {"anim_sequence_10_1_0_106.nif", NifBuildOldSequenceFile(NifVersion(10, 1, 0, 106))},
        {"anim_sequence_10_1_0_110.nif", NifBuildOldSequenceFile(NifVersion(10, 1, 0, 110))},
        {"anim_sequence_10_2_0_0.nif", NifBuildOldSequenceFile(NifVersion(10, 2, 0, 0))},
        {"anim_sequence_20_2_0_7.nif", NifBuildOldSequenceFile(NifVersion(20, 2, 0, 7))},
        {"anim_sequence_20_3_0_8.nif", NifBuildOldSequenceFile(NifVersion(20, 3, 0, 8))},
    };
}
