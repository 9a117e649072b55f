#pragma once
// The connection-field interface every field family implements, the context
// a field asks about its element, and the observer told about connections.
#include <cstdint>

#include "BKR/Source/Connectivity/connection_types.h"
#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/math.h"
#include "BKR/Source/Foundation/object.h"
#include "BKR/Source/Foundation/string.h"

namespace Orvo {

class ConnectionField;

// What a field asks of the element that owns it.
class ConnectionFieldContext {
public:
    virtual ~ConnectionFieldContext() = default;
    virtual void GetWorldTransformation(Matrix3D& out) const = 0;
    virtual bool IsInSameRigid(const ConnectionFieldContext* other) const = 0;
    // The element's scene listener; no field operation calls it.
    virtual void* GetSceneListener() const = 0;
};

// Told after a field pair has been connected or disconnected. `isFirst` is
// true for the first field's observer.
class ConnectionFieldObserver {
public:
    virtual ~ConnectionFieldObserver() = default;
    virtual void OnConnected(bool isFirst, ConnectionField* first, ConnectionField* second,
                             const ConnectionInfo& info, const ConnectionAttributes& attributes) = 0;
    virtual void OnDisconnected(bool isFirst, ConnectionField* first, ConnectionField* second,
                                const ConnectionInfo& info) = 0;
};

class ConnectionField : public virtual Object {
public:
    using ConnectionIndex = Orvo::ConnectionIndex;
    using ConnectionInfo = Orvo::ConnectionInfo;
    using Attributes = ConnectionAttributes;

    // One answer of CollectFreePoints.
    struct FreePoint {
        ConnectionField* field = nullptr;
        std::uint32_t index = 0;
        Matrix3D placement;
        std::uint32_t kind = 0;
        float distance = 0.0f;
    };
    // The free-point lists, one per family code.
    struct FreePointLists {
        BasicArray<FreePoint> lists[kFamilyCount];
    };

    // One entry of CheckConnectionPoints: a point and the ratings for a
    // partner of class 0, 1 and 2.
    struct CheckEntry {
        std::uint32_t point = 0;
        std::uint32_t ratings[3] = {0, 0, 0};
    };

    // One entry of ApplyGroupMask's table, indexed by point group.
    struct GroupMaskEntry {
        std::uint32_t present = 0;
        std::uint32_t value = 0;
    };

    ConnectionField(const Matrix3D& transformation, std::uint32_t family, std::uint32_t subtype);
    ConnectionField(const ConnectionField& other);
    ConnectionField& operator=(const ConnectionField&) = delete;

    // 1. Whether the two fields can ever connect.
    virtual bool IsCompatible(const ConnectionField* other) const = 0;
    // 2. Whether point `index` of this field can connect with the other's
    // point `otherIndex`.
    virtual bool IsCompatibleAt(std::uint32_t index, const ConnectionField* other,
                                std::uint32_t otherIndex) const;
    // 3. For two line fields on a given axis: the connection type their
    // subtypes allow and the turn of this field about the axis.
    virtual std::uint32_t MeasureAlignment(const Matrix3D& world, const ConnectionField* other,
                                           const Matrix3D& otherWorld, const Vector3& axis,
                                           const Vector3& reference, const Vector3& point,
                                           float& angle) const;
    // 4. Records the connection in both fields, fills this family's part of
    // the attributes, then notifies.
    virtual void Connect(ConnectionField* other, const ConnectionInfo& info, Attributes& attributes) = 0;
    // 5. Undoes Connect for the same info, then notifies.
    virtual void Disconnect(ConnectionField* other, const ConnectionInfo& info) = 0;
    // 6. A copy of the same class, stored in `out` and returned.
    virtual ConnectionField* Clone(RefPointer<ConnectionField>& out) const = 0;
    // 7. Offers this field's free points near `query`.
    virtual void CollectFreePoints(const Matrix3D& world, const Vector3& query, float maximum,
                                   FreePointLists& lists);
    // 8. The free point nearest to where the ray meets the field.
    virtual bool PickPoint(const Matrix3D& world, const Vector3& origin, const Vector3& direction,
                           float maximum, float& distance, std::uint32_t& index, Matrix3D& placement) const;
    // 9. The joint frame of this field (own) or of the other field, in that
    // field's primitive space.
    virtual void GetConnectionFrame(bool own, const ConnectionField* other, const ConnectionInfo& info,
                                    Vector3& axis, Vector3& reference, Vector3& position) const = 0;
    // 10. Rates connected points: 0 good, 1 loose, 2 invalid.
    virtual std::uint32_t CheckConnectionPoints(bool partnerOnly, std::uint32_t count,
                                                const CheckEntry* entries) const;
    // 11. Group masks (planar fields only).
    virtual void ApplyGroupMask(const BasicArray<GroupMaskEntry>& table);
    // 12. The whole-field mask (planar fields only).
    virtual void SetMasked(bool masked);
    // 13. The other field's connecting placement near a pointing ray.
    virtual std::uint32_t SnapAlongRay(const Matrix3D& world, const ConnectionField* other,
                                       const Matrix3D& otherWorld, const Vector3& origin,
                                       const Vector3& direction, float maximum, float& distance,
                                       Matrix3D& placement) const = 0;
    // 14. The other field's connecting placement nearest to where it is.
    virtual std::uint32_t Snap(const Matrix3D& world, const ConnectionField* other,
                               const Matrix3D& otherWorld, float maximum, float& distance,
                               Matrix3D& placement) const = 0;
    // 15. Whether the fields are connected at these placements.
    virtual std::uint32_t TestConnection(const Matrix3D& world, const ConnectionField* other,
                                         const Matrix3D& otherWorld, ConnectionInfo* info) const = 0;

    // One point record of GetVisibility: a grid point index and three values.
    struct VisibilityPoint {
        std::uint32_t index = 0;
        std::uint32_t values[3] = {0, 0, 0};
    };
    // 17. How much of the listed points is hidden: 0 covered, 1 partly, 2
    // visible. Fields without points are visible, a hinge field covered.
    virtual std::uint32_t GetVisibility(bool firstTestOnly, std::uint32_t count,
                                        const VisibilityPoint* points) const;

    void NotifyConnected(ConnectionField* other, const ConnectionInfo& info, const Attributes& attributes);
    void NotifyDisconnected(ConnectionField* other, const ConnectionInfo& info);

    const Matrix3D& GetTransformation() const { return transformation_; }
    void SetTransformation(const Matrix3D& m) { transformation_ = m; }
    ConnectionFieldContext* GetContext() const { return context_; }
    void SetContext(ConnectionFieldContext* context) { context_ = context; }
    ConnectionFieldObserver* GetObserver() const { return observer_; }
    void SetObserver(ConnectionFieldObserver* observer) { observer_ = observer; }
    const String& GetTag() const { return tag_; }
    void SetTag(const String& tag) { tag_ = tag; }
    std::uint32_t GetFamily() const { return family_; }
    std::uint32_t GetSubtype() const { return subtype_; }
    std::uint32_t GetFlags() const { return flags_; }
    void SetFlags(std::uint32_t flags) { flags_ = flags; }
    bool IsDisabled() const { return (flags_ & 1u) != 0; }
    std::uint32_t GetIndex() const { return index_; }
    void SetIndex(std::uint32_t index) { index_ = index; }

protected:
    Matrix3D transformation_;
    ConnectionFieldContext* context_ = nullptr;
    ConnectionFieldObserver* observer_ = nullptr;
    String tag_;
    std::uint32_t family_;
    std::uint32_t subtype_;
    std::uint32_t flags_ = 0;
    std::uint32_t index_ = 0;
};

// Helpers the families share for reading world matrices (rows are the axes).
inline Vector3 AxisX(const Matrix3D& m) { return {m.m[0], m.m[1], m.m[2]}; }
inline Vector3 AxisY(const Matrix3D& m) { return {m.m[4], m.m[5], m.m[6]}; }
inline Vector3 AxisZ(const Matrix3D& m) { return {m.m[8], m.m[9], m.m[10]}; }
inline Vector3 Origin(const Matrix3D& m) { return {m.m[12], m.m[13], m.m[14]}; }

// `first` followed by `second`: a point goes through `first` first.
inline Matrix3D ThenApply(const Matrix3D& first, const Matrix3D& second) {
    return Matrix3D::Product(second, first);
}

// The field as its family's class; null when it is null or of another family.
template <class Field>
const Field* FieldOfFamily(const ConnectionField* field, std::uint32_t family) {
    return field != nullptr && field->GetFamily() == family ? static_cast<const Field*>(field) : nullptr;
}

// Whether every component of the vector (or matrix) is finite.
bool IsFinite(const Vector3& v);
bool IsFinite(const Matrix3D& m);

}  // namespace Orvo
