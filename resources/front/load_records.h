#pragma once
// The records of the zone and of the scene (level) being loaded, and small
// helpers of the load path.
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/main/ni_point3.h"
#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "resources/front/resource_ids.h"
#include "resources/loaders/scene_audio.h"

// Something the level data holds and destroys with itself.
class LevelDataObject {
public:
    virtual ~LevelDataObject() = default;
};

// One element of the level data: four lists of owned objects.
struct LevelDataElement {
    std::array<std::list<std::unique_ptr<LevelDataObject>>, 4> lists;
};

// The sub-object of the level data with its two owned objects.
struct LevelDataSubObject {
    std::unique_ptr<LevelDataObject> first;
    std::unique_ptr<LevelDataObject> second;
};

struct LevelData {
    std::unique_ptr<LevelDataSubObject> subObject;
    std::list<std::unique_ptr<LevelDataElement>> elements;
};

// The counts, lists and words the zone loader keeps for a zone's level data.
struct LevelDataBlock {
    explicit LevelDataBlock(bool flag) : flag(flag) {}
    std::uint32_t counts[2] = {0, 0};
    std::array<std::list<std::string>, 3> lists;
    bool flag;
    std::uint32_t words[4] = {0, 0, 0, 0};
};

// The zone being loaded (one per zone load).
class ZoneLoadRecord {
public:
    explicit ZoneLoadRecord(bool flag);
    ~ZoneLoadRecord();
    ZoneLoadRecord(const ZoneLoadRecord&) = delete;
    ZoneLoadRecord& operator=(const ZoneLoadRecord&) = delete;

    // The file name = the part of the path after its last "\" or "/".
    void SetZoneFileName(const std::string& path);

    std::uint32_t word = 0;
    ZoneId zone{};
    std::string name;
    std::string text;
    LevelDataBlock levelData;
    // Counted values the zone loader keeps by name; released with the record.
    std::unique_ptr<std::map<std::string, NiRefObject*>> values;
    std::u16string fileName;
    bool flag;
    bool flag2 = false;
    bool flag3 = false;
    NiPoint3 position{0.0f, 0.0f, 0.0f};
    std::vector<std::uint32_t> items;
};

// A scene (level) being loaded.
class SceneLoadRecord {
public:
    explicit SceneLoadRecord(bool flag);
    ~SceneLoadRecord();
    SceneLoadRecord(const SceneLoadRecord&) = delete;
    SceneLoadRecord& operator=(const SceneLoadRecord&) = delete;

    // Destroys the level data with everything it holds.
    void ReleaseLevelData();

    std::map<std::string, std::uint32_t> values;
    ZoneId zone;
    std::string name;
    std::string text;
    bool flag;
    bool flag2 = false;
    std::uint32_t words[5] = {0, 0, 0, 0, 0};
    std::unique_ptr<LevelData> levelData;
    // The scene's audio attributes (LoadSceneAudioAttributes); none until read.
    std::unique_ptr<SceneAudioAttributes> audio;
};

// Assigns the record's first string.
void SetRecordName(ZoneLoadRecord& record, const std::string& name);
void SetRecordName(SceneLoadRecord& record, const std::string& name);

// Seconds since 1970 (the run time's 64-bit time).
std::int64_t CurrentTime64();
