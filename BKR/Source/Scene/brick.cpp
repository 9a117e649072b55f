#include "BKR/Source/Scene/brick.h"

#include <algorithm>

#include "BKR/Source/Scene/primitive_element.h"

namespace Orvo {

Brick::~Brick() {
    for (RefPointer<Part>& part : parts)
        if (part->brick == this) part->brick = nullptr;
}

std::uint32_t Brick::GetPartCount() const { return static_cast<std::uint32_t>(parts.Size()); }

const AbstractPart* Brick::GetPart(std::uint32_t index) const {
    return index < parts.Size() ? parts[index].Get() : nullptr;
}

Scene* Brick::GetScene() const { return parts.IsEmpty() ? nullptr : parts[0]->GetScene(); }

Part::Part(std::uint32_t designId, std::uint32_t surfaceCount, std::uint32_t elementCount)
    : designID(designId) {
    materials.Resize(std::max<std::uint32_t>(surfaceCount, 1), 0);
    primitiveElements.Resize(elementCount);
}

Part::~Part() {
    for (RefPointer<PrimitiveElement>& element : primitiveElements)
        if (element && element->GetPart() == this) element->ForgetPart();
}

std::uint32_t Part::GetMaterial(std::uint32_t index) const {
    if (materials.IsEmpty()) return 0;
    const std::uint32_t material = index < materials.Size() ? materials[index] : 0;
    return material != 0 ? material : materials[0];
}

std::uint32_t Part::GetDecoration(std::uint32_t index) const {
    return index < decorations.Size() ? decorations[index] : 0;
}

Scene* Part::GetScene() const {
    return primitiveElements.IsEmpty() || primitiveElements[0].IsNull() ? nullptr
                                                                        : primitiveElements[0]->GetScene();
}

void Part::SetBrick(Brick* newBrick) {
    if (newBrick == brick) return;
    RefPointer<Part> keep(this);
    if (newBrick != nullptr) newBrick->parts.PushBack(this);
    if (brick != nullptr) {
        auto& list = brick->parts;
        RefPointer<Part>* found = std::find(list.begin(), list.end(), this);
        if (found != list.end()) list.Erase(found, found + 1);
    }
    brick = newBrick;
}

void Part::SetPrimitiveElement(PrimitiveElement* element) {
    if (element == nullptr) return;
    const std::uint32_t index = element->GetBoneIndex();
    if (index >= primitiveElements.Size()) primitiveElements.Resize(std::size_t{index} + 1);
    primitiveElements[index] = element;
}

void Part::SetMaterial(std::uint32_t index, std::uint32_t material) {
    if (index < materials.Size()) materials[index] = material;
}

void Part::SetDecoration(std::uint32_t index, std::uint32_t decoration) {
    if (index >= materials.Size()) return;
    if (decorations.Size() <= index) decorations.Resize(materials.Size(), 0);
    decorations[index] = decoration;
}

}  // namespace Orvo
