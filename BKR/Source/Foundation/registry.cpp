#include "BKR/Source/Foundation/registry.h"

#include <climits>
#include <utility>

namespace Orvo {

ObjectRegistry* ObjectRegistry::Instance() {
    static const RefPointer<ObjectRegistry> instance(new ObjectRegistry());
    return instance.Get();
}

ObjectRegistry::ObjectRegistry() { win::InitializeCriticalSection(&lock_); }

ObjectRegistry::~ObjectRegistry() { win::DeleteCriticalSection(&lock_); }

void ObjectRegistry::OnFinalRelease() {
    Clear();
    Object::OnFinalRelease();
}

RefPointer<Object> ObjectRegistry::GetOrCreate(std::uint32_t key, ObjectRegistryInstantiator& instantiator) {
    win::EnterCriticalSection(&lock_);
    RefPointer<Object> object;
    auto found = entries_.find(key);
    if (found != entries_.end()) {
        object = found->second;
    } else {
        instantiator.Instantiate(object);
        if (object && !Insert(key, object.Get())) object = nullptr;
    }
    win::LeaveCriticalSection(&lock_);
    return object;
}

bool ObjectRegistry::Insert(std::uint32_t key, Object* object) {
    if (object == nullptr) return false;
    win::EnterCriticalSection(&lock_);
    bool stored = false;
    if (entries_.count(key) == 0) {
        auto* observer = dynamic_cast<ObjectRegistryObserver*>(object);
        if (observer == nullptr || observer->OnRegister(*this, key)) {
            entries_.emplace(key, RefPointer<Object>(object));
            stored = true;
        }
    }
    win::LeaveCriticalSection(&lock_);
    return stored;
}

void ObjectRegistry::Clear() {
    for (;;) {
        win::EnterCriticalSection(&lock_);
        if (entries_.empty()) {
            win::LeaveCriticalSection(&lock_);
            return;
        }
        auto first = entries_.begin();
        const std::uint32_t key = first->first;
        RefPointer<Object> held = std::move(first->second);  // no release under the lock
        entries_.erase(first);
        win::LeaveCriticalSection(&lock_);
        if (auto* observer = dynamic_cast<ObjectRegistryObserver*>(held.Get()))
            observer->OnUnregister(*this, key);
        held = nullptr;  // the final release runs here, outside the lock
    }
}

std::size_t ObjectRegistry::Size() {
    win::EnterCriticalSection(&lock_);
    const std::size_t size = entries_.size();
    win::LeaveCriticalSection(&lock_);
    return size;
}

SpecificObjectFactory::~SpecificObjectFactory() {
    if (lock_ != nullptr) lock_->Release();
}

BasicArray<RefPointer<SpecificObjectFactory>> AbstractObjectFactory::Candidates(
    const std::type_info& type) const {
    BasicArray<RefPointer<SpecificObjectFactory>> candidates;
    const std::type_index wanted(type);
    for (const Entry& entry : entries_) {
        if (entry.type == wanted) {
            candidates.Clear();
            candidates.PushBack(entry.factory);
            return candidates;
        }
        candidates.PushBack(entry.factory);
    }
    return candidates;
}

Object* AbstractObjectFactory::Create(const std::type_info& type, const ObjectFactoryArgs& args) {
    for (const RefPointer<SpecificObjectFactory>& factory : Candidates(type)) {
        if (Object* object = factory->Create(args)) return object;
    }
    return nullptr;
}

RefPointer<ObjectFactory> ObjectFactory::Instance() {
    ObjectFactoryInstantiator instantiator;
    RefPointer<Object> object = ObjectRegistry::Instance()->GetOrCreate(kObjectFactoryKey, instantiator);
    return RefPointer<ObjectFactory>(dynamic_cast<ObjectFactory*>(object.Get()));
}

void ObjectFactoryInstantiator::Instantiate(RefPointer<Object>& object) { object = new ObjectFactory(); }

ObjectFactory::ObjectFactory() : lock_(CountedLock::Create()) { lock_->AddRef(); }

ObjectFactory::~ObjectFactory() {
    groups_.clear();
    exact_.clear();
    lock_->Release();
}

bool ObjectFactory::Register(const std::type_info& concrete, SpecificObjectFactory* factory,
                             const std::type_info& abstract, int rank) {
    if (factory == nullptr) return false;
    RefPointer<SpecificObjectFactory> keep(factory);
    CountedLock::Guard guard(lock_);
    const std::type_index concreteType(concrete);
    const std::type_index abstractType(abstract);
    if (exact_.count(concreteType) != 0 || groups_.count(concreteType) != 0 ||
        exact_.count(abstractType) != 0) {
        return false;
    }
    if (factory->registrations_ == 0) {
        AssignLock(factory->lock_, lock_);
        if (!factory->OnRegister()) {
            AssignLock(factory->lock_, nullptr);
            return false;
        }
    }
    ++factory->registrations_;
    RefPointer<AbstractObjectFactory>& group = groups_[abstractType];
    if (!group) group = new AbstractObjectFactory();
    groups_[concreteType] = group;
    // Ranked factories first, by rank; then the others in registration order.
    const int effectiveRank = rank >= 0 ? rank : INT_MAX;
    auto& entries = group->entries_;
    std::size_t at = 0;
    while (at < entries.Size() && entries[at].rank <= effectiveRank) ++at;
    entries.Insert(entries.begin() + at, 1, AbstractObjectFactory::Entry{concreteType, effectiveRank, keep});
    return true;
}

Object* ObjectFactory::Create(const std::type_info& type, const ObjectFactoryArgs& args) {
    BasicArray<RefPointer<SpecificObjectFactory>> candidates;
    {
        CountedLock::Guard guard(lock_);
        const std::type_index wanted(type);
        auto exact = exact_.find(wanted);
        if (exact != exact_.end()) {
            candidates.PushBack(exact->second);
        } else {
            auto group = groups_.find(wanted);
            if (group != groups_.end()) candidates = group->second->Candidates(type);
        }
    }
    // Factories run storage code that takes other locks: never under this one.
    for (const RefPointer<SpecificObjectFactory>& factory : candidates) {
        if (Object* object = factory->Create(args)) return object;
    }
    return nullptr;
}

}  // namespace Orvo
