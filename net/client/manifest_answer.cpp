#include "net/client/manifest_answer.h"

#include <string>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/util/byte_cursor.h"
#include "net/client/network_notices.h"
#include "platform/net/net_log.h"

namespace zatnet {

std::optional<ManifestAnswer> ParseManifestAnswer(const std::uint8_t* body, std::size_t length) {
    if (body == nullptr || length != 16 + kManifestRecordBytes) return std::nullopt;
    ManifestAnswer answer;
    answer.contentIdLow = ReadLittleU32(body + 7);
    answer.contentIdHigh = ReadLittleU32(body + 11);
    answer.kind = body[15];
    answer.record.assign(body + 16, body + length);
    return answer;
}

void HandleManifestAnswer(const std::uint8_t* payload, std::uint32_t length) {
    auto answer = ParseManifestAnswer(payload, length);
    if (!answer) {
        net::NetLog(3, "Dropped a manifest answer whose record is not " +
                           std::to_string(kManifestRecordBytes) + " bytes (" + std::to_string(length) +
                           " bytes in the packet)");
        return;
    }
    ResMgrMessage11048 store;
    store.m_contentIdLow = answer->contentIdLow;
    store.m_contentIdHigh = answer->contentIdHigh;
    store.m_kind = answer->kind;
    store.m_info = std::move(answer->record);
    DispatchTo(ZAT_MAIN_INTERFACE_RESMGR, store);
}

}  // namespace zatnet
