#pragma once
// Replicated objects: an object that one system constructs on others, then
// keeps up to date (serialize / deserialize) and finally destructs. The
// replica manager calls these operations; each returns whether it did its
// part (processing done), wants to be asked again later, or cancels.
#include <cstdint>

#include "platform/net/bit_stream.h"
#include "platform/net/net_types.h"
#include "platform/net/network_id_manager.h"

namespace net {

class ReplicaManager;

enum ReplicaReturnResult : std::uint8_t {
    REPLICA_PROCESS_LATER = 0,
    REPLICA_PROCESSING_DONE = 1,
    REPLICA_CANCEL_PROCESS = 2,
};

// Which of its operations the manager runs for a replica; all are on when it
// is referenced, and DisableReplicaInterfaces turns some off.
enum ReplicaInterfaceFlags : std::uint8_t {
    kReplicaReceiveDestruction = 0x01,
    kReplicaReceiveSerialize = 0x02,
    kReplicaReceiveScopeChange = 0x04,
    kReplicaSendConstruction = 0x08,
    kReplicaSendDestruction = 0x10,
    kReplicaSendScopeChange = 0x20,
    kReplicaSendSerialize = 0x40,
    kReplicaAllInterfaces = 0x7F,
};

class Replica : public NetworkIDObject {
public:
    // Writes what the other side needs to construct the object.
    virtual ReplicaReturnResult SendConstruction(std::uint32_t currentTime, const SystemAddress& to,
                                                 std::uint32_t& flags, BitStream* out) {
        (void)currentTime, (void)to, (void)flags, (void)out;
        return REPLICA_PROCESSING_DONE;
    }
    virtual ReplicaReturnResult SendDestruction(BitStream* out, const SystemAddress& to) {
        (void)out, (void)to;
        return REPLICA_PROCESSING_DONE;
    }
    virtual ReplicaReturnResult ReceiveDestruction(BitStream* in, const SystemAddress& from) {
        (void)in, (void)from;
        return REPLICA_PROCESSING_DONE;
    }
    // Writes an update; priority and reliability come in with the manager's
    // defaults and may be changed. Cancel sends nothing.
    virtual ReplicaReturnResult Serialize(bool* sendTimestamp, BitStream* out, PacketPriority* priority,
                                          PacketReliability* reliability, std::uint32_t currentTime,
                                          const SystemAddress& to) {
        (void)sendTimestamp, (void)out, (void)priority, (void)reliability, (void)currentTime, (void)to;
        return REPLICA_CANCEL_PROCESS;
    }
    virtual ReplicaReturnResult Deserialize(BitStream* in, std::uint32_t timestamp,
                                            const SystemAddress& from) {
        (void)in, (void)timestamp, (void)from;
        return REPLICA_PROCESSING_DONE;
    }
    // Whether the object is in scope for a participant; inScope comes in
    // with the manager's default scope.
    virtual ReplicaReturnResult QueryScope(const SystemAddress& participant, bool& inScope) {
        (void)participant, (void)inScope;
        return REPLICA_PROCESSING_DONE;
    }
};

// Called for every construction a participant sends; existingObject is the
// object that already holds the network id on this side, if any.
class ReceiveConstructionInterface {
public:
    virtual ~ReceiveConstructionInterface() = default;
    virtual ReplicaReturnResult ReceiveConstruction(BitStream* in, NetworkID networkId,
                                                    NetworkIDObject* existingObject,
                                                    const SystemAddress& sender, ReplicaManager* caller) = 0;
};

}  // namespace net
