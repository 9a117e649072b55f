#include "platform/net/network_id_manager.h"

namespace net {

NetworkIDManager::~NetworkIDManager() {
    for (auto& [id, object] : objects_) {
        object->manager_ = nullptr;
        object->id_ = kUnassignedNetworkId;
    }
}

NetworkIDObject* NetworkIDManager::GetObjectFromNetworkID(NetworkID id) const {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : it->second;
}

NetworkID NetworkIDManager::NewNetworkID() {
    if (!authority_) return kUnassignedNetworkId;
    for (std::uint32_t tries = 0; tries < kUnassignedNetworkId; ++tries) {
        const NetworkID id = next_;
        next_ = static_cast<NetworkID>(next_ + 1 == kUnassignedNetworkId ? 0 : next_ + 1);
        if (objects_.count(id) == 0) return id;
    }
    return kUnassignedNetworkId;
}

bool NetworkIDManager::Track(NetworkIDObject* object, NetworkID id) {
    if (id == kUnassignedNetworkId) return false;
    auto it = objects_.find(id);
    if (it != objects_.end() && it->second != object) return false;
    objects_[id] = object;
    return true;
}

void NetworkIDManager::Untrack(NetworkIDObject* object) {
    auto it = objects_.find(object->id_);
    if (it != objects_.end() && it->second == object) objects_.erase(it);
}

NetworkIDObject::~NetworkIDObject() {
    if (manager_ != nullptr) manager_->Untrack(this);
}

void NetworkIDObject::SetNetworkIDManager(NetworkIDManager* manager) {
    if (manager == manager_) return;
    if (manager_ != nullptr) manager_->Untrack(this);
    manager_ = manager;
    if (manager_ == nullptr) return;
    if (id_ != kUnassignedNetworkId && manager_->Track(this, id_)) return;
    id_ = kUnassignedNetworkId;
    if (manager_->IsNetworkIDAuthority()) {
        const NetworkID id = manager_->NewNetworkID();
        if (manager_->Track(this, id)) id_ = id;
    }
}

bool NetworkIDObject::SetNetworkID(NetworkID id) {
    if (manager_ == nullptr || id == kUnassignedNetworkId) return false;
    if (id == id_) return true;
    if (manager_->GetObjectFromNetworkID(id) != nullptr) return false;
    manager_->Untrack(this);
    manager_->Track(this, id);
    id_ = id;
    return true;
}

}  // namespace net
