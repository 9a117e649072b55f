#include "engine/entities/test_character.h"

#include "engine/animation/key_interpolators.h"
#include "engine/entities/asset_testutil.h"
#include "engine/main/node.h"
#include "tools/kfm/kfm_writer.h"

NiControllerSequencePtr NiMakeTestClip(const char* pcName) {
    NiControllerSequencePtr sp = new NiControllerSequence(pcName, 1, 0);
    sp->SetKeyRange(0.0f, 1.0f);
    sp->AppendInterpolator(new NiFloatInterpolator(1.0f),
                           NiInterpolatorTag("Bip01", nullptr, "NiAlphaController", nullptr, nullptr));
    return sp;
}

bool NiWriteTestCharacter(const NiTestAssetFolder& kFolder) {
    NiNodePtr spScene = new NiNode;
    NiNodePtr spBip = new NiNode;
    spScene->SetName("Scene");
    spBip->SetName("Bip01");
    spScene->AttachChild(spBip);
    NiControllerSequencePtr spWalk = NiMakeTestClip("Walk");
    NiControllerSequencePtr spTurn = NiMakeTestClip("Turn");
    NiKFMModelPtr spModel = new NiKFMModel;
    spModel->SetSceneFile("actor.nif");
    spModel->SetRootName("Bip01");
    spModel->AddSequence(1, "walk.kf", 0);
    spModel->AddSequence(2, "walk.kf", 1);
    return kFolder.WriteObjects("actor.nif", {spScene}) &&
           kFolder.WriteObjects("walk.kf", {spWalk, spTurn}) &&
           kFolder.WriteBytes("actor.kfm", KfmWriteBinary(*spModel));
}
