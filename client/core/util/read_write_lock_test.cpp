#include "client/core/util/read_write_lock.h"

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// How long a test waits for a thread that should get in; only a broken lock
// ever waits that long.
constexpr auto kLockTestPatience = 5s;
// A short pause that lets a thread reach its blocking call, so that the
// check after it has something to catch. The checks hold without it.
void LetOtherThreadBlock() { std::this_thread::sleep_for(10ms); }

TEST(ReadWriteLock, GuardsWithNullLockDoNothing) {
    ReadLockGuard reader(nullptr);
    WriteLockGuard writer(nullptr);
    SUCCEED();
}

TEST(ReadWriteLock, ReadersShareTheLockAcrossThreads) {
    ReadWriteLock lock;
    lock.BeginRead();
    std::promise<void> secondIn;
    std::thread second([&] {
        ReadLockGuard guard(&lock);
        secondIn.set_value();
    });
    const bool admitted = secondIn.get_future().wait_for(kLockTestPatience) == std::future_status::ready;
    lock.EndRead();
    second.join();
    EXPECT_TRUE(admitted);
}

TEST(ReadWriteLock, WriterWaitsUntilTheLastOfTwoReadersLeaves) {
    ReadWriteLock lock;
    std::atomic<bool> writerIn{false};
    std::atomic<bool> writerInBeforeSecondLeft{false};

    lock.BeginRead();  // first reader: this thread
    std::promise<void> secondIn;
    std::promise<void> secondMayLeave;
    std::thread second([&, mayLeave = secondMayLeave.get_future()]() mutable {
        lock.BeginRead();
        secondIn.set_value();
        mayLeave.wait();
        writerInBeforeSecondLeft = writerIn.load();
        // The last reader gives back the writer lock the first reader took on
        // another thread.
        lock.EndRead();
    });
    secondIn.get_future().wait();

    std::promise<void> writerTrying;
    std::promise<void> writerDone;
    std::thread writer([&] {
        writerTrying.set_value();
        WriteLockGuard guard(&lock);
        writerIn = true;
        writerDone.set_value();
    });
    writerTrying.get_future().wait();
    LetOtherThreadBlock();

    lock.EndRead();  // the first reader leaves first
    LetOtherThreadBlock();
    EXPECT_FALSE(writerIn.load());

    secondMayLeave.set_value();
    const bool writerAdmitted =
        writerDone.get_future().wait_for(kLockTestPatience) == std::future_status::ready;
    second.join();
    writer.join();
    EXPECT_FALSE(writerInBeforeSecondLeft.load());
    EXPECT_TRUE(writerAdmitted);
}

TEST(ReadWriteLock, ReaderWaitsForTheWriter) {
    ReadWriteLock lock;
    std::atomic<bool> readerIn{false};
    lock.BeginWrite();
    std::promise<void> readerDone;
    std::thread reader([&] {
        ReadLockGuard guard(&lock);
        readerIn = true;
        readerDone.set_value();
    });
    LetOtherThreadBlock();
    EXPECT_FALSE(readerIn.load());
    lock.EndWrite();
    EXPECT_EQ(readerDone.get_future().wait_for(kLockTestPatience), std::future_status::ready);
    reader.join();
    EXPECT_TRUE(readerIn.load());
}

TEST(ReadWriteLock, UnmatchedEndReadDoesNotLetTheNextReaderPastAWriter) {
    ReadWriteLock lock;
    lock.EndRead();
    lock.BeginWrite();
    std::atomic<bool> readerIn{false};
    std::thread reader([&] {
        ReadLockGuard guard(&lock);
        readerIn = true;
    });
    LetOtherThreadBlock();
    EXPECT_FALSE(readerIn.load());
    lock.EndWrite();
    reader.join();
    EXPECT_TRUE(readerIn.load());
}

// Writers change two plain counters together; readers must never see them
// differ. Without the lock this is also a data race for ThreadSanitizer.
TEST(ReadWriteLock, ReadersNeverSeeAHalfDoneWrite) {
    ReadWriteLock lock;
    int first = 0;
    int second = 0;
    std::atomic<int> tornReads{0};
    constexpr int kThreads = 4;
    constexpr int kRounds = 500;

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                if ((round + t) % 3 == 0) {
                    WriteLockGuard guard(&lock);
                    ++first;
                    std::this_thread::yield();
                    ++second;
                } else {
                    ReadLockGuard guard(&lock);
                    if (first != second) ++tornReads;
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(tornReads.load(), 0);
    EXPECT_EQ(first, second);
}

}  // namespace
