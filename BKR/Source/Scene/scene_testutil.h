#pragma once
// Helpers of the scene tests: one-bone primitives, single-element bricks, a
// connection field with a scripted visibility and a collision test that
// rejects chosen bricks.
#include <cstdint>
#include <initializer_list>

#include "BKR/Source/Bricks/primitive.h"
#include "BKR/Source/Connectivity/connection_field.h"
#include "BKR/Source/Scene/brick.h"
#include "BKR/Source/Scene/primitive_element.h"
#include "BKR/Source/Scene/scene.h"

namespace Orvo::test {

// A field that answers every visibility query with `answer` and records the
// first-test flag it was asked with.
class ScriptedVisibilityField : public ConnectionField {
public:
    explicit ScriptedVisibilityField(std::uint32_t answer)
        : ConnectionField(Matrix3D(), 9, 0), answer(answer) {}
    ScriptedVisibilityField(const ScriptedVisibilityField& other) = default;

    bool IsCompatible(const ConnectionField*) const override { return false; }
    void Connect(ConnectionField*, const ConnectionInfo&, Attributes&) override {}
    void Disconnect(ConnectionField*, const ConnectionInfo&) override {}
    ConnectionField* Clone(RefPointer<ConnectionField>& out) const override;
    void GetConnectionFrame(bool, const ConnectionField*, const ConnectionInfo&, Vector3&, Vector3&,
                            Vector3&) const override {}
    std::uint32_t SnapAlongRay(const Matrix3D&, const ConnectionField*, const Matrix3D&, const Vector3&,
                               const Vector3&, float, float&, Matrix3D&) const override {
        return 0;
    }
    std::uint32_t Snap(const Matrix3D&, const ConnectionField*, const Matrix3D&, float, float&,
                       Matrix3D&) const override {
        return 0;
    }
    std::uint32_t TestConnection(const Matrix3D&, const ConnectionField*, const Matrix3D&,
                                 ConnectionInfo*) const override {
        return 0;
    }
    std::uint32_t GetVisibility(bool firstTestOnly, std::uint32_t count,
                                const VisibilityPoint* points) const override;

    std::uint32_t answer;
    mutable std::uint32_t queries = 0;
    mutable bool lastFirstTestOnly = false;
};

// A primitive of one bone with the given fields (prototypes the elements clone).
RefPointer<Primitive> MakePrimitive(std::uint32_t designId, std::uint32_t decorationFaceCount = 0,
                                    std::initializer_list<ConnectionField*> fields = {});
// A brick of one part (of the primitive's design) and one element at `placement`.
RefPointer<Brick> MakeBrick(Primitive* primitive, const Matrix3D& placement = Matrix3D(),
                            std::initializer_list<std::uint32_t> materials = {});
// The brick's first element.
PrimitiveElement* ElementOf(const Brick* brick);

// Rejects the bricks in `rejected` on insert, and every move while `blockMoves` is set.
class RecordingCollisionTest : public SceneCollisionTest {
public:
    void TestInsertBricks(const Scene& scene, const BasicArray<RefPointer<Brick>>& bricks, Object* progress,
                          BasicArray<RefPointer<Brick>>& colliding) override;
    bool TestMovedElements(const Scene& scene, const PlacedElementArray& moved) override;

    BasicArray<RefPointer<Brick>> rejected;
    bool blockMoves = false;
    std::uint32_t insertTests = 0;
    std::uint32_t moveTests = 0;
};

}  // namespace Orvo::test
