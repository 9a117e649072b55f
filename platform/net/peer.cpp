#include "platform/net/peer.h"

#include <enet/enet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <utility>

#include "platform/net/fragments.h"
#include "platform/net/net_log.h"
#include "platform/win/host_address.h"

namespace net {
namespace {

// The first byte of every transport packet says what follows.
enum FrameKind : std::uint8_t {
    kFrameMessage = 1,   // one whole message
    kFrameFragment = 2,  // one fragment of a split message
    kFrameHello = 3,     // connecting side: magic, version, password
    kFrameAccept = 4,    // listening side: the password was right
    kFramePing = 5,      // u64 sender time
    kFramePong = 6,      // u64 echoed sender time, u64 responder time
};

constexpr std::uint8_t kHelloMagic[4] = {'Z', 'N', 'E', 'T'};
constexpr std::uint8_t kProtocolVersion = 1;

// Why the transport connection ended, carried in its disconnect.
enum CloseCode : std::uint32_t {
    kCloseTimedOut = 0,  // the transport's own time-out
    kCloseNotified = 0x5A01,
    kCloseBadPassword = 0x5A02,
    kCloseNoFreeSlot = 0x5A03,
};

// Ordering channels: 0 carries the layer's frames, reliable and unreliable
// messages; then one transport channel per ordering channel for each of
// reliable ordered, unreliable sequenced and reliable sequenced.
constexpr std::size_t kTransportChannels = 1 + 3 * kOrderingChannels;
// Room the transport needs around one packet inside a datagram.
constexpr std::size_t kTransportOverhead = 32;
constexpr std::size_t kInjectHeader = 14;  // token, address, port

std::uint8_t TransportChannel(PacketReliability reliability, std::uint8_t channel) {
    switch (reliability) {
        case RELIABLE_ORDERED:
            return static_cast<std::uint8_t>(1 + channel);
        case UNRELIABLE_SEQUENCED:
            return static_cast<std::uint8_t>(1 + kOrderingChannels + channel);
        case RELIABLE_SEQUENCED:
            return static_cast<std::uint8_t>(1 + 2 * kOrderingChannels + channel);
        default:
            return 0;
    }
}

enet_uint32 TransportFlags(PacketReliability reliability) {
    switch (reliability) {
        case UNRELIABLE:
            return ENET_PACKET_FLAG_UNSEQUENCED;
        case UNRELIABLE_SEQUENCED:
            return 0;
        default:
            return ENET_PACKET_FLAG_RELIABLE;
    }
}

void PutU64(std::uint8_t* out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t GetU64(const std::uint8_t* in) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = value << 8 | in[i];
    return value;
}

SystemAddress ToSystemAddress(const ENetAddress& address) {
    SystemAddress out;
    out.binaryAddress = address.host;
    out.port = address.port;
    return out;
}

std::uint32_t LoopbackHost() { return win::inet_addr("127.0.0.1"); }

void InitializeTransportOnce() {
    static std::once_flag once;
    std::call_once(once, [] { enet_initialize(); });
}

}  // namespace

struct Peer::Record {
    Statistics stats;
    int lastPing = -1;
    int lowestPing = -1;
    int averagePing = -1;
};

struct Peer::Command {
    enum Kind { kMessage, kConnect, kClose, kTimeout } kind = kMessage;
    std::shared_ptr<const std::vector<std::uint8_t>> data;
    PacketPriority priority = MEDIUM_PRIORITY;
    PacketReliability reliability = RELIABLE_ORDERED;
    std::uint8_t channel = 0;
    SystemAddress target;
    bool broadcast = false;
    bool notify = false;
    std::string password;
    std::uint32_t timeoutMs = 0;
};

struct Peer::Outgoing {
    std::shared_ptr<const std::vector<std::uint8_t>> data;
    PacketReliability reliability = RELIABLE_ORDERED;
    std::uint8_t channel = 0;
};

struct Peer::Link {
    enum State { kConnecting, kAwaitAccept, kAwaitHello, kConnected, kClosing, kRefused };
    ENetPeer* peer = nullptr;
    SystemAddress address;
    bool incoming = false;
    State state = kConnecting;
    std::uint64_t sinceMs = 0;
    std::string password;  // what a connecting side presents
    FragmentAssembler assembler;
    std::deque<Outgoing> queues[NUMBER_OF_PRIORITIES];
    double budgetBits = 0;
    std::uint64_t budgetMs = 0;
    std::uint64_t lastPingMs = 0;
    Statistics stats;
    std::deque<int> recentPings;
    int lastPing = -1;
    int lowestPing = -1;
    std::int64_t remoteMinusLocalMs = 0;
    std::uint64_t windowStartMs = 0;
    std::uint64_t windowBitsSent = 0;
    std::uint64_t windowBitsReceived = 0;
    bool windowLimited = false;
};

struct Peer::Transport {
    Peer* owner = nullptr;
    ENetHost* host = nullptr;
    ENetSocket injector = ENET_SOCKET_NULL;
    ENetAddress injectorAddress{};
    ENetAddress selfAddress{};
    int wakeFd = -1;
    std::uint8_t token[8] = {};
    NetSimulator simulator;
    struct Delayed {
        ENetAddress from;
        std::vector<std::uint8_t> bytes;
    };
    std::multimap<std::uint64_t, Delayed> delayed;
    std::map<SystemAddress, std::unique_ptr<Link>> links;
    std::uint16_t maxConnections = 0;
    std::uint32_t nextSplitId = 0;
    std::uint64_t nowMs = 0;
    std::uint32_t timeoutMs = 0;

    // Snapshots of the owner's settings, taken at each step.
    std::string incomingPassword;
    std::uint16_t maxIncoming = 0;
    std::uint32_t bandwidthLimit = 0;

    explicit Transport(std::uint32_t seed) : simulator(seed) {}

    void Step();
    void TakeInbox();
    void RunCommand(Command& command);
    void QueueMessage(const Command& command);
    void SendQueued(Link& link, bool ignoreLimit);
    void SendNow(Link& link, const Outgoing& message, PacketPriority priority);
    void SendFrame(Link& link, std::uint8_t channel, enet_uint32 flags, std::uint8_t kind,
                   const std::uint8_t* data, std::size_t length);
    void SendPing(Link& link);
    void InjectDue();
    void HandleEvent(ENetEvent& event);
    void HandleFrame(Link& link, const std::uint8_t* data, std::size_t length);
    void CheckHello(Link& link, const std::uint8_t* body, std::size_t length);
    void Refuse(Link& link, CloseCode code);
    void Connected(Link& link, std::uint8_t notice);
    void Deliver(Link& link, std::vector<std::uint8_t> message);
    void Malformed(Link& link, const char* what);
    Link* Adopt(ENetPeer* peer);
    void RemoveLink(Link& link, int notice);
    void ApplySettings(ENetPeer* peer);
    void Housekeeping();
    void Publish();
    ~Transport() {
        if (host != nullptr) enet_host_destroy(host);
        if (injector != ENET_SOCKET_NULL) enet_socket_destroy(injector);
        if (wakeFd >= 0) close(wakeFd);
    }
};

namespace {

thread_local Peer::Transport* tlsTransport = nullptr;

Peer::Link* LinkOf(ENetPeer* peer) {
    return peer == nullptr ? nullptr : static_cast<Peer::Link*>(peer->data);
}

// Sees every datagram the transport receives. Datagrams that the simulator
// held back come in again through the injector socket, wrapped with the
// sender's address; everything else passes the simulator first.
int InterceptDatagram(ENetHost* host, ENetEvent* event) {
    (void)event;
    Peer::Transport* transport = tlsTransport;
    if (transport == nullptr || transport->host != host) return 0;
    const ENetAddress from = host->receivedAddress;
    if (from.host == transport->injectorAddress.host && from.port == transport->injectorAddress.port) {
        if (host->receivedDataLength < kInjectHeader ||
            std::memcmp(host->receivedData, transport->token, sizeof transport->token) != 0) {
            return 1;
        }
        const std::uint8_t* header = host->receivedData + 8;
        std::memcpy(&host->receivedAddress.host, header, 4);
        host->receivedAddress.port = static_cast<enet_uint16>(header[4] | header[5] << 8);
        host->receivedData += kInjectHeader;
        host->receivedDataLength -= kInjectHeader;
        return 0;
    }
    if (!transport->simulator.Active()) return 0;
    const NetSimulator::Decision decision =
        transport->simulator.Decide(host->receivedDataLength, transport->nowMs);
    if (decision.drop) return 1;
    if (decision.dueMs <= transport->nowMs) return 0;
    Peer::Transport::Delayed held{
        from, std::vector<std::uint8_t>(host->receivedData, host->receivedData + host->receivedDataLength)};
    transport->delayed.emplace(decision.dueMs, std::move(held));
    return 1;
}

}  // namespace

Peer::Peer(PeerOptions options) : options_(std::move(options)) {}

Peer::~Peer() {
    Shutdown(0);
    for (PeerPlugin* plugin : plugins_) plugin->OnDetach(*this);
}

std::uint64_t Peer::Now() const {
    if (options_.clock) return options_.clock();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

bool Peer::Startup(std::uint16_t maxConnections, std::uint32_t threadSleepMs, std::uint16_t port) {
    if (active_.load() || maxConnections == 0) return false;
    InitializeTransportOnce();
    auto transport = std::make_unique<Transport>(options_.simulatorSeed);
    transport->owner = this;
    ENetAddress address{};
    address.host = options_.loopbackOnly ? LoopbackHost() : ENET_HOST_ANY;
    address.port = port;
    // A few slots beyond the limit, so that a connection over it can be told so.
    transport->host = enet_host_create(&address, std::size_t{maxConnections} + 4, kTransportChannels, 0, 0);
    if (transport->host == nullptr) {
        NetLog(kNetLogWarning, "Peer: cannot open a socket on port " + std::to_string(port));
        return false;
    }
    transport->host->mtu = static_cast<enet_uint32>(mtu_.load());
    transport->host->intercept = &InterceptDatagram;
    transport->maxConnections = maxConnections;
    ENetAddress bound{};
    enet_socket_get_address(transport->host->socket, &bound);
    localPort_.store(bound.port);
    transport->selfAddress.host = LoopbackHost();
    transport->selfAddress.port = bound.port;

    transport->injector = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    ENetAddress injectorBind{};
    injectorBind.host = LoopbackHost();
    injectorBind.port = 0;
    if (transport->injector == ENET_SOCKET_NULL ||
        enet_socket_bind(transport->injector, &injectorBind) != 0 ||
        enet_socket_get_address(transport->injector, &transport->injectorAddress) != 0) {
        NetLog(kNetLogWarning, "Peer: cannot open the simulator's socket");
        return false;
    }
    enet_socket_set_option(transport->injector, ENET_SOCKOPT_NONBLOCK, 1);
    std::random_device device;
    for (std::uint8_t& b : transport->token) b = static_cast<std::uint8_t>(device());
    transport->wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        transport->timeoutMs = timeoutMs_;
        if (simConfigured_) transport->simulator.Configure(simMaxBps_, simLatency_, simVariance_);
    }
    transport_ = std::move(transport);
    stop_.store(false);
    active_.store(true);
    if (options_.ownThread) thread_ = std::thread(&Peer::ThreadMain, this, threadSleepMs);
    return true;
}

void Peer::ThreadMain(std::uint32_t sleepMs) {
    while (!stop_.load()) {
        Step();
        int waitMs = static_cast<int>(std::max<std::uint32_t>(sleepMs, 1));
        {
            std::lock_guard<std::mutex> lock(stepMutex_);
            if (!transport_->delayed.empty()) {
                const std::uint64_t due = transport_->delayed.begin()->first;
                const std::uint64_t now = Now();
                waitMs = std::min<int>(waitMs, due > now ? static_cast<int>(due - now) : 0);
            }
        }
        pollfd fds[2] = {{transport_->host->socket, POLLIN, 0}, {transport_->wakeFd, POLLIN, 0}};
        if (poll(fds, 2, waitMs) > 0 && (fds[1].revents & POLLIN) != 0) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t got = read(transport_->wakeFd, &count, sizeof count);
        }
    }
}

void Peer::Wake() {
    if (!options_.ownThread || !active_.load() || transport_ == nullptr) return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t put = write(transport_->wakeFd, &one, sizeof one);
}

void Peer::Shutdown(std::uint32_t blockMs, std::uint8_t orderingChannel) {
    (void)orderingChannel;
    if (!active_.load()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_.store(true);
    }
    arrived_.notify_all();
    Wake();
    if (thread_.joinable()) thread_.join();
    Step();  // what was queued before the shutdown still goes out
    {
        std::lock_guard<std::mutex> stepLock(stepMutex_);
        Transport& t = *transport_;
        tlsTransport = &t;
        bool waiting = false;
        for (auto& [address, link] : t.links) {
            if (link->state == Link::kConnected) {
                enet_peer_disconnect_later(link->peer, kCloseNotified);
                waiting = true;
            } else {
                enet_peer_reset(link->peer);
            }
        }
        const std::uint64_t deadline = Now() + blockMs;
        ENetEvent event;
        while (waiting && Now() < deadline) {
            t.nowMs = Now();
            const int got = enet_host_service(t.host, &event, 5);
            if (got < 0) break;
            if (got > 0 && event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
            waiting = false;
            for (std::size_t i = 0; i < t.host->peerCount; ++i) {
                if (t.host->peers[i].state != ENET_PEER_STATE_DISCONNECTED) waiting = true;
            }
        }
        enet_host_flush(t.host);
        tlsTransport = nullptr;
        transport_.reset();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    records_.clear();
    inbox_.clear();
    for (Packet* packet : completed_) DeallocatePacket(packet);
    completed_.clear();
    for (Packet* packet : ready_) DeallocatePacket(packet);
    ready_.clear();
    localPort_.store(0);
    active_.store(false);
}

void Peer::SetIncomingPassword(const char* password, int length) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (password == nullptr || length <= 0) {
        incomingPassword_.clear();
    } else {
        incomingPassword_.assign(password, static_cast<std::size_t>(std::min(length, 255)));
    }
}

void Peer::SetMaximumIncomingConnections(std::uint16_t count) {
    std::lock_guard<std::mutex> lock(mutex_);
    maxIncoming_ = count;
}

std::uint16_t Peer::GetMaximumIncomingConnections() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return maxIncoming_;
}

void Peer::SetPerConnectionOutgoingBandwidthLimit(std::uint32_t bitsPerSecond) {
    std::lock_guard<std::mutex> lock(mutex_);
    bandwidthLimit_ = bitsPerSecond;
}

bool Peer::Connect(const char* host, std::uint16_t port, const char* password, int passwordLength) {
    if (!active_.load() || host == nullptr || port == 0) return false;
    std::uint32_t address = 0;
    if (!win::LookupHostIPv4(host, &address)) return false;
    Command command;
    command.kind = Command::kConnect;
    command.target.binaryAddress = address;
    command.target.port = port;
    if (password != nullptr && passwordLength > 0) {
        command.password.assign(password, static_cast<std::size_t>(std::min(passwordLength, 255)));
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        inbox_.push_back(std::move(command));
    }
    Wake();
    return true;
}

bool Peer::Send(const std::uint8_t* data, std::uint32_t length, PacketPriority priority,
                PacketReliability reliability, std::uint8_t orderingChannel, const SystemAddress& target,
                bool broadcast) {
    if (!active_.load() || data == nullptr || length == 0 || length > kMaxMessageBytes ||
        priority >= NUMBER_OF_PRIORITIES || reliability > RELIABLE_SEQUENCED ||
        orderingChannel >= kOrderingChannels) {
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!broadcast && records_.find(target) == records_.end()) return false;
    }
    for (PeerPlugin* plugin : plugins_) plugin->OnSend(*this, data, length * 8, target);
    Command command;
    command.kind = Command::kMessage;
    command.data = std::make_shared<const std::vector<std::uint8_t>>(data, data + length);
    command.priority = priority;
    command.reliability = reliability;
    command.channel = orderingChannel;
    command.target = target;
    command.broadcast = broadcast;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        inbox_.push_back(std::move(command));
    }
    Wake();
    return true;
}

bool Peer::Send(const BitStream& stream, PacketPriority priority, PacketReliability reliability,
                std::uint8_t orderingChannel, const SystemAddress& target, bool broadcast) {
    const std::size_t bytes = stream.GetNumberOfBytesUsed();
    if (bytes > kMaxMessageBytes) return false;
    return Send(stream.GetData(), static_cast<std::uint32_t>(bytes), priority, reliability, orderingChannel,
                target, broadcast);
}

void Peer::CollectCompletedPackets() {
    std::lock_guard<std::mutex> lock(mutex_);
    while (!completed_.empty()) {
        ready_.push_back(completed_.front());
        completed_.pop_front();
    }
}

bool Peer::WaitForPackets(std::uint32_t timeoutMs) {
    if (!ready_.empty()) return true;
    if (!active_.load()) return false;
    if (!options_.ownThread) Step();
    std::unique_lock<std::mutex> lock(mutex_);
    if (!options_.ownThread) return !completed_.empty();
    arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                      [this] { return !completed_.empty() || stop_.load(); });
    return !completed_.empty();
}

Packet* Peer::Receive() {
    for (;;) {
        if (ready_.empty()) CollectCompletedPackets();
        if (ready_.empty()) return nullptr;
        Packet* packet = ready_.front();
        ready_.pop_front();
        bool handled = false;
        for (PeerPlugin* plugin : std::vector<PeerPlugin*>(plugins_)) {
            if (plugin->OnReceive(*this, *packet) == PluginReceiveResult::kStopAndDeallocate) {
                handled = true;
                break;
            }
        }
        if (!handled) return packet;
        DeallocatePacket(packet);
    }
}

void Peer::DeallocatePacket(Packet* packet) {
    if (packet == nullptr) return;
    delete[] packet->data;
    delete packet;
}

void Peer::PostPacket(const SystemAddress& address, std::vector<std::uint8_t> bytes) {
    auto* packet = new Packet;
    packet->systemAddress = address;
    packet->length = static_cast<std::uint32_t>(bytes.size());
    packet->bitSize = packet->length * 8;
    packet->data = new std::uint8_t[bytes.size()];
    std::memcpy(packet->data, bytes.data(), bytes.size());
    {
        std::lock_guard<std::mutex> lock(mutex_);
        completed_.push_back(packet);
    }
    arrived_.notify_all();
}

void Peer::PostNotice(const SystemAddress& address, std::uint8_t id) { PostPacket(address, {id}); }

void Peer::CloseConnection(const SystemAddress& target, bool sendDisconnectionNotification,
                           std::uint8_t orderingChannel) {
    (void)orderingChannel;
    if (!active_.load()) return;
    Command command;
    command.kind = Command::kClose;
    command.target = target;
    command.notify = sendDisconnectionNotification;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // From now on the connection takes no more messages.
        records_.erase(target);
        inbox_.push_back(std::move(command));
    }
    Wake();
}

int Peer::GetLastPing(const SystemAddress& address) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = records_.find(address);
    return it == records_.end() ? -1 : it->second.lastPing;
}

int Peer::GetAveragePing(const SystemAddress& address) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = records_.find(address);
    return it == records_.end() ? -1 : it->second.averagePing;
}

int Peer::GetLowestPing(const SystemAddress& address) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = records_.find(address);
    return it == records_.end() ? -1 : it->second.lowestPing;
}

bool Peer::GetStatistics(const SystemAddress& address, Statistics& out) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = records_.find(address);
    if (it == records_.end()) return false;
    out = it->second.stats;
    return true;
}

std::vector<SystemAddress> Peer::GetConnections() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<SystemAddress> out;
    for (const auto& [address, record] : records_) out.push_back(address);
    return out;
}

void Peer::SetTimeoutTime(std::uint32_t timeMs, const SystemAddress& target) {
    Command command;
    command.kind = Command::kTimeout;
    command.target = target;
    command.timeoutMs = timeMs;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (target.IsUnassigned()) timeoutMs_ = timeMs;
        if (active_.load()) inbox_.push_back(std::move(command));
    }
    Wake();
}

void Peer::SetMTUSize(int size) { mtu_.store(std::clamp(size, 512, 1492)); }

void Peer::ApplyNetworkSimulator(double maxBitsPerSecond, std::uint16_t latencyMs, std::uint16_t varianceMs) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        simMaxBps_ = maxBitsPerSecond;
        simLatency_ = latencyMs;
        simVariance_ = varianceMs;
        simConfigured_ = true;
    }
    if (active_.load()) {
        std::lock_guard<std::mutex> stepLock(stepMutex_);
        if (transport_) transport_->simulator.Configure(maxBitsPerSecond, latencyMs, varianceMs);
    }
}

void Peer::SetPacketLoss(float fraction) { NetSimulator::SetPacketLoss(fraction); }

bool Peer::IsNetworkSimulatorActive() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return NetSimulator::GetPacketLoss() > 0.0f ||
           (simConfigured_ && (simMaxBps_ > 0 || simLatency_ > 0 || simVariance_ > 0));
}

void Peer::AttachPlugin(PeerPlugin* plugin) {
    if (plugin == nullptr || std::find(plugins_.begin(), plugins_.end(), plugin) != plugins_.end()) return;
    plugins_.push_back(plugin);
    plugin->OnAttach(*this);
}

void Peer::DetachPlugin(PeerPlugin* plugin) {
    auto it = std::find(plugins_.begin(), plugins_.end(), plugin);
    if (it == plugins_.end()) return;
    plugins_.erase(it);
    plugin->OnDetach(*this);
}

void Peer::UpdatePlugins() {
    for (PeerPlugin* plugin : std::vector<PeerPlugin*>(plugins_)) plugin->Update(*this);
}

SystemAddress Peer::GetLoopbackAddress() const {
    SystemAddress address;
    address.binaryAddress = LoopbackHost();
    address.port = localPort_.load();
    return address;
}

void Peer::Step() {
    std::lock_guard<std::mutex> stepLock(stepMutex_);
    if (transport_ != nullptr) transport_->Step();
}

void Peer::Transport::Step() {
    nowMs = owner->Now();
    tlsTransport = this;
    host->mtu = static_cast<enet_uint32>(owner->mtu_.load());
    TakeInbox();
    for (auto& [address, link] : links) SendQueued(*link, false);
    InjectDue();
    ENetEvent event;
    while (enet_host_service(host, &event, 0) > 0) HandleEvent(event);
    Housekeeping();
    enet_host_flush(host);
    Publish();
    tlsTransport = nullptr;
}

void Peer::Transport::TakeInbox() {
    std::deque<Command> commands;
    {
        std::lock_guard<std::mutex> lock(owner->mutex_);
        commands.swap(owner->inbox_);
        incomingPassword = owner->incomingPassword_;
        maxIncoming = owner->maxIncoming_;
        bandwidthLimit = owner->bandwidthLimit_;
    }
    for (Command& command : commands) RunCommand(command);
}

void Peer::Transport::RunCommand(Command& command) {
    switch (command.kind) {
        case Command::kMessage:
            QueueMessage(command);
            return;
        case Command::kConnect: {
            if (auto old = links.find(command.target); old != links.end()) {
                Link& existing = *old->second;
                if (existing.state != Link::kClosing && existing.state != Link::kRefused) {
                    owner->PostNotice(command.target, kIdAlreadyConnected);
                    return;
                }
                // A connection on its way out gives way to the new attempt.
                enet_peer_reset(existing.peer);
                RemoveLink(existing, -1);
            }
            ENetAddress address{};
            address.host = command.target.binaryAddress;
            address.port = command.target.port;
            ENetPeer* peer = links.size() >= maxConnections
                                 ? nullptr
                                 : enet_host_connect(host, &address, kTransportChannels, 0);
            if (peer == nullptr) {
                owner->PostNotice(command.target, kIdConnectionAttemptFailed);
                return;
            }
            auto link = std::make_unique<Link>();
            link->peer = peer;
            link->address = command.target;
            link->state = Link::kConnecting;
            link->sinceMs = nowMs;
            link->password = std::move(command.password);
            peer->data = link.get();
            ApplySettings(peer);
            links[command.target] = std::move(link);
            return;
        }
        case Command::kClose: {
            auto it = links.find(command.target);
            if (it == links.end()) return;
            Link& link = *it->second;
            if (command.notify && link.state == Link::kConnected) {
                SendQueued(link, true);
                enet_peer_disconnect_later(link.peer, kCloseNotified);
                link.state = Link::kClosing;
                link.sinceMs = nowMs;
            } else {
                enet_peer_reset(link.peer);
                RemoveLink(link, -1);
            }
            return;
        }
        case Command::kTimeout:
            if (command.target.IsUnassigned()) {
                timeoutMs = command.timeoutMs;
                for (auto& [address, link] : links) ApplySettings(link->peer);
            } else if (auto it = links.find(command.target); it != links.end() && command.timeoutMs > 0) {
                enet_peer_timeout(it->second->peer, 0, command.timeoutMs, command.timeoutMs);
            }
            return;
    }
}

void Peer::Transport::QueueMessage(const Command& command) {
    Outgoing message{command.data, command.reliability, command.channel};
    if (command.broadcast) {
        for (auto& [address, link] : links) {
            if (link->state == Link::kConnected && address != command.target)
                link->queues[command.priority].push_back(message);
        }
        return;
    }
    auto it = links.find(command.target);
    if (it != links.end() && it->second->state == Link::kConnected)
        it->second->queues[command.priority].push_back(message);
}

void Peer::Transport::SendQueued(Link& link, bool ignoreLimit) {
    if (link.state != Link::kConnected) return;
    const bool limited = bandwidthLimit > 0 && !ignoreLimit;
    if (bandwidthLimit > 0) {
        link.budgetBits = std::min<double>(
            bandwidthLimit, link.budgetBits + static_cast<double>(bandwidthLimit) *
                                                  static_cast<double>(nowMs - link.budgetMs) / 1000.0);
        link.budgetMs = nowMs;
    }
    for (int priority = SYSTEM_PRIORITY; priority < NUMBER_OF_PRIORITIES; ++priority) {
        auto& queue = link.queues[priority];
        while (!queue.empty()) {
            if (limited && priority != SYSTEM_PRIORITY && link.budgetBits <= 0) {
                link.windowLimited = true;
                break;
            }
            const Outgoing message = std::move(queue.front());
            queue.pop_front();
            SendNow(link, message, static_cast<PacketPriority>(priority));
            if (bandwidthLimit > 0 && priority != SYSTEM_PRIORITY) {
                link.budgetBits -= static_cast<double>(message.data->size()) * 8.0;
            }
        }
    }
}

void Peer::Transport::SendFrame(Link& link, std::uint8_t channel, enet_uint32 flags, std::uint8_t kind,
                                const std::uint8_t* data, std::size_t length) {
    ENetPacket* packet = enet_packet_create(nullptr, length + 1, flags);
    if (packet == nullptr) return;
    packet->data[0] = kind;
    if (length > 0) std::memcpy(packet->data + 1, data, length);
    if (enet_peer_send(link.peer, channel, packet) < 0 && packet->referenceCount == 0)
        enet_packet_destroy(packet);
}

void Peer::Transport::SendNow(Link& link, const Outgoing& message, PacketPriority priority) {
    const std::vector<std::uint8_t>& bytes = *message.data;
    const std::uint8_t channel = TransportChannel(message.reliability, message.channel);
    const enet_uint32 flags = TransportFlags(message.reliability);
    const std::size_t single = link.peer->mtu - kTransportOverhead - 1;
    std::uint64_t totalBits = 0;
    if (bytes.size() <= single) {
        SendFrame(link, channel, flags, kFrameMessage, bytes.data(), bytes.size());
        totalBits = (bytes.size() + 1) * 8;
    } else {
        const std::size_t chunk = std::min<std::size_t>(single - kFragmentHeaderSize, 0xFFFF);
        const auto fragments = SplitMessage(bytes.data(), bytes.size(), chunk, nextSplitId++);
        for (const auto& fragment : fragments) {
            SendFrame(link, channel, flags, kFrameFragment, fragment.data(), fragment.size());
            totalBits += (fragment.size() + 1) * 8;
        }
        ++link.stats.splitMessagesSent;
        link.stats.fragmentsSent += static_cast<std::uint32_t>(fragments.size());
    }
    ++link.stats.messagesSent[priority];
    link.stats.messageDataBitsSent[priority] += bytes.size() * 8;
    link.stats.messageTotalBitsSent[priority] += totalBits;
    link.windowBitsSent += totalBits;
}

void Peer::Transport::SendPing(Link& link) {
    std::uint8_t body[8];
    PutU64(body, nowMs);
    SendFrame(link, 0, ENET_PACKET_FLAG_UNSEQUENCED, kFramePing, body, sizeof body);
    link.lastPingMs = nowMs;
}

void Peer::Transport::InjectDue() {
    while (!delayed.empty() && delayed.begin()->first <= nowMs) {
        const Delayed& held = delayed.begin()->second;
        std::vector<std::uint8_t> wrapped(kInjectHeader + held.bytes.size());
        std::memcpy(wrapped.data(), token, sizeof token);
        std::memcpy(wrapped.data() + 8, &held.from.host, 4);
        wrapped[12] = static_cast<std::uint8_t>(held.from.port);
        wrapped[13] = static_cast<std::uint8_t>(held.from.port >> 8);
        std::memcpy(wrapped.data() + kInjectHeader, held.bytes.data(), held.bytes.size());
        ENetBuffer buffer{wrapped.data(), wrapped.size()};
        enet_socket_send(injector, &selfAddress, &buffer, 1);
        delayed.erase(delayed.begin());
    }
}

Peer::Link* Peer::Transport::Adopt(ENetPeer* peer) {
    const SystemAddress address = ToSystemAddress(peer->address);
    if (auto old = links.find(address); old != links.end()) {
        // The same address connected again: the old connection is gone.
        enet_peer_reset(old->second->peer);
        RemoveLink(*old->second, -1);
    }
    auto link = std::make_unique<Link>();
    link->peer = peer;
    link->address = address;
    link->incoming = true;
    link->state = Link::kAwaitHello;
    link->sinceMs = nowMs;
    peer->data = link.get();
    ApplySettings(peer);
    Link* raw = link.get();
    links[address] = std::move(link);
    return raw;
}

void Peer::Transport::HandleEvent(ENetEvent& event) {
    switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            Link* link = LinkOf(event.peer);
            if (link == nullptr) {
                Adopt(event.peer);
            } else if (link->state == Link::kConnecting) {
                ApplySettings(event.peer);
                // Present the password.
                std::vector<std::uint8_t> hello(kHelloMagic, kHelloMagic + 4);
                hello.push_back(kProtocolVersion);
                hello.push_back(static_cast<std::uint8_t>(link->password.size()));
                hello.insert(hello.end(), link->password.begin(), link->password.end());
                SendFrame(*link, 0, ENET_PACKET_FLAG_RELIABLE, kFrameHello, hello.data(), hello.size());
                link->state = Link::kAwaitAccept;
            }
            break;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
            Link* link = LinkOf(event.peer);
            if (link == nullptr) link = Adopt(event.peer);
            HandleFrame(*link, event.packet->data, event.packet->dataLength);
            enet_packet_destroy(event.packet);
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
            Link* link = LinkOf(event.peer);
            if (link == nullptr) break;
            int notice = -1;
            if (link->state == Link::kConnecting || link->state == Link::kAwaitAccept) {
                notice = event.data == kCloseBadPassword  ? kIdInvalidPassword
                         : event.data == kCloseNoFreeSlot ? kIdNoFreeIncomingConnections
                                                          : kIdConnectionAttemptFailed;
            } else if (link->state == Link::kConnected) {
                notice = event.data == kCloseNotified ? kIdDisconnectionNotification : kIdConnectionLost;
            }
            event.peer->data = nullptr;
            RemoveLink(*link, notice);
            break;
        }
        default:
            break;
    }
}

void Peer::Transport::Malformed(Link& link, const char* what) {
    ++link.stats.malformedDatagramsDropped;
    NetLog(kNetLogDebug,
           std::string("Peer: dropped a malformed datagram (") + what + ") from " + link.address.ToString());
}

void Peer::Transport::HandleFrame(Link& link, const std::uint8_t* data, std::size_t length) {
    if (data == nullptr || length == 0) {
        Malformed(link, "empty");
        return;
    }
    const std::uint8_t* body = data + 1;
    const std::size_t size = length - 1;
    const bool connected = link.state == Link::kConnected;
    switch (data[0]) {
        case kFrameHello:
            if (link.incoming && link.state == Link::kAwaitHello) CheckHello(link, body, size);
            return;
        case kFrameAccept:
            if (!link.incoming && link.state == Link::kAwaitAccept)
                Connected(link, kIdConnectionRequestAccepted);
            return;
        case kFramePing: {
            if (size != 8) {
                Malformed(link, "ping");
                return;
            }
            if (!connected) return;
            std::uint8_t pong[16];
            std::memcpy(pong, body, 8);
            PutU64(pong + 8, nowMs);
            SendFrame(link, 0, ENET_PACKET_FLAG_UNSEQUENCED, kFramePong, pong, sizeof pong);
            return;
        }
        case kFramePong: {
            if (size != 16) {
                Malformed(link, "pong");
                return;
            }
            const std::uint64_t echoed = GetU64(body);
            if (!connected || echoed > nowMs || nowMs - echoed > 0x7FFFFFFF) return;
            const int rtt = static_cast<int>(nowMs - echoed);
            link.lastPing = rtt;
            link.lowestPing = link.lowestPing < 0 ? rtt : std::min(link.lowestPing, rtt);
            link.recentPings.push_back(rtt);
            if (link.recentPings.size() > 5) link.recentPings.pop_front();
            const std::uint64_t remote = GetU64(body + 8);
            link.remoteMinusLocalMs =
                static_cast<std::int64_t>(remote + static_cast<std::uint64_t>(rtt / 2) - nowMs);
            return;
        }
        case kFrameMessage:
            if (!connected) return;
            if (size == 0) {
                Malformed(link, "empty message");
                return;
            }
            Deliver(link, std::vector<std::uint8_t>(body, body + size));
            return;
        case kFrameFragment: {
            if (!connected) return;
            ++link.stats.fragmentsReceived;
            std::vector<std::uint8_t> message;
            switch (link.assembler.Add(body, size, nowMs, message)) {
                case FragmentAssembler::Result::kComplete:
                    ++link.stats.splitMessagesReceived;
                    Deliver(link, std::move(message));
                    break;
                case FragmentAssembler::Result::kMalformed:
                    Malformed(link, "fragment");
                    break;
                case FragmentAssembler::Result::kIncomplete:
                    break;
            }
            return;
        }
        default:
            Malformed(link, "unknown frame");
            return;
    }
}

void Peer::Transport::CheckHello(Link& link, const std::uint8_t* body, std::size_t length) {
    if (length < 6 || std::memcmp(body, kHelloMagic, 4) != 0 || body[4] != kProtocolVersion ||
        body[5] != length - 6) {
        Malformed(link, "hello");
        Refuse(link, kCloseBadPassword);
        return;
    }
    const std::string password(reinterpret_cast<const char*>(body + 6), length - 6);
    if (password != incomingPassword) {
        Refuse(link, kCloseBadPassword);
        return;
    }
    std::size_t incoming = 0;
    std::size_t connected = 0;
    for (const auto& [address, other] : links) {
        if (other->state != Link::kConnected) continue;
        ++connected;
        if (other->incoming) ++incoming;
    }
    if (incoming >= maxIncoming || connected >= maxConnections) {
        Refuse(link, kCloseNoFreeSlot);
        return;
    }
    SendFrame(link, 0, ENET_PACKET_FLAG_RELIABLE, kFrameAccept, nullptr, 0);
    Connected(link, kIdNewIncomingConnection);
}

void Peer::Transport::Refuse(Link& link, CloseCode code) {
    link.state = Link::kRefused;
    link.sinceMs = nowMs;
    enet_peer_disconnect_later(link.peer, code);
}

void Peer::Transport::Connected(Link& link, std::uint8_t notice) {
    link.state = Link::kConnected;
    link.stats.connectionStartTimeMs = nowMs;
    link.budgetBits = bandwidthLimit;
    link.budgetMs = nowMs;
    link.windowStartMs = nowMs;
    {
        std::lock_guard<std::mutex> lock(owner->mutex_);
        owner->records_[link.address] = Record{};
    }
    owner->PostNotice(link.address, notice);
    SendPing(link);
}

void Peer::Transport::Deliver(Link& link, std::vector<std::uint8_t> message) {
    if (message[0] == kIdTimestamp && message.size() >= 5) {
        // The sender's time becomes this side's time.
        std::uint32_t time = static_cast<std::uint32_t>(message[1] | message[2] << 8 | message[3] << 16) |
                             static_cast<std::uint32_t>(message[4]) << 24;
        time -= static_cast<std::uint32_t>(link.remoteMinusLocalMs);
        for (int i = 0; i < 4; ++i) message[1 + i] = static_cast<std::uint8_t>(time >> (8 * i));
    }
    ++link.stats.messagesReceived;
    link.stats.messageDataBitsReceived += message.size() * 8;
    link.windowBitsReceived += message.size() * 8;
    owner->PostPacket(link.address, std::move(message));
}

void Peer::Transport::RemoveLink(Link& link, int notice) {
    const SystemAddress address = link.address;
    if (link.peer != nullptr && link.peer->data == &link) link.peer->data = nullptr;
    auto it = links.find(address);
    if (it != links.end() && it->second.get() == &link) links.erase(it);
    {
        std::lock_guard<std::mutex> lock(owner->mutex_);
        owner->records_.erase(address);
    }
    if (notice >= 0) owner->PostNotice(address, static_cast<std::uint8_t>(notice));
}

void Peer::Transport::ApplySettings(ENetPeer* peer) {
    // Each side keeps its own datagrams within its own MTU.
    peer->mtu = std::min<enet_uint32>(peer->mtu, host->mtu);
    if (timeoutMs > 0) enet_peer_timeout(peer, 0, timeoutMs, timeoutMs);
    if (owner->options_.keepAliveIntervalMs > 0)
        enet_peer_ping_interval(peer, owner->options_.keepAliveIntervalMs);
}

void Peer::Transport::Housekeeping() {
    std::vector<Link*> expired;
    for (auto& [address, link] : links) {
        if (link->state == Link::kConnected) {
            if (nowMs - link->lastPingMs >= owner->options_.pingIntervalMs) SendPing(*link);
            link->assembler.Expire(nowMs);
            if (nowMs - link->windowStartMs >= 1000) {
                const double seconds = static_cast<double>(nowMs - link->windowStartMs) / 1000.0;
                link->stats.bitsPerSecondSent = static_cast<double>(link->windowBitsSent) / seconds;
                link->stats.bitsPerSecondReceived = static_cast<double>(link->windowBitsReceived) / seconds;
                link->stats.bandwidthLimited = link->windowLimited;
                link->windowBitsSent = link->windowBitsReceived = 0;
                link->windowLimited = false;
                link->windowStartMs = nowMs;
            }
            link->stats.roundTripTimeMs = link->peer->roundTripTime;
        } else if (nowMs - link->sinceMs >= owner->options_.handshakeTimeoutMs) {
            expired.push_back(link.get());
        }
    }
    for (Link* link : expired) {
        const bool attempt = link->state == Link::kConnecting || link->state == Link::kAwaitAccept;
        enet_peer_reset(link->peer);
        RemoveLink(*link, attempt ? kIdConnectionAttemptFailed : -1);
    }
}

void Peer::Transport::Publish() {
    std::lock_guard<std::mutex> lock(owner->mutex_);
    for (auto& [address, link] : links) {
        if (link->state != Link::kConnected) continue;
        auto it = owner->records_.find(address);
        if (it == owner->records_.end()) continue;  // closed by the owner meanwhile
        Record& record = it->second;
        record.stats = link->stats;
        for (int p = 0; p < NUMBER_OF_PRIORITIES; ++p) {
            record.stats.messagesInSendBuffer[p] = static_cast<std::uint32_t>(link->queues[p].size());
        }
        record.lastPing = link->lastPing;
        record.lowestPing = link->lowestPing;
        if (link->recentPings.empty()) {
            record.averagePing = -1;
        } else {
            int sum = 0;
            for (int ping : link->recentPings) sum += ping;
            record.averagePing = sum / static_cast<int>(link->recentPings.size());
        }
    }
}

}  // namespace net
