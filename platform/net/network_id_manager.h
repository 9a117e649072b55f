#pragma once
// Network ids: a number that names one object on every system of a session.
// The authority (the server) hands them out; a system that is not the
// authority (the client) only takes the ids it is told. The manager finds an
// object by its id.
#include <cstdint>
#include <map>

namespace net {

using NetworkID = std::uint16_t;
inline constexpr NetworkID kUnassignedNetworkId = 0xFFFF;

class NetworkIDObject;

class NetworkIDManager {
public:
    NetworkIDManager() = default;
    ~NetworkIDManager();
    NetworkIDManager(const NetworkIDManager&) = delete;
    NetworkIDManager& operator=(const NetworkIDManager&) = delete;

    void SetIsNetworkIDAuthority(bool authority) { authority_ = authority; }
    bool IsNetworkIDAuthority() const { return authority_; }

    // The object that holds the id, or null.
    NetworkIDObject* GetObjectFromNetworkID(NetworkID id) const;
    std::size_t Count() const { return objects_.size(); }

private:
    friend class NetworkIDObject;
    // A free id (authority only); unassigned when there is none.
    NetworkID NewNetworkID();
    bool Track(NetworkIDObject* object, NetworkID id);
    void Untrack(NetworkIDObject* object);

    bool authority_ = false;
    NetworkID next_ = 0;
    std::map<NetworkID, NetworkIDObject*> objects_;
};

class NetworkIDObject {
public:
    NetworkIDObject() = default;
    virtual ~NetworkIDObject();
    NetworkIDObject(const NetworkIDObject&) = delete;
    NetworkIDObject& operator=(const NetworkIDObject&) = delete;

    // Joins a manager; an authority gives the object a new id at once.
    void SetNetworkIDManager(NetworkIDManager* manager);
    NetworkIDManager* GetNetworkIDManager() const { return manager_; }
    NetworkID GetNetworkID() const { return id_; }
    // Takes the id; false (id unchanged) without a manager or when another
    // object holds it.
    bool SetNetworkID(NetworkID id);

private:
    friend class NetworkIDManager;
    NetworkIDManager* manager_ = nullptr;
    NetworkID id_ = kUnassignedNetworkId;
};

}  // namespace net
