#include "BKR/Source/Connectivity/connection_field.h"

#include <cmath>

namespace Orvo {

ConnectionField::ConnectionField(const Matrix3D& transformation, std::uint32_t family, std::uint32_t subtype)
    : transformation_(transformation), family_(family), subtype_(subtype) {}

ConnectionField::ConnectionField(const ConnectionField& other)
    : Object(other),
      transformation_(other.transformation_),
      context_(other.context_),
      observer_(other.observer_),
      tag_(other.tag_),
      family_(other.family_),
      subtype_(other.subtype_),
      flags_(other.flags_),
      index_(other.index_) {}

std::uint32_t ConnectionField::GetVisibility(bool, std::uint32_t, const VisibilityPoint*) const {
    return family_ == kFamilyHinge ? 0 : 2;
}

bool ConnectionField::IsCompatibleAt(std::uint32_t, const ConnectionField* other, std::uint32_t) const {
    return IsCompatible(other);
}

std::uint32_t ConnectionField::MeasureAlignment(const Matrix3D&, const ConnectionField*, const Matrix3D&,
                                                const Vector3&, const Vector3&, const Vector3&,
                                                float&) const {
    return 0;
}

void ConnectionField::CollectFreePoints(const Matrix3D&, const Vector3&, float, FreePointLists&) {}

bool ConnectionField::PickPoint(const Matrix3D&, const Vector3&, const Vector3&, float, float&,
                                std::uint32_t&, Matrix3D&) const {
    return false;
}

std::uint32_t ConnectionField::CheckConnectionPoints(bool, std::uint32_t, const CheckEntry*) const {
    return 2;
}

void ConnectionField::ApplyGroupMask(const BasicArray<GroupMaskEntry>&) {}

void ConnectionField::SetMasked(bool) {}

void ConnectionField::NotifyConnected(ConnectionField* other, const ConnectionInfo& info,
                                      const Attributes& attributes) {
    if (observer_ != nullptr) observer_->OnConnected(true, this, other, info, attributes);
    if (other != nullptr && other->observer_ != nullptr)
        other->observer_->OnConnected(false, this, other, info, attributes);
}

void ConnectionField::NotifyDisconnected(ConnectionField* other, const ConnectionInfo& info) {
    if (observer_ != nullptr) observer_->OnDisconnected(true, this, other, info);
    if (other != nullptr && other->observer_ != nullptr)
        other->observer_->OnDisconnected(false, this, other, info);
}

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool IsFinite(const Matrix3D& m) {
    for (float value : m.m) {
        if (!std::isfinite(value)) return false;
    }
    return true;
}

}  // namespace Orvo
