#include "platform/net/net_types.h"

namespace net {

std::string SystemAddress::ToString() const {
    if (IsUnassigned()) return "UNASSIGNED_SYSTEM_ADDRESS";
    const auto* b = reinterpret_cast<const unsigned char*>(&binaryAddress);
    return std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." +
           std::to_string(b[3]) + ":" + std::to_string(port);
}

}  // namespace net
