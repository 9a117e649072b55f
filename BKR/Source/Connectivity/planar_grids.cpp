// The built-in planar grids and the custom field: how SetSize fills them.
#include "BKR/Source/Connectivity/connection_field_planar.h"

namespace Orvo {

namespace {

ConnectionPoint MakeGridPoint(std::uint8_t kind, std::uint8_t capacity = 4) {
    ConnectionPoint point;
    point.kind = kind;
    point.SetCapacity(0, capacity);
    return point;
}

// An inert point: kind 29 with no capacity.
ConnectionPoint MakeInertPoint() { return ConnectionPoint{}; }

bool IsOdd(std::uint32_t v) { return (v & 1u) != 0; }

template <class Field>
ConnectionField* CloneInto(const Field& field, RefPointer<ConnectionField>& out) {
    auto* copy = new Field(field);
    out = copy;
    return copy;
}

}  // namespace

ConnectionField* KnobArrayConnectionField::Clone(RefPointer<ConnectionField>& out) const {
    return CloneInto(*this, out);
}
ConnectionField* GearixKnobArrayConnectionField::Clone(RefPointer<ConnectionField>& out) const {
    return CloneInto(*this, out);
}
ConnectionField* TubeRibArrayConnectionField::Clone(RefPointer<ConnectionField>& out) const {
    return CloneInto(*this, out);
}
ConnectionField* TubeArrayConnectionField::Clone(RefPointer<ConnectionField>& out) const {
    return CloneInto(*this, out);
}
ConnectionField* SecondaryPinArrayConnectionField::Clone(RefPointer<ConnectionField>& out) const {
    return CloneInto(*this, out);
}
ConnectionField* SecondaryPinConnectionField::Clone(RefPointer<ConnectionField>& out) const {
    return CloneInto(*this, out);
}
ConnectionField* TubeConnectionField::Clone(RefPointer<ConnectionField>& out) const {
    return CloneInto(*this, out);
}
ConnectionField* NoTubeArrayConnectionField::Clone(RefPointer<ConnectionField>& out) const {
    return CloneInto(*this, out);
}
ConnectionField* CustomPlanarConnectionField::Clone(RefPointer<ConnectionField>& out) const {
    return CloneInto(*this, out);
}

bool KnobArrayConnectionField::SetSize(std::uint32_t width, std::uint32_t height) {
    if (!ConnectionFieldPlanar::SetSize(width, height)) return false;
    ResetPoints(MakeGridPoint(23));
    const std::uint32_t w = width_, h = height_;
    for (std::uint32_t row = 0; row <= h; ++row) {
        for (std::uint32_t col = 0; col <= w; ++col) {
            ConnectionPoint& p = points_[static_cast<std::size_t>(row) * (w + 1) + col];
            const bool borderCol = col == 0 || col == w;
            const bool borderRow = row == 0 || row == h;
            if (borderCol) {
                if (borderRow)
                    p = MakeGridPoint(18, 1);
                else
                    p = IsOdd(row) ? MakeGridPoint(23) : MakeGridPoint(18, 2);
            } else if (borderRow) {
                p = IsOdd(col) ? MakeGridPoint(23) : MakeGridPoint(18, 2);
            } else if (IsOdd(col) && IsOdd(row)) {
                p = MakeGridPoint(knobKind_);
                p.flags = kPointKnobCentre;
                p.shape = 1;
                if (knobKind_ == 1) p.SetCapacity(1, 4);
            } else if (!IsOdd(col) && !IsOdd(row)) {
                p = MakeGridPoint(18);
            } else {
                p = MakeGridPoint(23);
            }
            p.field = this;
        }
    }
    return true;
}

bool TubeRibArrayConnectionField::SetSize(std::uint32_t width, std::uint32_t height) {
    if (!ConnectionFieldPlanar::SetSize(width, height)) return false;
    ResetPoints(MakeGridPoint(22));
    const std::uint32_t w = width_, h = height_;
    for (std::uint32_t row = 0; row <= h; ++row) {
        for (std::uint32_t col = 0; col <= w; ++col) {
            std::uint8_t kind = 22;
            if (col != 0 && col != w && row != 0 && row != h) {
                if (IsOdd(col)) {
                    kind = IsOdd(row) ? 15 : (row % 4 == 2 ? 23 : 22);
                } else if (col % 4 == 0) {
                    kind = row % 4 == 0 ? 7 : 22;
                } else {
                    kind = IsOdd(row) ? 23 : (row % 4 == 2 ? 7 : 22);
                }
            }
            points_[static_cast<std::size_t>(row) * (w + 1) + col].kind = kind;
        }
    }
    return true;
}

bool TubeArrayConnectionField::SetSize(std::uint32_t width, std::uint32_t height) {
    if (!ConnectionFieldPlanar::SetSize(width, height)) return false;
    ResetPoints(MakeGridPoint(22));
    const std::uint32_t w = width_, h = height_;
    for (std::uint32_t row = 0; row <= h; ++row) {
        for (std::uint32_t col = 0; col <= w; ++col) {
            std::uint8_t kind = 22;
            if (col != 0 && col != w && row != 0 && row != h) {
                if (IsOdd(col) && IsOdd(row))
                    kind = 15;
                else if (!IsOdd(col) && !IsOdd(row))
                    kind = 7;
                else
                    kind = 23;
            }
            points_[static_cast<std::size_t>(row) * (w + 1) + col].kind = kind;
        }
    }
    return true;
}

bool SecondaryPinArrayConnectionField::SetSize(std::uint32_t width, std::uint32_t height) {
    if (!ConnectionFieldPlanar::SetSize(width, height)) return false;
    ResetPoints(MakeGridPoint(22));
    const std::uint32_t w = width_, h = height_;
    for (std::uint32_t row = 0; row <= h; ++row) {
        for (std::uint32_t col = 0; col <= w; ++col) {
            if (col == 0 || col == w || row == 0 || row == h) continue;
            ConnectionPoint& p = points_[static_cast<std::size_t>(row) * (w + 1) + col];
            if (IsOdd(col) != IsOdd(row)) {
                p.SetFromDescription(9, 0, 0, 0);
            } else {
                p.kind = 15;
            }
        }
    }
    return true;
}

namespace {

// The single-point fields: every point inert except index 4, the centre of
// the 3 x 3 grid they are made for. A grid too small to have a point 4 stays
// inert.
void SetSinglePoint(BasicArray<ConnectionPoint>& points, const ConnectionPoint& centre) {
    if (points.Size() <= 4) return;
    ConnectionFieldPlanar* owner = points[4].field;
    points[4] = centre;
    points[4].field = owner;
}

}  // namespace

bool SecondaryPinConnectionField::SetSize(std::uint32_t width, std::uint32_t height) {
    if (!ConnectionFieldPlanar::SetSize(width, height)) return false;
    ResetPoints(MakeInertPoint());
    ConnectionPoint pin;
    pin.SetFromDescription(9, 0, 0, 0);
    SetSinglePoint(points_, pin);
    return true;
}

bool TubeConnectionField::SetSize(std::uint32_t width, std::uint32_t height) {
    if (!ConnectionFieldPlanar::SetSize(width, height)) return false;
    ResetPoints(MakeInertPoint());
    SetSinglePoint(points_, MakeGridPoint(5));
    return true;
}

bool NoTubeArrayConnectionField::SetSize(std::uint32_t width, std::uint32_t height) {
    if (!ConnectionFieldPlanar::SetSize(width, height)) return false;
    ResetPoints(MakeGridPoint(22));
    const std::uint32_t w = width_, h = height_;
    for (std::uint32_t row = 0; row <= h; ++row) {
        for (std::uint32_t col = 0; col <= w; ++col) {
            if (col == 0 || col == w || row == 0 || row == h) continue;
            ConnectionPoint& p = points_[static_cast<std::size_t>(row) * (w + 1) + col];
            if (((col + row) & 1u) == 0) {
                p.kind = 15;
            } else if (col == 1 || col + 1 == w) {
                p.kind = 23;
            } else {
                p.kind = 29;
            }
        }
    }
    return true;
}

bool CustomPlanarConnectionField::SetSize(std::uint32_t width, std::uint32_t height) {
    if (!ConnectionFieldPlanar::SetSize(width, height)) return false;
    ResetPoints(MakeInertPoint());
    return true;
}

}  // namespace Orvo
