#pragma once
// A brick model in the shape a KBML 4 document stores it: models of groups of
// parts, joints between groups, assemblies and flexible elements as loose
// links between parts. It exists only on the way in; ModelLoaderStorageScene
// converts it into a StorageScene2.
#include <cstdint>

#include "BKR/Source/Bricks/storage_scene.h"
#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/math.h"
#include "BKR/Source/Foundation/object.h"
#include "BKR/Source/Foundation/string.h"

namespace Orvo {

class StorageScene : public virtual Object {
public:
    // Surface numbers and control points at or past this are refused by the
    // readers: each sizes an array.
    static constexpr std::uint32_t kIndexLimit = 1024;

    struct Decoration {
        std::uint32_t surfaceID = 0;
        std::uint32_t decorationID = 0;
    };

    class Assembly;
    class Flex;

    class Part : public virtual Object {
    public:
        String name;
        std::uint32_t designID = 0;
        String itemNos;
        BasicArray<Decoration> decorations;
        BasicArray<std::uint32_t> materials;
        Matrix3D transformation;
        RefPointer<Assembly> assembly;
        RefPointer<Flex> flex;
    };

    class Assembly : public virtual Object {
    public:
        explicit Assembly(std::uint32_t id) : assemblyID(id) {}
        std::uint32_t assemblyID;
        BasicArray<Part*> parts;  // in reading order, not owned
    };

    class Flex : public virtual Object {
    public:
        explicit Flex(std::uint32_t id) : designID(id) {}
        std::uint32_t designID;
        BasicArray<Part*> parts;  // by control point; null where no part claimed it
    };

    class Rigid : public virtual Object {
    public:
        String name;
        Matrix3D transformation;
        BasicArray<RefPointer<Part>> parts;
    };

    struct Joint {
        String name;
        RefPointer<Rigid> rigid1;
        RefPointer<Rigid> rigid2;
        Vector3 a1{0, 1, 0}, z1{0, 0, 1}, t1;
        Vector3 a2{0, 1, 0}, z2{0, 0, 1}, t2;
        std::uint32_t type = 1;  // 0 hinge, 1 ball
    };

    struct Model {
        String name;
        BasicArray<RefPointer<Rigid>> rigids;
        BasicArray<Joint> joints;
    };

    struct BIPart {
        RefPointer<Part> part;
        bool exploded = false;
        Matrix3D transformation;
    };

    class BIStep : public virtual Object {
    public:
        String name;
        BasicArray<BIPart> parts;
        RefPointer<StorageScene2::Camera> camera;
        BasicArray<RefPointer<BIStep>> steps;
        bool exploded = false;
        Vector3 a;
    };

    struct BI {
        String name;
        RefPointer<StorageScene2::Camera> camera;
        BasicArray<RefPointer<BIStep>> steps;
    };

    struct Selection {
        String name;
        BasicArray<RefPointer<Part>> parts;
    };

    String name;
    BasicArray<RefPointer<StorageScene2::Camera>> cameras;
    BasicArray<Model> models;
    BasicArray<BI> buildingInstructions;
    BasicArray<StorageScene2::Meta> meta;
    BasicArray<Selection> selections;
    RefPointer<StorageScene2::Camera> camera;
};

}  // namespace Orvo
