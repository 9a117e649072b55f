#include "client/core/util/global_pointer_set.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Records each notification in a shared log; optionally runs an action
// when notified.
class LoggingObject : public RegisteredObject {
public:
    explicit LoggingObject(std::vector<const LoggingObject*>* log) : m_log(log) {}
    void Notify() override {
        m_log->push_back(this);
        if (m_onNotify) m_onNotify();
    }
    std::function<void()> m_onNotify;

private:
    std::vector<const LoggingObject*>* m_log;
};

TEST(GlobalPointerSet, ObjectsRegisterForTheirLifetime) {
    std::vector<const LoggingObject*> log;
    const LoggingObject* address = nullptr;
    {
        LoggingObject object(&log);
        address = &object;
        EXPECT_TRUE(GlobalPointerSet::Get().Contains(&object));
        LoggingObject copy(object);
        EXPECT_TRUE(GlobalPointerSet::Get().Contains(&copy));

        GlobalPointerSet::Get().NotifyAll();
        EXPECT_EQ(std::count(log.begin(), log.end(), &object), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), &copy), 1);
    }
    EXPECT_FALSE(GlobalPointerSet::Get().Contains(address));
    EXPECT_EQ(&GlobalPointerSet::Get(), &GlobalPointerSet::Get());
}

TEST(GlobalPointerSet, AddTwiceNullAndEmptySetChangeNothing) {
    std::vector<const LoggingObject*> log;
    GlobalPointerSet set;
    set.NotifyAll();  // empty: nothing happens
    set.Add(nullptr);
    set.Remove(nullptr);
    set.NotifyAll();

    LoggingObject object(&log);
    set.Add(&object);
    set.Add(&object);
    set.NotifyAll();
    EXPECT_EQ(log.size(), 1u);

    set.Remove(&object);
    EXPECT_FALSE(set.Contains(&object));
    set.NotifyAll();
    EXPECT_EQ(log.size(), 1u);
}

TEST(GlobalPointerSet, NotifiesInAddressOrder) {
    std::vector<const LoggingObject*> log;
    std::vector<std::unique_ptr<LoggingObject>> objects;
    for (int i = 0; i < 5; ++i) objects.push_back(std::make_unique<LoggingObject>(&log));
    GlobalPointerSet set;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) set.Add(it->get());

    set.NotifyAll();
    ASSERT_EQ(log.size(), objects.size());
    for (size_t i = 1; i < log.size(); ++i) EXPECT_LT(log[i - 1], log[i]);
}

// A notified object may destroy other registered objects (or itself): the
// walk skips what is gone instead of following a stale iterator.
TEST(GlobalPointerSet, NotifyMayRemoveObjects) {
    std::vector<const LoggingObject*> log;
    LoggingObject objects[4] = {LoggingObject(&log), LoggingObject(&log), LoggingObject(&log),
                                LoggingObject(&log)};
    GlobalPointerSet set;
    for (LoggingObject& object : objects) set.Add(&object);

    objects[0].m_onNotify = [&] {
        set.Remove(&objects[0]);
        set.Remove(&objects[1]);
    };
    objects[2].m_onNotify = [&] { set.Remove(&objects[3]); };

    set.NotifyAll();
    const std::vector<const LoggingObject*> expected = {&objects[0], &objects[2]};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(set.Contains(&objects[0]));
    EXPECT_TRUE(set.Contains(&objects[2]));
}

}  // namespace
