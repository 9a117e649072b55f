#pragma once
// A brick model in memory in the shape its KBML 5 document stores: cameras,
// bricks with parts and bones, rigid systems with joints, groups, building
// instructions, meta data and behaviours. Plain data.
#include <cstdint>

#include "BKR/Source/Bricks/uuid_version.h"
#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/math.h"
#include "BKR/Source/Foundation/object.h"
#include "BKR/Source/Foundation/string.h"

namespace Orvo {

class StorageScene2 : public virtual Object {
public:
    struct Attribute {
        String key;
        String value;
    };
    struct Behavior {
        String name;
        BasicArray<Attribute> attributes;
    };

    class Camera : public virtual Object {
    public:
        String name;
        float distance = 0.0f;
        Matrix3D transformation;
        float fieldOfView = 80.0f;
        bool orthographic = false;
    };

    class Part;
    class Brick;

    class Bone : public virtual Object {
    public:
        Matrix3D transformation;
        Part* part = nullptr;
        BasicArray<Behavior> behaviors;
    };

    class Part : public virtual Object {
    public:
        explicit Part(std::uint32_t id) : designID(id) {}
        std::uint32_t designID;
        BasicArray<std::uint32_t> materials;
        BasicArray<std::uint32_t> decoration;
        Brick* brick = nullptr;
        BasicArray<RefPointer<Bone>> bones;
        BasicArray<Behavior> behaviors;
    };

    class Brick : public virtual Object {
    public:
        explicit Brick(std::uint32_t id) : designID(id) {}
        std::uint32_t designID;
        String itemNos;
        BasicArray<RefPointer<Part>> parts;
        BasicArray<Behavior> behaviors;
        Uuid uuid;
    };

    class Rigid : public virtual Object {
    public:
        Matrix3D transformation;
        BasicArray<RefPointer<Bone>> bones;
    };

    struct Joint {
        String name;
        RefPointer<Rigid> rigid1;
        RefPointer<Rigid> rigid2;
        Vector3 a1{0, 1, 0}, z1{0, 0, 1}, t1;
        Vector3 a2{0, 1, 0}, z2{0, 0, 1}, t2;
        std::uint32_t type = 1;  // 0 hinge, 1 ball
    };

    struct RigidSystem {
        BasicArray<RefPointer<Rigid>> rigids;
        BasicArray<Joint> joints;
    };

    class Group : public virtual Object {
    public:
        String name;
        Matrix3D transformation;
        Vector3 pivot;
        BasicArray<RefPointer<Part>> partRefs;
        BasicArray<Behavior> behaviors;
        BasicArray<RefPointer<Group>> groups;
    };

    struct GroupSystem {
        String name;
        BasicArray<RefPointer<Group>> groups;
    };

    // Building-instruction events; `kind` is 0 step, 1 camera, 2 part.
    class BIEvent : public virtual Object {
    public:
        explicit BIEvent(std::uint32_t k) : kind(k) {}
        const std::uint32_t kind;
    };
    class BIStep : public BIEvent {
    public:
        BIStep() : BIEvent(0) {}
        String name;
        BasicArray<RefPointer<BIEvent>> events;
        bool exploded = false;
        Vector3 a;
    };
    class BICamera : public BIEvent {
    public:
        explicit BICamera(Camera* c) : BIEvent(1), camera(c) {}
        RefPointer<Camera> camera;
    };
    class BIPart : public BIEvent {
    public:
        explicit BIPart(Part* p) : BIEvent(2), part(p) {}
        RefPointer<Part> part;
        bool exploded = false;
        Matrix3D transformation;
    };

    struct BI {
        String name;
        BasicArray<RefPointer<BIEvent>> events;
    };

    struct Meta {
        struct Attribute {
            String name;
            String value;
        };
        BasicArray<Attribute> attributes;
        String name;
        String text;
    };

    // Empties every collection, the model-wide behaviours included, and drops `camera`.
    void Clear();

    String name;
    BasicArray<RefPointer<Camera>> cameras;
    BasicArray<RefPointer<Brick>> bricks;
    BasicArray<RigidSystem> rigidSystems;
    BasicArray<GroupSystem> groupSystems;
    BasicArray<BI> buildingInstructions;
    BasicArray<Meta> meta;
    RefPointer<Camera> camera;
    BasicArray<Behavior> behaviors;
};

}  // namespace Orvo
