#pragma once
// The scene element of one bone of a primitive: its placement, the bone's
// connection fields cloned and bound to it, and the elements it is directly
// connected to.
#include <cstdint>

#include "BKR/Source/Bricks/primitive.h"
#include "BKR/Source/Connectivity/connection_field.h"
#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/math.h"
#include "BKR/Source/Foundation/object.h"
#include "BKR/Source/Scene/scene_element.h"

namespace Orvo {

class Brick;
class Part;

class PrimitiveElement : public Element, public ConnectionFieldContext {
public:
    // Clones the connection fields of the primitive's bone `boneIndex`; a bone
    // index past the primitive's bones gives an element without fields.
    PrimitiveElement(Primitive* primitive, std::uint32_t boneIndex, const Matrix3D& placement);
    ~PrimitiveElement() override;

    // The transformation interface: the placement copied out, and replaced.
    void GetTransformation(Matrix3D& out) const { out = transformation; }
    void SetTransformation(const Matrix3D& placement) { transformation = placement; }

    Scene* GetScene() const override { return scene_; }
    void GetWorldTransformation(Matrix3D& out) const override { out = transformation; }
    // Without a rigid structure every element is a rigid of its own.
    bool IsInSameRigid(const ConnectionFieldContext* other) const override { return other == this; }
    void* GetSceneListener() const override { return nullptr; }

    // Stores the flag and masks or unmasks every connection field with it.
    void SetHidden(bool hide);
    bool IsHidden() const { return hidden != 0; }

    // Moves the element into `newPart` (stored at the bone index) out of its
    // old part.
    void SetPart(Part* newPart);
    Part* GetPart() const { return part_; }
    // Called by a part that goes away while the element stays.
    void ForgetPart() { part_ = nullptr; }
    // The brick of the element's part, or null.
    Brick* GetBrick() const;
    Primitive* GetPrimitive() const { return primitive.Get(); }
    std::uint32_t GetBoneIndex() const { return boneIndex; }

    // Whether `other` is among the directly connected elements.
    bool IsConnectedTo(const PrimitiveElement* other) const;
    // Records a direct connection on both elements; an element is never
    // connected to itself.
    void AddConnection(PrimitiveElement* other);
    void RemoveConnection(PrimitiveElement* other);
    // Cuts every direct connection of the element.
    void RemoveAllConnections();
    const BasicSet<PrimitiveElement*>& GetConnectedElements() const { return connectedElements_; }

    // Set by the scene when the element enters or leaves it.
    void SetScene(Scene* scene) { scene_ = scene; }

    Matrix3D transformation;
    RefPointer<Primitive> primitive;
    const Primitive::Bone* bone = nullptr;
    std::uint32_t boneIndex;
    BasicArray<RefPointer<ConnectionField>> connectionFields;
    std::uint8_t hidden = 0;

private:
    Part* part_ = nullptr;
    Scene* scene_ = nullptr;
    BasicSet<PrimitiveElement*> connectedElements_;
};

}  // namespace Orvo
