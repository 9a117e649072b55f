#include "BKR/Source/Foundation/updater.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace Orvo {
namespace {

// An updater that counts its add and remove hooks.
class CountingUpdater : public Updater {
public:
    void OnObserverAdded(UpdateObserver*) override { ++added; }
    void OnObserverRemoved(UpdateObserver*) override { ++removed; }
    int added = 0;
    int removed = 0;
};

class Tick : public UpdateObserver {
public:
    Tick(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    void OnUpdate() override {
        log_->push_back(name_);
        if (action) action(this);
    }
    void OnSubjectAttached(Updater*) override { ++attached; }
    void OnSubjectDetached(Updater*) override { ++detached; }

    std::function<void(Tick*)> action;
    int attached = 0;
    int detached = 0;

private:
    std::string name_;
    std::vector<std::string>* log_;
};

struct Fixture {
    RefPointer<CountingUpdater> updater{new CountingUpdater()};
    std::vector<std::string> log;
    std::vector<RefPointer<Tick>> ticks;

    Tick* Add(const std::string& name) {
        ticks.emplace_back(new Tick(name, &log));
        ticks.back()->SetSubject(updater.Get());
        return ticks.back().Get();
    }
};

TEST(UpdaterTest, SelfRemovalDoesNotSkipTheNext) {
    Fixture f;
    Tick* a = f.Add("a");
    f.Add("b");
    f.Add("c");
    a->action = [](Tick* self) { self->DetachFromSubject(); };
    f.updater->Update();
    EXPECT_EQ(f.log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(a->GetSubject(), nullptr);
    EXPECT_EQ(a->detached, 1);
    f.log.clear();
    f.updater->Update();
    EXPECT_EQ(f.log, (std::vector<std::string>{"b", "c"}));
}

TEST(UpdaterTest, ObserverRemovedBeforeItIsReachedIsNotCalled) {
    Fixture f;
    Tick* a = f.Add("a");
    f.Add("b");
    Tick* c = f.Add("c");
    f.Add("d");
    a->action = [c](Tick*) { c->DetachFromSubject(); };
    f.updater->Update();
    EXPECT_EQ(f.log, (std::vector<std::string>{"a", "b", "d"}));
}

TEST(UpdaterTest, NestedNotificationsKeepTheirOwnIndices) {
    Fixture f;
    Tick* a = f.Add("a");
    Tick* b = f.Add("b");
    f.Add("c");
    int depth = 0;
    b->action = [&](Tick* self) {
        if (depth++ == 0) {
            f.updater->Update();  // nested: a, b, c
            self->DetachFromSubject();
        }
    };
    (void)a;
    f.updater->Update();
    EXPECT_EQ(f.log, (std::vector<std::string>{"a", "b", "a", "b", "c", "c"}));
}

TEST(UpdaterTest, RemovingAStrangerOnlyCallsTheHook) {
    Fixture f;
    f.Add("a");
    RefPointer<Tick> stranger(new Tick("x", &f.log));
    const int removed = f.updater->removed;
    f.updater->RemoveObserver(stranger.Get());
    EXPECT_EQ(f.updater->removed, removed + 1);
    EXPECT_EQ(f.updater->ObserverCount(), 1u);
    EXPECT_EQ(f.updater->added, 1);
}

TEST(UpdaterTest, ReleasingTheNotifierDetachesEveryObserver) {
    Fixture f;
    Tick* a = f.Add("a");
    Tick* b = f.Add("b");
    f.updater = nullptr;
    EXPECT_EQ(a->GetSubject(), nullptr);
    EXPECT_EQ(b->GetSubject(), nullptr);
    EXPECT_EQ(a->detached, 1);
    EXPECT_EQ(b->detached, 1);
}

TEST(UpdaterTest, ReleasedObserverLeavesItsSubject) {
    Fixture f;
    f.Add("a");
    f.ticks.clear();  // its final release detaches it
    EXPECT_EQ(f.updater->ObserverCount(), 0u);
    RefPointer<Tick> moving(new Tick("m", &f.log));
    RefPointer<CountingUpdater> other(new CountingUpdater());
    moving->SetSubject(f.updater.Get());
    moving->SetSubject(f.updater.Get());  // the same: nothing
    EXPECT_EQ(moving->attached, 1);
    moving->SetSubject(other.Get());
    EXPECT_EQ(f.updater->ObserverCount(), 0u);
    EXPECT_EQ(other->ObserverCount(), 1u);
    EXPECT_EQ(moving->detached, 1);
}

TEST(SystemUpdaterTest, ThreadAddedWaitingObserverIsAttachedAndUpdatedOnce) {
    RefPointer<SystemUpdater> updater(new SystemUpdater());
    std::vector<std::string> log;
    RefPointer<Tick> waiting(new Tick("w", &log));
    std::thread other([&] { updater->AddWaitingObserver(waiting.Get()); });
    other.join();
    EXPECT_EQ(updater->WaitingCount(), 1u);
    updater->Update();
    EXPECT_EQ(log, (std::vector<std::string>{"w"}));
    EXPECT_EQ(waiting->GetSubject(), updater.Get());
    updater->Update();
    EXPECT_EQ(log, (std::vector<std::string>{"w", "w"}));
    waiting->DetachFromSubject();
}

TEST(SystemUpdaterTest, RegistryHoldsTheSystemUpdater) {
    RefPointer<SystemUpdater> first = Updater::SystemInstance();
    ASSERT_TRUE(first);
    EXPECT_EQ(Updater::SystemInstance().Get(), first.Get());
}

}  // namespace
}  // namespace Orvo
