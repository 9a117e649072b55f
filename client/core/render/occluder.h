#pragma once
// The render code's culling classes on the engine's object model; only their
// class records are kept here.
#include "engine/main/object.h"

class Occluder : public NiObject {
    NiDeclareRTTI;
};

class PlanarOccluder : public Occluder {
    NiDeclareRTTI;
};
