#pragma once
// The scene's brick (one placed design) and part (one database part inside a
// brick, with its surface materials and decorations).
#include <cstdint>

#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/object.h"
#include "BKR/Source/Scene/abstract_brick.h"
#include "BKR/Source/Scene/scene_element.h"

namespace Orvo {

class Part;
class PrimitiveElement;

class Brick : public AbstractBrick, public Element {
public:
    explicit Brick(std::uint32_t designId) : designID(designId) {}
    // Parts that outlive the brick forget it.
    ~Brick() override;

    std::uint32_t GetDesignID() const override { return designID; }
    std::uint32_t GetPartCount() const override;
    const AbstractPart* GetPart(std::uint32_t index) const override;
    // The scene of the first part; null without parts.
    Scene* GetScene() const override;

    BasicArray<RefPointer<Part>> parts;
    std::uint32_t designID;
    bool hidden = false;
};

class Part : public AbstractPart, public Element {
public:
    // `surfaceCount` material slots (at least 1), all 0; `elementCount` empty
    // primitive-element places, one per bone.
    Part(std::uint32_t designId, std::uint32_t surfaceCount, std::uint32_t elementCount);
    // Elements that outlive the part forget it.
    ~Part() override;

    std::uint32_t GetDesignID() const override { return designID; }
    std::uint32_t GetMaterialCount() const override { return static_cast<std::uint32_t>(materials.Size()); }
    std::uint32_t GetMaterial(std::uint32_t index) const override;
    std::uint32_t GetDecoration(std::uint32_t index) const override;
    bool IsFlexible() const override { return primitiveElements.Size() > 1; }
    // The scene of the first primitive element; null without one.
    Scene* GetScene() const override;

    // Moves the part from its brick to `newBrick` (either may be null).
    void SetBrick(Brick* newBrick);
    // Stores the element at its bone index, releasing what was there.
    void SetPrimitiveElement(PrimitiveElement* element);
    // Surfaces at or past the count are ignored.
    void SetMaterial(std::uint32_t index, std::uint32_t material);
    void SetDecoration(std::uint32_t index, std::uint32_t decoration);

    Brick* brick = nullptr;
    std::uint32_t designID;
    BasicArray<RefPointer<PrimitiveElement>> primitiveElements;
    BasicArray<std::uint32_t> materials;
    BasicArray<std::uint32_t> decorations;
    bool hidden = false;
};

}  // namespace Orvo
