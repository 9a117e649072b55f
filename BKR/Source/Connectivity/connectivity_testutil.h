#pragma once
// Helpers the connectivity tests share: a fake element context, a recording
// observer and placements.
#include <vector>

#include "BKR/Source/Connectivity/connection_field.h"

namespace Orvo::test {

class FakeFieldContext : public ConnectionFieldContext {
public:
    Matrix3D world;
    int rigid = 0;
    void GetWorldTransformation(Matrix3D& out) const override { out = world; }
    bool IsInSameRigid(const ConnectionFieldContext* other) const override {
        return static_cast<const FakeFieldContext*>(other)->rigid == rigid;
    }
    void* GetSceneListener() const override { return nullptr; }
};

class RecordingFieldObserver : public ConnectionFieldObserver {
public:
    struct Call {
        bool connected;
        bool isFirst;
        ConnectionField* first;
        ConnectionField* second;
    };
    std::vector<Call> calls;
    void OnConnected(bool isFirst, ConnectionField* first, ConnectionField* second, const ConnectionInfo&,
                     const ConnectionAttributes&) override {
        calls.push_back({true, isFirst, first, second});
    }
    void OnDisconnected(bool isFirst, ConnectionField* first, ConnectionField* second,
                        const ConnectionInfo&) override {
        calls.push_back({false, isFirst, first, second});
    }
};

Matrix3D Translation(float x, float y, float z);
// A turn by `angle` about the Y axis that carries X towards Z, then a translation.
Matrix3D TurnY(float angle, const Vector3& translation = Vector3());
// A turn about an arbitrary axis, then a translation.
Matrix3D Turn(const Vector3& axis, float angle, const Vector3& translation = Vector3());

}  // namespace Orvo::test
