#include "client/core/util/network_statistics.h"
#include "net/client/zat_network_client.h"

namespace zatnet {

bool ZatNetworkClient::GetLinkStatistics(bool world, bool accumulate, NameValue& out) {
    const ServerLink& link = world ? worldLink_ : authLink_;
    if (!link.IsSet()) return false;
    NetworkStatisticsRecord record;
    if (!GetStatistics(link.netId, record)) return false;
    // Without accumulate every key starts again from the record.
    AddNetworkStatistics(record, out, !accumulate);
    return true;
}

}  // namespace zatnet
