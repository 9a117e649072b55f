#include "objects/data_cache_holder.h"

#include <cstdint>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/version_features.h"
#include "objects/zat_gameobj_interface.h"
#include "resources/fdb/data_cache.h"

namespace data_cache_holder_detail {

constexpr std::uint32_t kResourceManagerIndex = 1;

const DataCache* LoadedCache(ZatGameObjInterface& owner) {
    const auto* cache = dynamic_cast<const DataCache*>(owner.GetClientDatabase());
    return cache != nullptr && cache->IsLoaded() ? cache : nullptr;
}

}  // namespace data_cache_holder_detail

FileBufferRef DataCacheHolder::ReadDatabaseFile(const std::string& path, bool flag) {
    ResMgrLoadFileMessage request;
    request.m_filePath = path;
    request.m_flag = flag;
    ZatInterfaceManager::Get()->Dispatch(data_cache_holder_detail::kResourceManagerIndex, &request);
    return FileBufferRef(dynamic_cast<FileBuffer*>(request.m_data.Get()));
}

void DataCacheHolder::LoadFeatureGates() {
    if (m_owner.GetClientDatabase() == nullptr) return;
    DBRowByIdRequest request;
    request.m_tableName = "FeatureGating";
    request.m_key = -1;
    if (!m_owner.HandleMessage(&request) || request.m_result.m_table == nullptr) return;
    VersionFeatures& features = VersionFeatures::Get();
    for (const FdbRowView view : request.m_result) {
        std::string name;
        FeatureVersion version;
        view.Read("featureName", name);
        view.Read("major", version.major);
        view.Read("current", version.current);
        view.Read("minor", version.minor);
        AddFeatureGatingRow(features, name, version);
    }
}

bool DataCacheHolder::HandleRequest(InterfaceMessage* message, bool* handled) {
    using data_cache_holder_detail::LoadedCache;
    switch (message->m_id) {
        case GetClientDatabaseChecksumRequest::kId: {
            const DataCache* cache = LoadedCache(m_owner);
            if (cache != nullptr)
                static_cast<GetClientDatabaseChecksumRequest*>(message)->m_checksum = cache->ChecksumText();
            // The sender reads the field; the request reports false either way.
            *handled = false;
            return true;
        }
        case ClientDatabaseTamperCheckRequest::kId: {
            const DataCache* cache = LoadedCache(m_owner);
            const bool loaded = cache != nullptr && cache->ImageSize() > 0;
            static_cast<ClientDatabaseTamperCheckRequest*>(message)->m_changed =
                loaded && !cache->IsImageUnchanged();
            *handled = true;
            return true;
        }
        default:
            return false;
    }
}
