#include "BKR/Source/Physics/physics_testutil.h"

namespace Orvo::physics_test {

Matrix3D At(float x, float y, float z) {
    Matrix3D m;
    m.SetTranslationMatrix(x, y, z);
    return m;
}

PhysicsPrimitiveElement* MakeBoxPrimitive(BrickPhysics* root, const Vector3& halfExtents) {
    PhysicsGeometryBox* box = root->CreateGeometryBox(halfExtents);
    PhysicsPlacedGeometry record;
    record.geometry = box;
    record.flags = 1;
    PhysicsPrimitiveElement* primitive = root->CreatePrimitiveElement(&record, 1, nullptr);
    box->Release();
    return primitive;
}

PhysicsRigidElement* AddBoxBrick(BrickPhysics* root, PhysicsScene* scene, const Vector3& halfExtents,
                                 const Matrix3D& transform, PhysicsPrimitiveElement** primitiveOut) {
    PhysicsRigidElement* element = root->CreateRigidElement();
    PhysicsPrimitiveElement* primitive = MakeBoxPrimitive(root, halfExtents);
    scene->BeginUpdate();
    scene->AddRigidElement(element, transform);
    element->AddPrimitiveElement(primitive, Matrix3D());
    scene->EndUpdate();
    if (primitiveOut) *primitiveOut = primitive;
    primitive->Release();
    element->Release();
    return element;
}

}  // namespace Orvo::physics_test
