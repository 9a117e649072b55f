#pragma once
// Process-wide singletons under four-character keys, and the object factory
// that makes objects by run-time type from creation arguments.
#include <cstdint>
#include <typeindex>
#include <typeinfo>

#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/object.h"
#include "platform/win/critical_section.h"

namespace Orvo {

// Four characters, the first in the most significant byte.
constexpr std::uint32_t MakeRegistryKey(char a, char b, char c, char d) {
    return (std::uint32_t{static_cast<unsigned char>(a)} << 24) |
           (std::uint32_t{static_cast<unsigned char>(b)} << 16) |
           (std::uint32_t{static_cast<unsigned char>(c)} << 8) | std::uint32_t{static_cast<unsigned char>(d)};
}
inline constexpr std::uint32_t kObjectFactoryKey = MakeRegistryKey('O', 'F', 'A', 'C');
inline constexpr std::uint32_t kPreferencesKey = MakeRegistryKey('P', 'R', 'E', 'F');
inline constexpr std::uint32_t kRootDirectoryKey = MakeRegistryKey('S', 'T', 'O', 'R');
inline constexpr std::uint32_t kSystemUpdaterKey = MakeRegistryKey('u', 'p', 'd', 'r');

class ObjectRegistry;

// Makes the singleton of one key (fills `object`, or leaves it null).
class ObjectRegistryInstantiator {
public:
    virtual ~ObjectRegistryInstantiator() = default;
    virtual void Instantiate(RefPointer<Object>& object) = 0;
};

// Optional face of a registered object, found by run-time cast.
class ObjectRegistryObserver {
public:
    virtual ~ObjectRegistryObserver() = default;
    // False refuses the registration.
    virtual bool OnRegister(ObjectRegistry& registry, std::uint32_t key) = 0;
    virtual void OnUnregister(ObjectRegistry& registry, std::uint32_t key) = 0;
};

class ObjectRegistry : public virtual Object {
public:
    static ObjectRegistry* Instance();

    ObjectRegistry();
    ~ObjectRegistry() override;

    // The object under the key, made with the instantiator when absent; null
    // when nothing was made or it could not be stored.
    RefPointer<Object> GetOrCreate(std::uint32_t key, ObjectRegistryInstantiator& instantiator);
    // False when the key is taken or the object refuses.
    bool Insert(std::uint32_t key, Object* object);
    // Drops every singleton in key order. Each is released after the
    // registry's lock is left, so a singleton's final release may take other
    // locks (and even the registry's) without a lock-order deadlock.
    void Clear();
    std::size_t Size();

    void OnFinalRelease() override;

private:
    win::CRITICAL_SECTION lock_;
    BasicMap<std::uint32_t, RefPointer<Object>> entries_;
};

// Base of all creation-argument records.
class ObjectFactoryArgs {
public:
    virtual ~ObjectFactoryArgs() = default;
};

// Makes objects of one concrete type.
class SpecificObjectFactory : public virtual Object {
public:
    ~SpecificObjectFactory() override;
    // A new object (not yet referenced), or null when the arguments are not for this factory.
    virtual Object* Create(const ObjectFactoryArgs& args) = 0;
    // At the first registration; false refuses it.
    virtual bool OnRegister() { return true; }
    virtual void OnUnregister() {}

    std::uint32_t RegistrationCount() const { return registrations_; }

private:
    friend class ObjectFactory;
    CountedLock* lock_ = nullptr;  // the object factory's lock, counted
    std::uint32_t registrations_ = 0;
};

// The factories of one abstract type, asked in order of their rank.
class AbstractObjectFactory : public virtual Object {
public:
    // The concrete type's factory, or for the abstract type the first
    // object any factory of the group makes.
    virtual Object* Create(const std::type_info& type, const ObjectFactoryArgs& args);

    // The factories to ask for `type`, in order (one for a concrete type).
    BasicArray<RefPointer<SpecificObjectFactory>> Candidates(const std::type_info& type) const;

private:
    friend class ObjectFactory;
    struct Entry {
        std::type_index type;
        int rank;
        RefPointer<SpecificObjectFactory> factory;
    };
    BasicArray<Entry> entries_;  // ordered by rank, then registration
};

class ObjectFactory : public virtual Object {
public:
    // The registry's singleton under "OFAC".
    static RefPointer<ObjectFactory> Instance();

    ObjectFactory();
    ~ObjectFactory() override;

    // Registers `factory` for `concrete` in the group of `abstract`. Within a
    // group, factories answer in order of `rank` (then of registration); a
    // negative rank means after all ranked ones. False when the concrete type
    // is known already, the abstract type is a registered concrete type, or
    // the factory refuses.
    bool Register(const std::type_info& concrete, SpecificObjectFactory* factory,
                  const std::type_info& abstract, int rank = -1);
    // A new object (the caller takes the first reference), or null. The
    // factories run outside the object factory's lock.
    Object* Create(const std::type_info& type, const ObjectFactoryArgs& args);

    template <class T>
    T* Create(const ObjectFactoryArgs& args) {
        Object* object = Create(typeid(T), args);
        T* typed = dynamic_cast<T*>(object);
        if (typed == nullptr && object != nullptr) {
            object->AddRef();
            object->Release();
        }
        return typed;
    }

private:
    CountedLock* lock_;
    BasicMap<std::type_index, RefPointer<AbstractObjectFactory>> groups_;
    BasicMap<std::type_index, RefPointer<SpecificObjectFactory>> exact_;
};

class ObjectFactoryInstantiator : public ObjectRegistryInstantiator {
public:
    void Instantiate(RefPointer<Object>& object) override;
};

}  // namespace Orvo
