#include "BKR/Source/Foundation/registry.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Orvo {
namespace {

std::vector<std::string>* unregisterLog = nullptr;

std::string KeyText(std::uint32_t key) {
    return {static_cast<char>(key >> 24), static_cast<char>(key >> 16), static_cast<char>(key >> 8),
            static_cast<char>(key)};
}

class Singleton : public virtual Object, public ObjectRegistryObserver {
public:
    explicit Singleton(bool accept = true) : accept_(accept) {}
    bool OnRegister(ObjectRegistry&, std::uint32_t) override { return accept_; }
    void OnUnregister(ObjectRegistry&, std::uint32_t key) override {
        if (unregisterLog != nullptr) unregisterLog->push_back(KeyText(key));
    }

private:
    bool accept_;
};

class MakeSingleton : public ObjectRegistryInstantiator {
public:
    explicit MakeSingleton(bool make = true) : make_(make) {}
    void Instantiate(RefPointer<Object>& object) override {
        ++calls;
        if (make_) object = new Singleton();
    }
    int calls = 0;

private:
    bool make_;
};

TEST(ObjectRegistryTest, ClearGoesInKeyOrder) {
    RefPointer<ObjectRegistry> owner(new ObjectRegistry());
    ObjectRegistry& registry = *owner;
    std::vector<std::string> log;
    unregisterLog = &log;
    for (std::uint32_t key : {kSystemUpdaterKey, kPreferencesKey, kRootDirectoryKey, kObjectFactoryKey}) {
        EXPECT_TRUE(registry.Insert(key, new Singleton()));
    }
    RefPointer<Singleton> late(new Singleton());
    EXPECT_FALSE(registry.Insert(kPreferencesKey, late.Get()));  // taken
    RefPointer<Singleton> refusing(new Singleton(false));
    EXPECT_FALSE(registry.Insert(MakeRegistryKey('n', 'o', 'p', 'e'), refusing.Get()));  // refused
    registry.Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"OFAC", "PREF", "STOR", "updr"}));
    EXPECT_EQ(registry.Size(), 0u);
    registry.Insert(kObjectFactoryKey, new Singleton());
    owner = nullptr;  // the final release clears
    EXPECT_EQ(log.back(), "OFAC");
    unregisterLog = nullptr;
}

TEST(ObjectRegistryTest, GetOrCreateMakesOnceAndStoresNothingForNothing) {
    RefPointer<ObjectRegistry> owner(new ObjectRegistry());
    ObjectRegistry& registry = *owner;
    MakeSingleton nothing(false);
    EXPECT_FALSE(registry.GetOrCreate(1, nothing));
    EXPECT_EQ(registry.Size(), 0u);
    MakeSingleton maker;
    RefPointer<Object> first = registry.GetOrCreate(1, maker);
    RefPointer<Object> second = registry.GetOrCreate(1, maker);
    EXPECT_TRUE(first);
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(maker.calls, 1);
    registry.Clear();
    RefPointer<Object> third = registry.GetOrCreate(1, maker);
    EXPECT_NE(third.Get(), first.Get());  // a new one after Clear
    registry.Clear();
}

class FakeDirectory : public virtual Object {};
class FakePakrDirectory : public FakeDirectory {};
class FakeMemoryDirectory : public FakeDirectory {};
class FakeZipDirectory : public FakeDirectory {};

struct OpenArgs : ObjectFactoryArgs {
    std::string accept;  // the factory that takes these arguments
};

template <class T>
class NamedFactory : public SpecificObjectFactory {
public:
    NamedFactory(std::string name, std::vector<std::string>* asked, bool refuse = false)
        : name_(std::move(name)), asked_(asked), refuse_(refuse) {}
    Object* Create(const ObjectFactoryArgs& args) override {
        asked_->push_back(name_);
        const auto* open = dynamic_cast<const OpenArgs*>(&args);
        if (open == nullptr || (open->accept != name_ && open->accept != "any")) return nullptr;
        return new T();
    }
    bool OnRegister() override { return !refuse_; }

private:
    std::string name_;
    std::vector<std::string>* asked_;
    bool refuse_;
};

TEST(ObjectFactoryTest, GroupsAnswerInRankOrder) {
    RefPointer<ObjectFactory> owner(new ObjectFactory());
    ObjectFactory& factory = *owner;
    std::vector<std::string> asked;
    // Registered as the kit does (Pakr, zip, memory) with the ranks that make
    // the group answer Pakr, memory, zip.
    ASSERT_TRUE(factory.Register(typeid(FakePakrDirectory),
                                 new NamedFactory<FakePakrDirectory>("pakr", &asked), typeid(FakeDirectory),
                                 0));
    ASSERT_TRUE(factory.Register(typeid(FakeZipDirectory), new NamedFactory<FakeZipDirectory>("zip", &asked),
                                 typeid(FakeDirectory), 2));
    ASSERT_TRUE(factory.Register(typeid(FakeMemoryDirectory),
                                 new NamedFactory<FakeMemoryDirectory>("memory", &asked),
                                 typeid(FakeDirectory), 1));
    OpenArgs none;
    EXPECT_EQ(factory.Create(typeid(FakeDirectory), none), nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"pakr", "memory", "zip"}));
    asked.clear();
    OpenArgs zip;
    zip.accept = "zip";
    RefPointer<Object> made(factory.Create(typeid(FakeDirectory), zip));
    EXPECT_NE(dynamic_cast<FakeZipDirectory*>(made.Get()), nullptr);
    OpenArgs any;
    any.accept = "any";
    asked.clear();
    RefPointer<Object> direct(
        factory.Create(typeid(FakeMemoryDirectory), any));  // a concrete type: its own factory
    EXPECT_EQ(asked, (std::vector<std::string>{"memory"}));
    RefPointer<FakePakrDirectory> typed(factory.Create<FakePakrDirectory>(any));
    EXPECT_TRUE(typed);
    EXPECT_EQ(factory.Create(typeid(int), any), nullptr);
}

TEST(ObjectFactoryTest, RegistrationRefusals) {
    RefPointer<ObjectFactory> owner(new ObjectFactory());
    ObjectFactory& factory = *owner;
    std::vector<std::string> asked;
    RefPointer<SpecificObjectFactory> first(new NamedFactory<FakePakrDirectory>("first", &asked));
    ASSERT_TRUE(factory.Register(typeid(FakePakrDirectory), first, typeid(FakeDirectory)));
    EXPECT_EQ(first->RegistrationCount(), 1u);
    EXPECT_FALSE(factory.Register(typeid(FakePakrDirectory),
                                  new NamedFactory<FakePakrDirectory>("second", &asked),
                                  typeid(FakeDirectory)));
    // The abstract type as a concrete one.
    EXPECT_FALSE(factory.Register(typeid(FakeDirectory), new NamedFactory<FakeDirectory>("abstract", &asked),
                                  typeid(Object)));
    EXPECT_FALSE(factory.Register(typeid(FakeZipDirectory),
                                  new NamedFactory<FakeZipDirectory>("no", &asked, true),
                                  typeid(FakeDirectory)));
    OpenArgs any;
    any.accept = "any";
    asked.clear();
    RefPointer<Object> made(factory.Create(typeid(FakeDirectory), any));
    EXPECT_EQ(asked, (std::vector<std::string>{"first"}));
}

// A factory whose creation asks the object factory again on the same thread
// and another one at once: creation runs outside the factory's lock.
class ReentrantFactory : public SpecificObjectFactory {
public:
    Object* Create(const ObjectFactoryArgs& args) override {
        OpenArgs inner;
        inner.accept = "pakr";
        std::thread other([&] {
            RefPointer<Object> made(ObjectFactory::Instance()->Create(typeid(FakePakrDirectory), inner));
        });
        other.join();
        return new FakeMemoryDirectory();
    }
};

TEST(ObjectFactoryTest, ThreadAskingTheFactoryFromInsideACreationDoesNotDeadlock) {
    RefPointer<ObjectFactory> factory = ObjectFactory::Instance();
    ASSERT_TRUE(factory);
    EXPECT_EQ(ObjectFactory::Instance().Get(), factory.Get());
    std::vector<std::string> asked;
    factory->Register(typeid(FakePakrDirectory), new NamedFactory<FakePakrDirectory>("pakr", &asked),
                      typeid(FakeDirectory));
    factory->Register(typeid(FakeMemoryDirectory), new ReentrantFactory(), typeid(FakeDirectory));
    OpenArgs args;
    RefPointer<Object> made(factory->Create(typeid(FakeMemoryDirectory), args));
    EXPECT_TRUE(made);
    ObjectRegistry::Instance()->Clear();
    EXPECT_NE(ObjectFactory::Instance().Get(), factory.Get());  // made anew
    ObjectRegistry::Instance()->Clear();
}

}  // namespace
}  // namespace Orvo

namespace Orvo {
namespace {

// A singleton whose destruction needs the registry from another thread, as a
// directory's release needs the file lock that another thread may hold while
// it asks the registry.
class NeedsRegistryOnRelease : public virtual Object {
public:
    explicit NeedsRegistryOnRelease(ObjectRegistry* registry) : registry_(registry) {}
    ~NeedsRegistryOnRelease() override {
        std::thread other([this] { sizeSeen = registry_->Size(); });
        other.join();
    }
    static inline std::size_t sizeSeen = 99;

private:
    ObjectRegistry* registry_;
};

TEST(ObjectRegistryTest, ThreadReachesTheRegistryWhileClearReleasesASingleton) {
    RefPointer<ObjectRegistry> registry(new ObjectRegistry());
    registry->Insert(kRootDirectoryKey, new NeedsRegistryOnRelease(registry.Get()));
    registry->Insert(kSystemUpdaterKey, new NeedsRegistryOnRelease(registry.Get()));
    registry->Clear();  // would deadlock if the registry's lock were held here
    EXPECT_EQ(NeedsRegistryOnRelease::sizeSeen, 0u);
}

}  // namespace
}  // namespace Orvo
