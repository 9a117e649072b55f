#pragma once
// A connection field that answers every visibility query with a set value and
// connects to nothing: the stand-in field of the geometry-accumulation tests
// and fuzz target.
#include <cstdint>

#include "BKR/Source/Connectivity/connection_field.h"

namespace Orvo::test {

class ScriptedVisibilityField : public ConnectionField {
public:
    explicit ScriptedVisibilityField(std::uint32_t value)
        : ConnectionField(Matrix3D(), 9, 0), answer(value) {}
    ScriptedVisibilityField(const ScriptedVisibilityField& other) = default;

    bool IsCompatible(const ConnectionField*) const override { return false; }
    void Connect(ConnectionField*, const ConnectionInfo&, Attributes&) override {}
    void Disconnect(ConnectionField*, const ConnectionInfo&) override {}
    ConnectionField* Clone(RefPointer<ConnectionField>& out) const override {
        out = new ScriptedVisibilityField(*this);
        return out.Get();
    }
    void GetConnectionFrame(bool, const ConnectionField*, const ConnectionInfo&, Vector3&, Vector3&,
                            Vector3&) const override {}
    std::uint32_t SnapAlongRay(const Matrix3D&, const ConnectionField*, const Matrix3D&, const Vector3&,
                               const Vector3&, float, float&, Matrix3D&) const override {
        return 0;
    }
    std::uint32_t Snap(const Matrix3D&, const ConnectionField*, const Matrix3D&, float, float&,
                       Matrix3D&) const override {
        return 0;
    }
    std::uint32_t TestConnection(const Matrix3D&, const ConnectionField*, const Matrix3D&,
                                 ConnectionInfo*) const override {
        return 0;
    }
    // Reads every point record, so a record past its block shows under the
    // sanitizers; records the first-test flag.
    std::uint32_t GetVisibility(bool firstTestOnly, std::uint32_t count,
                                const VisibilityPoint* points) const override {
        ++queries;
        lastFirstTestOnly = firstTestOnly;
        for (std::uint32_t i = 0; i < count; ++i) pointSum += points[i].index;
        return answer;
    }

    std::uint32_t answer;
    mutable std::uint32_t queries = 0;
    mutable std::uint32_t pointSum = 0;
    mutable bool lastFirstTestOnly = false;
};

}  // namespace Orvo::test
