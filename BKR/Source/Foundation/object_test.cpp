#include "BKR/Source/Foundation/object.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Orvo {
namespace {

// Counts its final-release hooks and destructions in caller-owned counters.
class Probe : public virtual Object {
public:
    Probe(int* hooks, int* deaths) : hooks_(hooks), deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }
    void OnFinalRelease() override {
        ++*hooks_;
        Object::OnFinalRelease();
    }

private:
    int* hooks_;
    int* deaths_;
};

// Holds the only other reference to another object.
class Holder : public virtual Object {
public:
    RefPointer<Object> held;
};

TEST(ObjectTest, FirstAddRefCountsOneAndLastReleaseRunsHookOnce) {
    int hooks = 0, deaths = 0;
    auto* probe = new Probe(&hooks, &deaths);
    EXPECT_EQ(probe->RefCount(), 0);
    EXPECT_EQ(probe->AddRef(), 1);
    EXPECT_EQ(probe->AddRef(), 2);
    EXPECT_EQ(probe->Release(), 1);
    EXPECT_EQ(hooks, 0);
    probe->Release();
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(deaths, 1);
}

TEST(ObjectTest, ReleaseAtCountZeroDestroys) {
    int hooks = 0, deaths = 0;
    (new Probe(&hooks, &deaths))->Release();
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(deaths, 1);
}

TEST(ObjectTest, CopyStartsAtCountZero) {
    int hooks = 0, deaths = 0;
    Probe original(&hooks, &deaths);
    original.AddRef();
    original.AddRef();
    Probe copy(original);
    EXPECT_EQ(copy.RefCount(), 0);
}

TEST(RefPointerTest, AssigningTheHeldObjectKeepsTheCount) {
    int hooks = 0, deaths = 0;
    RefPointer<Probe> p(new Probe(&hooks, &deaths));
    EXPECT_EQ(p->RefCount(), 1);
    p = p.Get();
    EXPECT_EQ(p->RefCount(), 1);
    RefPointer<Probe>& alias = p;
    p = alias;
    EXPECT_EQ(p->RefCount(), 1);
    EXPECT_EQ(deaths, 0);
}

TEST(RefPointerTest, NewObjectIsCountedBeforeTheOldOneGoes) {
    int hooks = 0, deaths = 0;
    auto* inner = new Probe(&hooks, &deaths);
    auto* outer = new Holder();
    outer->held = inner;  // inner's only owner is outer
    RefPointer<Object> p(outer);
    p = inner;  // releases outer, which releases its hold on inner
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(inner->RefCount(), 1);
    p = nullptr;
    EXPECT_EQ(deaths, 1);
}

TEST(RefPointerTest, ThreadsCopyingOnePointerLeaveItsCountBalanced) {
    int hooks = 0, deaths = 0;
    RefPointer<Probe> shared(new Probe(&hooks, &deaths));
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&shared] {
            for (int i = 0; i < 20000; ++i) {
                RefPointer<Probe> copy(shared);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(shared->RefCount(), 1);
    shared = nullptr;
    EXPECT_EQ(deaths, 1);
}

TEST(CountedLockTest, GuardKeepsALockAliveThatEveryOwnerReleased) {
    CountedLock* lock = CountedLock::Create();
    lock->AddRef();
    {
        CountedLock::Guard guard(lock);
        EXPECT_EQ(lock->RefCount(), 2);
        lock->Release();  // the owner goes while the guard holds it
        EXPECT_EQ(lock->RefCount(), 1);
        CountedLock::Guard nested(lock);  // recursive
        EXPECT_EQ(lock->RefCount(), 2);
    }
    // The guard's end destroyed the lock; the sanitizer builds see a leak or a
    // double free if it did not.
}

TEST(CountedLockTest, AssignLockCountsTheNewLockFirst) {
    CountedLock* a = CountedLock::Create();
    a->AddRef();
    CountedLock* held = nullptr;
    AssignLock(held, a);
    EXPECT_EQ(a->RefCount(), 2);
    AssignLock(held, a);
    EXPECT_EQ(a->RefCount(), 2);
    a->Release();
    CountedLock* b = CountedLock::Create();
    AssignLock(held, b);  // releases a's last count
    EXPECT_EQ(held, b);
    EXPECT_EQ(b->RefCount(), 1);
    held->Release();
}

TEST(CountedLockTest, GuardsOnManyThreadsSerialiseAndReleaseTheLock) {
    CountedLock* lock = CountedLock::Create();
    lock->AddRef();
    int total = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([lock, &total] {
            for (int i = 0; i < 1000; ++i) {
                CountedLock::Guard guard(lock);
                ++total;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(total, 4000);
    EXPECT_EQ(lock->RefCount(), 1);
    lock->Release();
}

TEST(ExceptionTest, RangeExceptionIsOneStaticInstance) {
    RangeException* first = nullptr;
    RangeException* second = nullptr;
    try {
        ThrowRangeException();
    } catch (RangeException* e) {
        first = e;
    }
    try {
        ThrowRangeException();
    } catch (Exception* e) {
        second = dynamic_cast<RangeException*>(e);
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
}

TEST(ExceptionTest, CheckedCastGivesNullForAnotherClass) {
    Holder holder;
    Object* object = &holder;
    EXPECT_EQ(CheckedCast<Holder>(object), &holder);
    EXPECT_EQ(CheckedCast<Probe>(object), nullptr);
    EXPECT_EQ(CheckedCast<Holder>(static_cast<Object*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace Orvo
