#include "resources/front/asset_list_paths.h"

#include "client/core/util/path_text.h"

namespace asset_list_paths {
namespace {

// Only the extension after the last "." of the file name is replaced; a name
// without one gets the extension appended.
std::string WithExtension(const std::string& path, const char* extension) {
    const std::size_t separator = path.rfind('\\');
    const std::size_t dot = path.rfind('.');
    const bool hasExtension = dot != std::string::npos && (separator == std::string::npos || dot > separator);
    return (hasExtension ? path.substr(0, dot) : path) + extension;
}

constexpr char kAssetListsFolder[] = "assetlists\\";
constexpr char kMapsFolder[] = "maps\\";

}  // namespace
}  // namespace asset_list_paths

bool AssetListToZonePath(const std::string& assetListPath, std::string& zonePath) {
    using namespace asset_list_paths;
    zonePath = WithExtension(NormalizePath(assetListPath, true), ".zuz");
    const std::size_t at = zonePath.find(kAssetListsFolder);
    if (at == std::string::npos) return false;
    zonePath.erase(at, sizeof kAssetListsFolder - 1);
    return true;
}

bool ZoneToAssetListPath(const std::string& zonePath, std::string& assetListPath) {
    using namespace asset_list_paths;
    assetListPath = WithExtension(NormalizePath(zonePath, true), ".zal");
    const std::size_t at = assetListPath.find(kMapsFolder);
    if (at == std::string::npos) return false;
    assetListPath.insert(at + sizeof kMapsFolder - 1, kAssetListsFolder);
    return true;
}
