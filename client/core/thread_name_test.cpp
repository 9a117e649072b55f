#include "client/core/thread_name.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/win/time.h"

namespace thread_name_test {

std::string CurrentThreadName() {
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

}  // namespace thread_name_test

TEST(SetThreadName, NamesAnotherThreadAndKeepsTheFullName) {
    std::atomic<std::uint32_t> id{0};
    std::atomic<bool> named{false};
    std::string seen;
    std::thread worker([&] {
        id = win::GetCurrentThreadId();
        while (!named) std::this_thread::yield();
        seen = thread_name_test::CurrentThreadName();
    });
    while (id == 0) std::this_thread::yield();
    std::string stored = "old";
    SetThreadName("ResourceLoaderThread", stored, id);
    named = true;
    worker.join();
    EXPECT_EQ(stored, "ResourceLoaderThread");
    EXPECT_EQ(seen, "ResourceLoaderT");  // the system keeps 15 bytes
}

TEST(SetThreadName, EmptyOrNullNameOnlyClearsTheStoredName) {
    std::thread worker([] {
        const std::string before = thread_name_test::CurrentThreadName();
        std::string stored = "old";
        SetThreadName("", stored, win::GetCurrentThreadId());
        EXPECT_TRUE(stored.empty());
        stored = "old";
        SetThreadName(nullptr, stored, win::GetCurrentThreadId());
        EXPECT_TRUE(stored.empty());
        EXPECT_EQ(thread_name_test::CurrentThreadName(), before);
    });
    worker.join();
}

TEST(SetThreadName, LongNameIsCutAtACharacterBoundary) {
    std::thread worker([] {
        std::string stored;
        // 14 ASCII bytes, then a two-byte character that would straddle byte 15.
        SetThreadName("abcdefghijklmn\xC3\xA9xyz", stored, win::GetCurrentThreadId());
        EXPECT_EQ(thread_name_test::CurrentThreadName(), "abcdefghijklmn");
    });
    worker.join();
}
