#include "BKR/Source/Scene/scene.h"

#include <algorithm>

namespace Orvo {
namespace {

template <class Visit>
void ForEachElementOfBrick(Brick& brick, Visit visit) {
    for (RefPointer<Part>& part : brick.parts)
        for (RefPointer<PrimitiveElement>& element : part->primitiveElements)
            if (element) visit(*element);
}

bool ListHoldsBrick(const BasicArray<RefPointer<Brick>>& list, const Brick* brick) {
    return std::find(list.begin(), list.end(), brick) != list.end();
}

}  // namespace

Scene::~Scene() {
    for (RefPointer<PrimitiveElement>& element : primitiveElements)
        if (element->GetScene() == this) element->SetScene(nullptr);
}

void Scene::EndUpdate() {
    if (updateDepth == 0) return;
    if (--updateDepth == 0) ++updateCount;
}

bool Scene::Contains(const Brick* brick) const { return ListHoldsBrick(bricks, brick); }

bool Scene::MoveElements(const PlacedElementArray& moves, bool physicsTest) {
    if (moves.IsEmpty()) return true;
    BeginUpdate();
    PlacedElementArray old;
    for (const PlacedElement& move : moves) {
        if (move.first == nullptr) continue;
        old.PushBack({move.first, move.first->transformation});
        move.first->transformation = move.second;
    }
    bool applied = true;
    if (physicsTest && collisionTest_ != nullptr && collisionTest_->TestMovedElements(*this, moves)) {
        // Back to front, so an element listed twice ends where it started.
        for (std::size_t i = old.Size(); i-- > 0;) old[i].first->transformation = old[i].second;
        applied = false;
    }
    EndUpdate();
    return applied;
}

void Scene::InsertBricks(const BasicArray<RefPointer<Brick>>& newBricks,
                         BasicArray<RefPointer<Brick>>& colliding, Object* progress, bool physicsTest,
                         std::uint32_t /*value*/) {
    BasicArray<RefPointer<Brick>> candidates;
    for (const RefPointer<Brick>& brick : newBricks)
        if (brick && brick->GetScene() == nullptr && !ListHoldsBrick(candidates, brick))
            candidates.PushBack(brick);
    if (candidates.IsEmpty()) return;

    BeginUpdate();
    BasicArray<RefPointer<Brick>> rejected;
    if (physicsTest && collisionTest_ != nullptr)
        collisionTest_->TestInsertBricks(*this, candidates, progress, rejected);
    for (RefPointer<Brick>& brick : candidates) {
        if (ListHoldsBrick(rejected, brick)) continue;
        bricks.PushBack(brick);
        ForEachElementOfBrick(*brick, [this](PrimitiveElement& element) {
            element.SetScene(this);
            primitiveElements.PushBack(&element);
        });
    }
    for (RefPointer<Brick>& brick : rejected)
        if (ListHoldsBrick(candidates, brick)) colliding.PushBack(brick);
    EndUpdate();
}

void Scene::RemoveBricks(const BasicArray<RefPointer<Brick>>& oldBricks) {
    if (oldBricks.IsEmpty()) return;
    BeginUpdate();
    for (const RefPointer<Brick>& brick : oldBricks) {
        RefPointer<Brick>* found = std::find(bricks.begin(), bricks.end(), brick);
        if (brick.IsNull() || found == bricks.end()) continue;
        RefPointer<Brick> keep(brick);
        bricks.Erase(found, found + 1);
        ForEachElementOfBrick(*keep, [this](PrimitiveElement& element) {
            element.RemoveAllConnections();
            element.SetScene(nullptr);
            RefPointer<PrimitiveElement>* at =
                std::find(primitiveElements.begin(), primitiveElements.end(), &element);
            if (at != primitiveElements.end()) primitiveElements.Erase(at, at + 1);
        });
    }
    EndUpdate();
}

}  // namespace Orvo
