#pragma once
// The material table of the brick database: material id -> colour and
// finish, from "Materials.xml" or the built-in table, and the set of current
// material ids from "CurrentMaterials.xml".
#include <cstdint>

#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/math.h"
#include "BKR/Source/Foundation/object.h"

namespace Orvo {

class Directory;
class Path;

// The answer of a material query.
struct MaterialRecord {
    Color color;
    Color ambient;
    Color specular;
    Color emission;
    float shininess = 0.0f;
};

class MaterialManual : public virtual Object {
public:
    enum MaterialType : std::uint32_t {
        kShinyPlastic = 0,
        kMattePlastic = 1,
        kShinySteel = 2,
        kBrushedSteel = 3,
        kGlitter = 4,
        kMatteSteel = 5,
    };
    using Table = BasicMap<std::uint32_t, Pair<Color, MaterialType>>;

    struct BuiltInEntry {
        std::uint32_t id;
        std::uint8_t red, green, blue, alpha;
        MaterialType type;
    };
    static constexpr std::size_t kBuiltInCount = 168;
    static const BuiltInEntry kBuiltInTable[kBuiltInCount];

    // Reads the folder's "Materials.xml" (the built-in table when it is
    // missing or malformed) and "CurrentMaterials.xml". Never fails.
    explicit MaterialManual(Directory* folder);

    // Replaces the table by the file's materials. False, with the built-in
    // table added instead, when the file can't be opened or is not XML.
    bool LoadMaterials(const Path& path);
    static void AddBuiltInColours(Table& table);

    bool GetMaterialType(std::uint32_t id, MaterialType& type) const;
    bool GetMaterial(std::uint32_t id, MaterialRecord& record) const;

    const Table& GetMaterials() const { return materials_; }
    const BasicSet<std::uint32_t>& GetCurrentMaterials() const { return currentMaterials_; }

private:
    void LoadCurrentMaterials(Directory* folder);

    Table materials_;
    BasicSet<std::uint32_t> currentMaterials_;
};

}  // namespace Orvo
