// Received game packets through the client's dispatch: header, minimum
// lengths, the dispatch table, the sender check and the handlers. The first
// byte picks the sender (0 none, 1 authentication, 2 world, 3 unknown).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/client/login_packets.h"
#include "net/client/manifest_answer.h"
#include "net/client/object_notices.h"
#include "net/client/world_packets.h"
#include "net/client/zat_network_client.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Kept to the very end: its mail object's destructor talks to the
    // interfaces, which are gone by the time static objects are destroyed.
    static zatnet::ZatNetworkClient* const client = new zatnet::ZatNetworkClient();
    if (size < 1) return 0;
    // Every input starts connected to both servers: handlers close links.
    client->SetAuthLink({1, 0x0100007F, 1001});
    client->SetWorldLink({2, 0x0100007F, 2002});
    const zatnet::NetID sender = data[0] & 3;
    std::vector<std::uint8_t> body(data + 1, data + size);  // exact size
    client->DispatchPacket(body.empty() ? nullptr : body.data(), static_cast<std::uint32_t>(body.size()),
                           sender);
    (void)zatnet::ParseLoginResponse(body.data(), body.size());
    (void)zatnet::ParseVersionConfirm(body.data(), body.size());
    (void)zatnet::ParseCharacterList(body.data(), body.size());
    (void)zatnet::ParseLocalCharacter(body.data(), body.size());
    (void)zatnet::ParseBrickModels(body.data(), body.size());
    (void)zatnet::ParseLoadZone(body.data(), body.size());
    (void)zatnet::ParseSocialListAnswer(body.data(), body.size(), zatnet::kFriendListEntryBytes);
    (void)zatnet::ParseModerationChange(body.data(), body.size());
    (void)zatnet::ParseManifestAnswer(body.data(), body.size());
    return 0;
}
