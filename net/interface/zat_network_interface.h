#pragma once
// ZatNetworkInterface, slot 10 of the interface manager: owns the client's
// game connection, answers the network requests of the other interfaces,
// runs the receive loop once per frame and tells the world server when a
// zone has finished loading.
#include <cstdint>
#include <memory>
#include <string>

#include "client/core/interface/zat_interface.h"
#include "client/core/types/zone_id.h"
#include "net/client/zat_network_client.h"

class NameValue;

namespace zatnet {

inline constexpr std::uint32_t kNetworkInterfaceIndex = 10;

class ZatNetworkInterface : public ZatInterface {
public:
    // Reads the connection settings through the configuration interface.
    explicit ZatNetworkInterface(net::PeerOptions options = {}, ZatNetworkClient::MicroClock clock = {});
    ~ZatNetworkInterface() override;

    bool HandleMessage(InterfaceMessage* message) override;
    void Startup() override;
    void PostStartup() override {}
    void Run(std::uint32_t gameTimeMs, float timeDelta) override;
    void Shutdown() override;
    void AppendInfo(std::u16string& text) override;
    std::uint32_t GetInterfaceIndex() override { return kNetworkInterfaceIndex; }
    void ReloadData(std::uint64_t, std::int32_t) override {}

    ZatNetworkClient& Client() { return *client_; }
    bool ZoneLoadPending() const { return zoneLoadPending_; }
    bool CharacterPending() const { return characterPending_; }
    bool CharacterReady() const { return characterReady_; }
    bool MapVersionInvalid() const { return mapVersionInvalid_; }

    static constexpr std::int32_t kNetworkVersionForInfo = 1;

private:
    void ApplySettings();
    void Login(InterfaceMessage* message, bool createAccount);
    void ZoneReadyCheck(const ZatZoneID& zone, std::uint32_t checksum);
    void LocalCharacterCreated();
    void CheckPendingLoads();

    std::unique_ptr<ZatNetworkClient> client_;
    bool zoneLoadPending_ = false;
    bool characterPending_ = false;
    bool characterReady_ = false;
    bool mapVersionInvalid_ = false;
    ZatZoneID zone_;
};

// The factory that the client's interface table calls to make slot 10.
ZatInterface* CreateZatNetworkInterface();

}  // namespace zatnet
