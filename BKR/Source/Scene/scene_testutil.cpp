#include "BKR/Source/Scene/scene_testutil.h"

#include <algorithm>

namespace Orvo::test {

RefPointer<Primitive> MakePrimitive(std::uint32_t designId, std::uint32_t decorationFaceCount,
                                    std::initializer_list<ConnectionField*> fields) {
    RefPointer<Primitive> primitive(new Primitive(nullptr, designId));
    primitive->decorationFaceCount = decorationFaceCount;
    Primitive::Bone bone;
    for (ConnectionField* field : fields) bone.connectionFields.PushBack(field);
    primitive->bones.PushBack(bone);
    return primitive;
}

RefPointer<Brick> MakeBrick(Primitive* primitive, const Matrix3D& placement,
                            std::initializer_list<std::uint32_t> materials) {
    RefPointer<Brick> brick(new Brick(primitive->designId));
    RefPointer<Part> part(new Part(
        primitive->designId, static_cast<std::uint32_t>(std::max<std::size_t>(materials.size(), 1)), 1));
    std::uint32_t slot = 0;
    for (std::uint32_t material : materials) part->SetMaterial(slot++, material);
    part->SetBrick(brick);
    RefPointer<PrimitiveElement> element(new PrimitiveElement(primitive, 0, placement));
    element->SetPart(part);
    return brick;
}

PrimitiveElement* ElementOf(const Brick* brick) { return brick->parts[0]->primitiveElements[0].Get(); }

void RecordingCollisionTest::TestInsertBricks(const Scene&, const BasicArray<RefPointer<Brick>>& bricks,
                                              Object*, BasicArray<RefPointer<Brick>>& colliding) {
    ++insertTests;
    for (const RefPointer<Brick>& brick : bricks)
        if (std::find(rejected.begin(), rejected.end(), brick) != rejected.end()) colliding.PushBack(brick);
}

bool RecordingCollisionTest::TestMovedElements(const Scene&, const PlacedElementArray&) {
    ++moveTests;
    return blockMoves;
}

}  // namespace Orvo::test
