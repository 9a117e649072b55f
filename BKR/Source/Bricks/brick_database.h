#pragma once
// The brick library's design data, read once from the brick-database folder:
// primitives per design id, brick records, aliases, materials and the
// brick-set version. Read-only, and lock-free to query, once loaded.
#include <cstdint>

#include "BKR/Source/Bricks/material_manual.h"
#include "BKR/Source/Bricks/primitive.h"
#include "BKR/Source/Bricks/storage_scene.h"
#include "BKR/Source/Bricks/uuid_version.h"
#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/math.h"
#include "BKR/Source/Foundation/object.h"
#include "BKR/Source/Foundation/string.h"
#include "BKR/Source/Storage/directory.h"

namespace Orvo {

class OperationManager;

class BrickDatabase : public virtual Object {
public:
    class LoadXMLOperation;

    struct Part {
        std::uint32_t designId = 0;
        BasicArray<Matrix3D> boneTransforms;
    };

    struct Brick {
        std::uint32_t designId = 0;
        BasicArray<Part> parts;
        Matrix3D defaultOrientation;
        Vector2 defaultCamera;
        BasicMap<String, String> annotations;
    };

    // Reads "info.xml" and the material files of the folder. Never fails.
    explicit BrickDatabase(Directory* root);

    // Reads the "Primitives" folder, one parse per file on the operation
    // manager's workers. False only when the folder is missing.
    // `manager` runs the parses; null means the process's operation manager.
    bool Load(bool releaseSources, bool loadAssemblies, OperationManager* manager = nullptr);

    Primitive* GetPrimitive(std::uint32_t designId) const;
    const Brick* GetBrick(std::uint32_t designId) const;
    // The design id the database knows `designId` by, or 0; one step only.
    std::uint32_t ResolveAlias(std::uint32_t designId) const;
    bool GetMaterial(std::uint32_t id, MaterialRecord& record) const;
    bool GetMaterialType(std::uint32_t id, MaterialManual::MaterialType& type) const;

    // Whether the stored brick has exactly the pieces of its design.
    bool ValidateBrick(const StorageScene2::Brick& brick) const;
    // Brings the stored brick to the database's form: canonical ids, material
    // and decoration counts, part order. On failure the brick is unchanged.
    bool ConformBrick(StorageScene2::Brick& brick) const;
    void ConformScene(StorageScene2& scene) const;

    // `designId` names itself, and every number of an "aliases" annotation names it.
    void RegisterAliases(std::uint32_t designId, const BasicMap<String, String>& annotations);

    BasicMap<std::uint32_t, Brick> bricks;
    RefPointer<MaterialManual> materialManual;
    RefPointer<Directory> rootFolder;
    RefPointer<Directory> primitivesFolder;
    Version version;
    BasicMap<std::uint32_t, std::uint32_t> aliases;
    BasicMap<std::uint32_t, RefPointer<Primitive>> primitives;
};

// The per-design tally of ValidateBrick.
struct ValidateBrickAccumulator {
    const Primitive* primitive = nullptr;
    std::uint32_t found = 0;
    std::uint32_t expected = 0;
};

}  // namespace Orvo
