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
#include "BKR/Source/Scene/scripted_visibility_field.h"

namespace Orvo::test {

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
