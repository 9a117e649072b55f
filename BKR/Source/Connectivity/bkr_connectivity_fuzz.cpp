// Fuzz target of the connection fields: two fields built from fuzz bytes
// through the loader's factories, every operation run between them at fuzzed
// placements, and each connection made and removed again, which must leave
// the fields as they were.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "BKR/Source/Connectivity/connection_field_gear.h"
#include "BKR/Source/Connectivity/connection_field_line.h"
#include "BKR/Source/Connectivity/connection_field_planar.h"
#include "BKR/Source/Connectivity/connection_field_point.h"
#include "BKR/Source/Connectivity/connection_field_rail.h"
#include "BKR/Source/Connectivity/connectivity_fuzz_format.h"

namespace {

using namespace Orvo;

ConnectionField* ReadField(fuzz::ByteReader& in) {
    const std::uint8_t family = in.U8();
    const std::uint8_t subtype = in.U8();
    switch (family % 8) {
        case 0: {
            const std::uint32_t width = in.U16(), height = in.U16();
            // Huge grids must be refused; workable ones are kept small so
            // that one input stays fast.
            if (width > 64 || height > 64) {
                ConnectionFieldPlanar* big =
                    ConnectionFieldPlanar::CreateFromDescription(Matrix3D(), subtype, width, height);
                if (big != nullptr) {
                    RefPointer<ConnectionFieldPlanar> release(big);
                }
                return nullptr;
            }
            ConnectionFieldPlanar* field =
                ConnectionFieldPlanar::CreateFromDescription(Matrix3D(), subtype, width, height);
            const std::uint32_t count = in.U8();
            for (std::uint32_t i = 0; i < count; ++i) {
                const std::uint32_t kind = in.U8(), capacity = in.U8(), flags = in.U32(), group = in.U8();
                if (field != nullptr && field->GetPointCount() != 0 && (subtype == 22 || subtype == 23)) {
                    field->GetPoint(i % field->GetPointCount())
                        .SetFromDescription(kind, capacity, flags, group);
                }
            }
            return field;
        }
        case 1: {
            const std::uint32_t teeth = in.U8();
            const float radius = in.F32();
            return ConnectionFieldGear::CreateFromDescription(Matrix3D(), subtype, teeth, radius);
        }
        case 2: {
            const float length = in.F32();
            const std::uint8_t flags = in.U8();
            return ConnectionFieldAxle::CreateFromDescription(Matrix3D(), subtype, length, (flags & 1) != 0,
                                                              (flags & 2) != 0, (flags & 4) != 0,
                                                              (flags & 8) != 0);
        }
        case 3:
            return ConnectionFieldRail::CreateFromDescription(Matrix3D(), subtype, in.F32());
        case 4: {
            const float length = in.F32();
            const std::uint8_t flags = in.U8();
            const float rest = in.F32(), stiffness = in.F32(), damping = in.F32();
            return ConnectionFieldSlider::CreateFromDescription(Matrix3D(), subtype, length, (flags & 1) != 0,
                                                                (flags & 2) != 0, (flags & 4) != 0, rest,
                                                                stiffness, damping);
        }
        case 5:
            return ConnectionFieldFixed::CreateFromDescription(Matrix3D(), subtype, in.U8());
        case 6: {
            ConnectionFieldBall* ball =
                ConnectionFieldBall::CreateFromDescription(Matrix3D(), 999000u + subtype % 4);
            const float minimum = in.F32(), maximum = in.F32(), third = in.F32(), first = in.F32(),
                        second = in.F32();
            if ((subtype & 4) != 0) ball->SetFlexLimits(minimum, maximum, third, first, second);
            return ball;
        }
        default: {
            const std::uint8_t flags = in.U8();
            const float a = in.F32(), b = in.F32(), c = in.F32(), d = in.F32();
            return ConnectionFieldHinge::CreateFromDescription(Matrix3D(), subtype, (flags & 1) != 0,
                                                               (flags & 2) != 0, a, b, c, d);
        }
    }
}

Matrix3D ReadPlacement(fuzz::ByteReader& in) {
    const std::uint8_t mode = in.U8();
    Matrix3D m;
    if ((mode & 1) == 0) {
        const std::uint8_t quarter = in.U8() & 3;
        const auto gx = static_cast<std::int8_t>(in.U8()), gz = static_cast<std::int8_t>(in.U8());
        const float fx = in.U8() / 255.0f * 0.4f, fz = in.U8() / 255.0f * 0.4f;
        const float height = in.U8() / 255.0f * 0.1f;
        const float c[4] = {1, 0, -1, 0}, s[4] = {0, 1, 0, -1};
        m = Matrix3D(c[quarter], 0, s[quarter], 0, 0, 1, 0, 0, -s[quarter], 0, c[quarter], 0, gx * 0.4f + fx,
                     height, gz * 0.4f + fz, 1);
    } else {
        Vector3 axis(in.F32(), in.F32(), in.F32());
        const float angle = in.F32();
        Vector3 translation(in.F32(), in.F32(), in.F32());
        if (axis.IsZero()) axis = Vector3(0, 1, 0);
        m.SetRotation(axis, angle);
        m.SetTranslation(translation);
    }
    return m;
}

struct PlanarState {
    std::vector<std::uint8_t> bytes;
};

PlanarState Snapshot(const ConnectionField* field) {
    PlanarState state;
    const auto* planar = dynamic_cast<const ConnectionFieldPlanar*>(field);
    if (planar == nullptr) return state;
    for (std::uint32_t i = 0; i < planar->GetPointCount(); ++i) {
        const ConnectionPoint& p = planar->GetPoint(i);
        state.bytes.insert(state.bytes.end(),
                           {p.state, p.capacities[0][0], p.capacities[1][0], p.capacities[2][0],
                            static_cast<std::uint8_t>(p.partner != nullptr)});
    }
    return state;
}

void Exercise(ConnectionField* a, const Matrix3D& wa, ConnectionField* b, const Matrix3D& wb,
              const Vector3& origin, const Vector3& direction, float maximum) {
    (void)a->IsCompatible(b);
    (void)a->IsCompatibleAt(0, b, 4);
    float angle = 0.0f;
    (void)a->MeasureAlignment(wa, b, wb, AxisY(wa), AxisZ(wa), Origin(wa), angle);

    ConnectionInfo info;
    const std::uint32_t type = a->TestConnection(wa, b, wb, &info);
    info.type = type;
    if (type >= kConnectionRigid) {
        const PlanarState beforeA = Snapshot(a), beforeB = Snapshot(b);
        ConnectionAttributes attributes;
        a->Connect(b, info, attributes);
        Vector3 axis, reference, position;
        a->GetConnectionFrame(true, b, info, axis, reference, position);
        a->GetConnectionFrame(false, b, info, axis, reference, position);
        std::vector<ConnectionField::CheckEntry> entries(info.Size());
        for (std::size_t i = 0; i < info.Size(); ++i) entries[i].point = info[i].first;
        (void)a->CheckConnectionPoints(false, static_cast<std::uint32_t>(entries.size()), entries.data());
        a->Disconnect(b, info);
        if (Snapshot(a).bytes != beforeA.bytes || Snapshot(b).bytes != beforeB.bytes) __builtin_trap();
    }
    float distance = maximum;
    Matrix3D placement;
    (void)a->Snap(wa, b, wb, maximum, distance, placement);
    (void)a->SnapAlongRay(wa, b, wb, origin, direction, maximum, distance, placement);
    std::uint32_t index = 0;
    (void)a->PickPoint(wa, origin, direction, maximum, distance, index, placement);
    ConnectionField::FreePointLists lists;
    a->CollectFreePoints(wa, origin, maximum, lists);
    ConnectionField::CheckEntry outside;
    outside.point = 0xFFFFFFFFu;
    (void)a->CheckConnectionPoints(true, 1, &outside);
    BasicArray<ConnectionField::GroupMaskEntry> table;
    table.PushBack({1, kPointGroupMasked});
    a->ApplyGroupMask(table);
    a->SetMasked(true);
    a->SetMasked(false);
    RefPointer<ConnectionField> copy;
    a->Clone(copy);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    fuzz::ByteReader in(data, size);
    RefPointer<ConnectionField> a(ReadField(in));
    RefPointer<ConnectionField> b(ReadField(in));
    const Matrix3D wa = ReadPlacement(in);
    const Matrix3D wb = ReadPlacement(in);
    const Vector3 origin(in.F32(), in.F32(), in.F32());
    Vector3 direction(in.F32(), in.F32(), in.F32());
    direction.Normalize();
    const float maximum = in.F32();
    if (a.IsNull() || b.IsNull()) return 0;
    Exercise(a, wa, b, wb, origin, direction, maximum);
    Exercise(b, wb, a, wa, origin, direction, maximum);
    return 0;
}
