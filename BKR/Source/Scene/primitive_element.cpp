#include "BKR/Source/Scene/primitive_element.h"

#include <algorithm>

#include "BKR/Source/Scene/brick.h"

namespace Orvo {

PrimitiveElement::PrimitiveElement(Primitive* owner, std::uint32_t index, const Matrix3D& placement)
    : transformation(placement), primitive(owner), boneIndex(index) {
    if (owner == nullptr || index >= owner->bones.Size()) return;
    bone = &owner->bones[index];
    for (const RefPointer<ConnectionField>& definition : bone->connectionFields) {
        if (definition.IsNull()) continue;
        RefPointer<ConnectionField> field;
        definition->Clone(field);
        if (field.IsNull()) continue;
        field->SetContext(this);
        field->SetIndex(static_cast<std::uint32_t>(connectionFields.Size()));
        connectionFields.PushBack(field);
    }
}

PrimitiveElement::~PrimitiveElement() {
    RemoveAllConnections();
    for (RefPointer<ConnectionField>& field : connectionFields)
        if (field->GetContext() == this) field->SetContext(nullptr);
}

void PrimitiveElement::SetHidden(bool hide) {
    hidden = hide ? 1 : 0;
    for (RefPointer<ConnectionField>& field : connectionFields) field->SetMasked(hide);
}

void PrimitiveElement::SetPart(Part* newPart) {
    if (newPart == part_) return;
    RefPointer<PrimitiveElement> keep(this);
    if (newPart != nullptr) newPart->SetPrimitiveElement(this);
    Part* old = part_;
    part_ = newPart;
    if (old != nullptr && boneIndex < old->primitiveElements.Size() &&
        old->primitiveElements[boneIndex] == this)
        old->primitiveElements[boneIndex] = nullptr;
}

Brick* PrimitiveElement::GetBrick() const { return part_ != nullptr ? part_->brick : nullptr; }

bool PrimitiveElement::IsConnectedTo(const PrimitiveElement* other) const {
    return connectedElements_.find(const_cast<PrimitiveElement*>(other)) != connectedElements_.end();
}

void PrimitiveElement::AddConnection(PrimitiveElement* other) {
    if (other == nullptr || other == this) return;
    connectedElements_.insert(other);
    other->connectedElements_.insert(this);
}

void PrimitiveElement::RemoveConnection(PrimitiveElement* other) {
    if (other == nullptr) return;
    connectedElements_.erase(other);
    other->connectedElements_.erase(this);
}

void PrimitiveElement::RemoveAllConnections() {
    while (!connectedElements_.empty()) RemoveConnection(*connectedElements_.begin());
}

}  // namespace Orvo
