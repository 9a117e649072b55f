#include "zone/zone_loader/zone_file_names.h"

#include <algorithm>

#include "client/core/interface/interface_manager.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/util/path_text.h"
#include "client/core/util/text_convert.h"

std::string GetEnvironmentFileName(const std::string& zoneFileName) {
    if (zoneFileName.empty()) return std::string();
    return StripPath(zoneFileName, false, true) + ".evc";
}

std::string ZoneAssetListFileName(const std::string& zoneFileName) {
    std::string slashes = zoneFileName;
    std::replace(slashes.begin(), slashes.end(), '/', '\\');
    const std::string path = NormalizePath(slashes, true);
    static const std::string kMapsFolder = "maps\\";
    const std::size_t maps = path.find(kMapsFolder);
    if (maps == std::string::npos) return std::string();
    std::string name = StripPath(path, false, true) + ".zal";
    name.insert(maps + kMapsFolder.size(), "assetlists\\");
    return name;
}

std::string ZoneFileNameFromZoneTable(const ZatZoneID& zoneId, bool withMapsFolder) {
    DBTableQueryRequest request;
    request.m_tableName = "ZoneTable";
    request.m_key = zoneId.mapID;
    if (!ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request) ||
        !request.m_result.m_row) {
        Logger::Get()->Log(5, u"Unable to find Zone (ID %d) in Database!", static_cast<int>(zoneId.mapID));
        return std::string();
    }
    std::u16string name;
    request.m_result.GetField(nullptr, "zoneName", &name);
    if (name.empty()) {
        Logger::Get()->Log(5, u"Zone (ID %d) has invalid name in Database!", static_cast<int>(zoneId.mapID));
        return std::string();
    }
    return (withMapsFolder ? std::string("maps/") : std::string()) + NarrowWideString(name);
}

std::string ZoneFileNameForRequest(const ResMgrLoadZoneRequest& request) {
    if (request.m_zone != ZatZoneID()) return ZoneFileNameFromZoneTable(request.m_zone, true);
    return request.m_fileName;
}
