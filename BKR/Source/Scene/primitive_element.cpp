#include "BKR/Source/Scene/primitive_element.h"

#include <algorithm>

#include "BKR/Source/Connectivity/connection_field_planar.h"
#include "BKR/Source/Scene/brick.h"

namespace Orvo {
namespace {

constexpr std::uint32_t kLastVolumeKind = 4;

// The knob side of a planar field (odd subtype), or null.
const ConnectionFieldPlanar* KnobField(const ConnectionField* field) {
    return field != nullptr && field->GetFamily() == kFamilyPlanar && (field->GetSubtype() & 1u) != 0
               ? static_cast<const ConnectionFieldPlanar*>(field)
               : nullptr;
}

// Fills the bone's lookup between collision volumes and knob features: the
// plain volumes first, then one knob volume per interior knob centre of the
// knob-side planar fields, in field and grid order.
void BuildFeatureLookup(Primitive::Bone& bone) {
    auto& lookup = bone.featureLookup;
    const BasicArray<RefPointer<ConnectionField>>& fields = bone.connectionFields;
    std::uint32_t knobs = 0;
    for (const RefPointer<ConnectionField>& field : fields)
        if (const ConnectionFieldPlanar* planar = KnobField(field))
            for (std::uint32_t p = 0; p < planar->GetPointCount(); ++p)
                if (planar->GetPoint(p).flags & kPointKnobCentre) ++knobs;
    lookup.volumeCount = static_cast<std::uint32_t>(bone.collisionVolumes.Size());
    lookup.features = BasicArray<Primitive::CollisionVolumeToAndFromFeatureLookup::Feature>();
    lookup.features.Resize(knobs);
    lookup.fieldFeatures = BasicArray<BasicArray<std::uint32_t>>();
    lookup.fieldFeatures.Resize(fields.Size());

    std::uint32_t entry = 0;
    for (const Primitive::CollisionVolume& volume : bone.collisionVolumes)
        if (volume.type <= kLastVolumeKind) ++entry;
    for (std::uint32_t f = 0; f < fields.Size(); ++f) {
        const ConnectionFieldPlanar* planar = KnobField(fields[f]);
        if (planar == nullptr) continue;
        const std::uint32_t width = planar->GetWidth(), height = planar->GetHeight();
        BasicArray<std::uint32_t>& pointVolumes = lookup.fieldFeatures[f];
        pointVolumes.Resize(planar->GetPointCount(),
                            Primitive::CollisionVolumeToAndFromFeatureLookup::kNotBuilt);
        for (std::uint32_t i = 1; i < height; ++i) {
            for (std::uint32_t j = 1; j < width; ++j) {
                const std::uint64_t point = std::uint64_t{width + 1} * i + j;
                if (point >= planar->GetPointCount() || !(planar->GetPoint(point).flags & kPointKnobCentre))
                    continue;
                const std::uint32_t feature = entry - lookup.volumeCount;
                if (entry >= lookup.volumeCount && feature < lookup.features.Size())
                    lookup.features[feature] = {f, static_cast<std::uint32_t>(point)};
                pointVolumes[point] = entry++;
            }
        }
    }
}

}  // namespace

PrimitiveElement::PrimitiveElement(Primitive* owner, std::uint32_t index, const Matrix3D& placement)
    : transformation(placement), primitive(owner), boneIndex(index) {
    if (owner == nullptr || index >= owner->bones.Size()) return;
    Primitive::Bone& ownBone = owner->bones[index];
    if (ownBone.featureLookup.volumeCount == Primitive::CollisionVolumeToAndFromFeatureLookup::kNotBuilt)
        BuildFeatureLookup(ownBone);
    bone = &ownBone;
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
