#include "BKR/Source/Physics/physics_interfaces.h"

// Interface ids. The solver ids and the component-object IUnknown id are
// fixed by their users; the others are this library's own, distinct values
// that never leave the process.

namespace Orvo {

namespace {

// An id from its 36-character text form.
Uuid PhysicsId(const char* text) {
    Uuid id;
    std::uint32_t position = 0;
    FromString(id, String(text), position);
    return id;
}

}  // namespace

const Uuid IID_PhysicsBrickPhysics = PhysicsId("630b39c1-19f2-4887-91a1-b5f2bd7b4843");
const Uuid IID_PhysicsScene = PhysicsId("7660f721-900a-4a16-b007-130bd8b38c7a");
const Uuid IID_PhysicsSceneElement = PhysicsId("ab791c21-f702-4710-84ab-618c33d0a01a");
const Uuid IID_PhysicsRigidElement = PhysicsId("a809adeb-5c2f-496f-be95-3f825c05f3aa");
const Uuid IID_PhysicsEnvironmentElement = PhysicsId("a317a6ff-cc09-4fa5-a3cd-a14caa463a21");
const Uuid IID_PhysicsPrimitiveElement = PhysicsId("13807215-f670-4611-bbcc-5c0348dc6079");
const Uuid IID_PhysicsGeometry = PhysicsId("d97aa8bc-543c-4e03-9b99-3c65d30b572a");
const Uuid IID_PhysicsGeometryBox = PhysicsId("6c5f48a0-5eb0-42d3-8b6f-a7b9b344bf8c");
const Uuid IID_PhysicsGeometrySphere = PhysicsId("b61b5cf6-bdb0-4030-9c9a-27cefd11532d");
const Uuid IID_PhysicsGeometryCapsule = PhysicsId("d0b6ace6-85e7-4bc3-9243-dd7fae25a19f");
const Uuid IID_PhysicsGeometryCylinder = PhysicsId("d34594bc-49c4-460b-a807-963e2b14c1c0");
const Uuid IID_PhysicsGeometryConfigable = PhysicsId("dda64181-4645-4509-b1c7-c2caafa57b53");
const Uuid IID_PhysicsGeometrySampledHeightField = PhysicsId("5b9185ad-4fe0-46a0-a4bc-cad7859ec545");
const Uuid IID_PhysicsGeometryTube = PhysicsId("30774784-15b6-4f04-9e7c-99084beb0301");
const Uuid IID_HavokPhysicsGeometry = PhysicsId("7eb4cc16-8557-46dc-9527-9eefdb76f057");
const Uuid IID_PhysicsConnection = PhysicsId("86be5eaa-3ab1-488d-bd5e-dc87a0702f91");
const Uuid IID_PhysicsFreeConnection = PhysicsId("fc0c3435-4bb4-481e-85d0-005b5734eeab");
const Uuid IID_PhysicsHingeConnection = PhysicsId("6e9a5174-a3a3-4a3f-9b8e-cb3859b1cdee");
const Uuid IID_PhysicsBallConnection = PhysicsId("0524ceec-8953-4ddc-9f09-7e27138d7711");
const Uuid IID_PhysicsSlidingConnection = PhysicsId("33484e65-ed3c-4683-88ed-e0d6bc222407");
const Uuid IID_PhysicsSnapshot = PhysicsId("2f6929da-d1fe-49bb-b250-83628ef8b222");
const Uuid IID_PhysicsSceneDebugInfo = PhysicsId("19bfaaf4-fd1b-44ea-824e-785f88b858e6");
const Uuid IID_HavokPhysicsSceneElement = PhysicsId("dc59758d-260f-446d-b9fa-3aa33b7ddf9d");
const Uuid IID_PhysicsSolver = PhysicsId("f51e7070-9307-4191-9f4a-e930057e64c4");
const Uuid IID_AnchorPhysicsSolver = PhysicsId("e9da863d-ec13-40da-ac0d-7d81c21a66d9");
const Uuid IID_AnchorPhysicsSolverAnchor = PhysicsId("d0e68191-6a2a-4710-ac8a-5ee547719926");
const Uuid IID_MoveTogetherPhysicsSolver = PhysicsId("868a54f1-67c0-4f4b-a8ef-7f717bf0a1ca");
const Uuid IID_AnimatePhysicsSolver = PhysicsId("115082c3-4c9b-4bdc-bb34-761136dbb756");
const Uuid IID_ConnectionManipulatorPhysicsSolver = PhysicsId("d7062051-0d97-44ce-a9a7-124f715e9476");
const Uuid IID_PhysicsSolverCallback = PhysicsId("f70ab650-44d7-4ff2-9ca8-635f96ae842e");
const Uuid IID_ComUnknown = PhysicsId("00000000-0000-0000-c000-000000000046");

}  // namespace Orvo
