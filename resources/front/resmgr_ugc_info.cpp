// The information of user-made items: asked of the world server or, with the
// 3D services, fetched by the download thread from the content server, and
// stored in the UGC manifest when the answer (request 11048) arrives.
#include "client/core/interface/interface_manager.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_8000.h"
#include "resources/front/checksum_document.h"
#include "resources/front/resmgr_interface.h"

#include <optional>

namespace resmgr_ugc_info_detail {

ResourceRef LocatorRef(const NiRefPtr<NiRefObject>& object) {
    ResourceRef ref;
    if (auto* locator = dynamic_cast<ResourceLocator*>(object.Get())) ref = ResourceRef(locator);
    return ref;
}

}  // namespace resmgr_ugc_info_detail

using namespace resmgr_ugc_info_detail;

void ZatResMgr2Interface::FetchUgcManifestInfo(const ResourceRef& key) {
    std::array<std::uint8_t, 16> body{};
    if (!BuildUgcManifestRequest(key, body)) {
        Logger::Get()->LogChannel(5, kLogChannelResource,
                                  u"Attempt to fetch UGCManifest info for non-UGC item: %S",
                                  key.GetName().c_str());
        return;
    }
    if (m_useUgc3dServices) {
        auto* request = new ResMgrMessage11049();
        request->m_object = key.GetLocator();
        AnyThread_AddToDownloadQueue(request);
        return;
    }
    NetworkRequest8058 send;
    send.m_data = body.data();
    send.m_size = static_cast<std::uint32_t>(body.size());
    if (auto* manager = ZatInterfaceManager::Get()) manager->Dispatch(ZAT_MAIN_INTERFACE_NETWORK, &send);
}

void ZatResMgr2Interface::StoreUgcManifestInfo(const ResMgrMessage11048& answer) {
    // The world server's answer (from the network interface) names the item
    // by its id and kind and carries the answer record as it came; the load
    // code's names it by its locator and the record's six words.
    if (!answer.m_object && !answer.m_info.empty()) {
        const std::optional<UgcManifestInfo> info =
            ReadUgcManifestRecord(answer.m_info.data(), answer.m_info.size());
        if (!info) {
            Logger::Get()->LogChannel(3, kLogChannelResource,
                                      u"ResMgr: malformed UGC information record, ignored");
            return;
        }
        const std::uint64_t objectId =
            static_cast<std::uint64_t>(answer.m_contentIdHigh) << 32 | answer.m_contentIdLow;
        m_ugcManifest.StoreInfo(ResourceRef(objectId, answer.m_kind), *info);
        return;
    }
    const ResourceRef key = LocatorRef(answer.m_object);
    if (!key.IsValid()) {
        Logger::Get()->LogChannel(3, kLogChannelResource,
                                  u"ResMgr: UGC information without an item, ignored");
        return;
    }
    m_ugcManifest.StoreInfo(key, UgcManifestInfoFromWords(answer.m_record));
}

std::optional<UgcManifestInfo> ZatResMgr2Interface::DownloadUgcManifestInfo(const ResourceRef& key) {
    std::uint64_t objectId = 0;
    std::uint32_t kind = 0;
    if (!key.GetUgcKey(objectId, kind)) {
        Logger::Get()->LogChannel(5, kLogChannelResource,
                                  u"Non-UGC resource when accessing UGC Manifest info!");
        return std::nullopt;
    }
    // The checksum document of the stored (compressed) item.
    const std::string remoteName =
        key.GetDownloadName(m_ugcNames, nullptr, kUgcNameCompressed | kUgcNameChecksum);
    std::string body;
    const std::uint32_t status = FetchStatusOverHttp(true, remoteName, body);
    if (status != 200) {
        if (status == 0) CountDownloadFailure(true);
        Logger::Get()->LogChannel(3, kLogChannelResource, u"HTTP error %d encountered while downloading '%S'",
                                  static_cast<int>(status), remoteName.c_str());
        return std::nullopt;
    }
    const ChecksumRecord record = ReadChecksum(body);
    if (!record.valid) {
        Logger::Get()->LogChannel(3, kLogChannelResource, u"ResMgr: unreadable UGC information '%S'",
                                  remoteName.c_str());
        return std::nullopt;
    }
    UgcManifestInfo info;
    info.flag = 1;
    info.value = record.fileSize;
    info.checksum = record.md5;
    return info;
}

void ZatResMgr2Interface::DownloadUgcInfoRequest(ResMgrMessage11049* request) {
    const ResourceRef key = LocatorRef(request->m_object);
    const std::optional<UgcManifestInfo> info = DownloadUgcManifestInfo(key);
    auto* answer = new ResMgrMessage11048();
    answer->m_object = request->m_object;
    if (info) answer->m_record = UgcManifestInfoToWords(*info);
    delete request;
    AddToMainQueue(ZAT_MAIN_INTERFACE_RESMGR, answer, ZoneId{});
}
