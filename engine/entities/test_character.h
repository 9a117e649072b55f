// A small character for the asset tests (defined among the tests, which
// link the KFM writer): actor.nif (root "Scene" with child "Bip01"), walk.kf
// (sequences "Walk" and "Turn") and actor.kfm naming them as ids 1 and 2.
#pragma once

#include "engine/animation/controller_sequence.h"

class NiTestAssetFolder;

NiControllerSequencePtr NiMakeTestClip(const char* pcName);
bool NiWriteTestCharacter(const NiTestAssetFolder& kFolder);
