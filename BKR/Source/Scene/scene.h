#pragma once
// The brick scene: the bricks and primitive elements placed in it, the update
// bracket that makes several changes one, and the batch operations that
// insert, remove and move bricks. The collision test of inserts and moves is
// a hook that brick physics fills; without one nothing collides.
#include <cstdint>

#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/object.h"
#include "BKR/Source/Scene/brick.h"
#include "BKR/Source/Scene/placed_elements.h"
#include "BKR/Source/Scene/primitive_element.h"
#include "BKR/Source/Scene/scene_element.h"

namespace Orvo {

class Scene;

// What brick physics answers for the scene's batch operations.
class SceneCollisionTest {
public:
    virtual ~SceneCollisionTest() = default;
    // Appends to `colliding` the bricks of `bricks` that, at their elements'
    // placements, collide with the scene or with each other.
    virtual void TestInsertBricks(const Scene& scene, const BasicArray<RefPointer<Brick>>& bricks,
                                  Object* progress, BasicArray<RefPointer<Brick>>& colliding) = 0;
    // Whether the listed elements, already at their new placements, collide.
    virtual bool TestMovedElements(const Scene& scene, const PlacedElementArray& moved) = 0;
};

class Scene : public Element {
public:
    Scene() = default;
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Scene* GetScene() const override { return const_cast<Scene*>(this); }

    // The update bracket: changes inside it count as one, closed by the
    // outermost EndUpdate.
    void BeginUpdate() { ++updateDepth; }
    void EndUpdate();

    // Applies every new placement as one change. With `physicsTest` and a
    // collision hook, a collision puts the old placements back and gives false.
    // True when applied or when the list is empty.
    bool MoveElements(const PlacedElementArray& moves, bool physicsTest);
    // Inserts the bricks in one batch; with `physicsTest` and a collision hook,
    // the bricks that collide stay out and are appended to `colliding`. Null
    // bricks and bricks already in a scene are passed over.
    void InsertBricks(const BasicArray<RefPointer<Brick>>& newBricks,
                      BasicArray<RefPointer<Brick>>& colliding, Object* progress, bool physicsTest,
                      std::uint32_t value);
    // Takes the given bricks of this scene out as one change, cutting their
    // elements' connections; an empty list does nothing.
    void RemoveBricks(const BasicArray<RefPointer<Brick>>& oldBricks);

    bool Contains(const Brick* brick) const;
    // Not owned; null for none.
    void SetCollisionTest(SceneCollisionTest* test) { collisionTest_ = test; }

    BasicArray<RefPointer<Brick>> bricks;
    BasicArray<RefPointer<PrimitiveElement>> primitiveElements;
    std::uint32_t updateDepth = 0;
    // Outermost update brackets closed so far.
    std::uint32_t updateCount = 0;

private:
    SceneCollisionTest* collisionTest_ = nullptr;
};

}  // namespace Orvo
