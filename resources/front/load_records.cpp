#include "resources/front/load_records.h"

#include <ctime>

#include "client/core/util/text_convert.h"
#include "resources/front/resmgr_interface.h"

ZoneLoadRecord::ZoneLoadRecord(bool flag) : levelData(flag), flag(flag) {}

ZoneLoadRecord::~ZoneLoadRecord() {
    if (values) {
        for (auto& [key, value] : *values) {
            if (value != nullptr) value->DecRefCount();
        }
        values.reset();
    }
}

void ZoneLoadRecord::SetZoneFileName(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    fileName = WidenAsciiString(slash == std::string::npos ? path : path.substr(slash + 1));
}

SceneLoadRecord::SceneLoadRecord(bool flag) : zone(InvalidZoneId()), flag(flag) {}

SceneLoadRecord::~SceneLoadRecord() { ReleaseLevelData(); }

void SceneLoadRecord::ReleaseLevelData() {
    if (!levelData) return;
    if (levelData->subObject) {
        levelData->subObject->first.reset();
        levelData->subObject->second.reset();
        levelData->subObject.reset();
    }
    while (!levelData->elements.empty()) {
        for (auto& list : levelData->elements.front()->lists) list.clear();
        levelData->elements.pop_front();
    }
    levelData.reset();
}

void SetRecordName(ZoneLoadRecord& record, const std::string& name) { record.name = name; }
void SetRecordName(SceneLoadRecord& record, const std::string& name) { record.name = name; }

std::int64_t CurrentTime64() { return static_cast<std::int64_t>(std::time(nullptr)); }
