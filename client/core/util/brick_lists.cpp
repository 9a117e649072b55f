#include "client/core/util/brick_lists.h"

#include <string>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_2000.h"
#include "client/core/util/resource_file_reader.h"
#include "client/core/util/text_convert.h"

bool BrickListFromModelData(std::vector<PlacementRecordEx>& out, const std::vector<std::uint8_t>& data,
                            bool flag) {
    BBBMessage2010 request;
    request.m_modelData.assign(data.begin(), data.end());
    request.m_flag = flag ? 1 : 0;
    const bool handled = ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_BBB, &request);

    out.clear();
    out.reserve(request.m_entries.size());
    for (const BBBListEntry& entry : request.m_entries) {
        PlacementRecordEx record;
        record.m_position = NiPoint3(entry.m_position[0], entry.m_position[1], entry.m_position[2]);
        record.m_rotation =
            NiQuaternion(entry.m_rotation[0], entry.m_rotation[1], entry.m_rotation[2], entry.m_rotation[3]);
        record.m_materials = entry.m_materials;
        record.m_brickId = entry.m_brickId;
        out.push_back(std::move(record));
    }
    return handled && request.m_success;
}

bool LoadBrickList(std::vector<PlacementRecordEx>& out, const char* fileName, bool flag) {
    out.clear();
    std::vector<std::uint8_t> bytes;
    const std::u16string path = WidenAsciiString(fileName == nullptr ? "" : fileName);
    if (!ReadResourceFile(path, bytes, true) || bytes.empty()) return false;
    return BrickListFromModelData(out, bytes, flag);
}

std::map<std::uint32_t, std::uint32_t> CountBricksById(const std::vector<PlacementRecordEx>& records) {
    std::map<std::uint32_t, std::uint32_t> counts;
    for (const PlacementRecord& record : records) ++counts[record.m_brickId];
    return counts;
}
