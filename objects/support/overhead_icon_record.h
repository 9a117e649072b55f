#pragma once
// The bookkeeping of one icon object that the overhead-icon handler (sub-
// handler 1 of the render component) created above its object, kept in an
// ordered map by the icon object's id. The meanings of the numbers are the
// handler's.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "objects/object_id.h"

// One render entry of an icon.
struct OverheadIconPart {
    std::int32_t m_entryIndex = -1;
    NiRefPtr<NiRefObject> m_asset;
};

struct OverheadIconRecord {
    NiRefPtr<NiRefObject> m_engineObject;
    float m_firstNumber = 0.0f;
    std::uint32_t m_word1 = 0;
    std::uint32_t m_word2 = 0;
    std::vector<OverheadIconPart> m_parts;
    std::uint32_t m_partCount = 0;
    std::uint32_t m_word3 = 0;
    bool m_flag1 = false;
    bool m_flag2 = false;
};

using OverheadIconRecordMap = std::map<ZatOBJID, OverheadIconRecord>;

// Files a default record with `entryCount` default parts under `iconId`; a
// record already filed under the id stays and the new one is dropped (false).
bool AddOverheadIconRecord(OverheadIconRecordMap& records, ZatOBJID iconId, std::uint32_t entryCount);
