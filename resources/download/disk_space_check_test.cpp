// The free-space check before a download is written: the 5 MiB margin, the
// 64-bit sum, the log line, the stop flag and the out-of-disk notices.
#include "resources/download/disk_space_check.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "client/core/interface/interface_manager.h"
#include "client/core/interface/interface_message.h"
#include "client/core/log/log_capture_testutil.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/util/system_queries.h"
#include "resources/front/timed_task.h"

namespace disk_space_check_test {

constexpr std::uint64_t kMiB5 = 5ull * 1024 * 1024;

struct DiskSpaceCheckRun {
    bool passed = false;
    bool stopped = false;
    std::vector<std::pair<std::uint32_t, std::unique_ptr<InterfaceMessage>>> queued;
    std::vector<LoggerCapture::Line> lines;
};

DiskSpaceCheckRun RunDiskSpaceCheck(std::uint32_t size, std::uint64_t freeBytes,
                                    OutOfDiskSpaceLine line = OutOfDiskSpaceLine::SaveFile,
                                    const std::string& name = "res/x.nif") {
    DiskSpaceCheckRun run;
    std::atomic<bool> stop{false};
    LoggerCapture log;
    const auto queue = [&run](std::uint32_t index, InterfaceMessage* record) {
        run.queued.emplace_back(index, record);
    };
    run.passed = CheckDiskSpaceForDownload(name, size, line, stop, queue, [freeBytes] { return freeBytes; });
    run.stopped = stop.load();
    run.lines = log.Lines();
    // The game-object interface would own the scheduled task.
    for (auto& [index, record] : run.queued) {
        if (record->m_id != ScheduleTimedTaskRequest::kId) continue;
        auto* schedule = static_cast<ScheduleTimedTaskRequest*>(record.get());
        delete schedule->m_task;
        schedule->m_task = nullptr;
    }
    return run;
}

TEST(DiskSpaceCheckTest, NeedsMoreThanFiveMebibytesBeyondTheSize) {
    struct Case {
        std::uint32_t size;
        std::uint64_t freeBytes;
        bool passes;
    };
    const Case cases[] = {
        {1000, 1000 + kMiB5, false},     // exactly 5 MiB beyond: too little
        {1000, 1000 + kMiB5 + 1, true},  // one byte more
        {0, kMiB5, false},
        {0, kMiB5 + 1, true},
        {1000, 0, false},  // a failed query answers 0
        // Near 4 GiB the sum does not fit 32 bits: a wrapped sum would pass these.
        {0xFFFFFFFFu, 6 * 1024 * 1024, false},
        {0xFFFFFFFFu, 0xFFFFFFFFull + kMiB5, false},
        {0xFFFFFFFFu, 0xFFFFFFFFull + kMiB5 + 1, true},
        {0xFFC00000u, 0x100000000ull, false},
    };
    for (const Case& c : cases) {
        const DiskSpaceCheckRun run = RunDiskSpaceCheck(c.size, c.freeBytes);
        EXPECT_EQ(run.passed, c.passes) << c.size << " " << c.freeBytes;
        EXPECT_EQ(run.stopped, !c.passes) << c.size << " " << c.freeBytes;
        EXPECT_EQ(run.queued.empty(), c.passes) << c.size << " " << c.freeBytes;
        EXPECT_EQ(run.lines.empty(), c.passes) << c.size << " " << c.freeBytes;
    }
}

TEST(DiskSpaceCheckTest, LogsTheLineOfTheCallerAtLevelFive) {
    const DiskSpaceCheckRun save =
        RunDiskSpaceCheck(4294967295u, 10, OutOfDiskSpaceLine::SaveFile, "a\\b.sd0");
    ASSERT_EQ(save.lines.size(), 1u);
    EXPECT_EQ(save.lines[0].level, 5);
    EXPECT_EQ(save.lines[0].text, "Out of disk space, can not save file 'a\\b.sd0' of size 4294967295");

    const DiskSpaceCheckRun add = RunDiskSpaceCheck(77, 10, OutOfDiskSpaceLine::AddFile, "ugc/1.lxfml");
    ASSERT_EQ(add.lines.size(), 1u);
    EXPECT_EQ(add.lines[0].level, 5);
    EXPECT_EQ(add.lines[0].text, "Out of disk space, can not add file 'ugc/1.lxfml' of size 77");
}

TEST(DiskSpaceCheckTest, QueuesTheOutOfDiskNoticesOnce) {
    const DiskSpaceCheckRun run = RunDiskSpaceCheck(1, 0);
    const std::pair<std::uint32_t, std::uint32_t> expected[] = {
        {ZAT_MAIN_INTERFACE_RENDER, 10074}, {ZAT_MAIN_INTERFACE_RENDER, 10074},
        {ZAT_MAIN_INTERFACE_CAMERA, 3000},  {ZAT_MAIN_INTERFACE_CAMERA, 3083},
        {ZAT_MAIN_INTERFACE_NETWORK, 8006}, {ZAT_MAIN_INTERFACE_GAMEOBJ, 5022},
    };
    ASSERT_EQ(run.queued.size(), std::size(expected));
    for (std::size_t i = 0; i < run.queued.size(); ++i) {
        EXPECT_EQ(run.queued[i].first, expected[i].first) << i;
        EXPECT_EQ(run.queued[i].second->m_id, expected[i].second) << i;
    }
}

TEST(DiskSpaceCheckTest, WithoutAQueueOrAQueryItStillStops) {
    std::atomic<bool> stop{false};
    LoggerCapture log;
    EXPECT_FALSE(CheckDiskSpaceForDownload("f", 1, OutOfDiskSpaceLine::SaveFile, stop,
                                           MainThreadQueueFunction(), FreeDiskSpaceQuery()));
    EXPECT_TRUE(stop.load());
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(DiskSpaceCheckTest, WithoutAQueryItAsksTheWorkingFoldersDisk) {
    std::atomic<bool> stop{false};
    std::vector<std::unique_ptr<InterfaceMessage>> queued;
    const auto queue = [&queued](std::uint32_t, InterfaceMessage* record) { queued.emplace_back(record); };
    const bool room = FreeDiskBytes() > kMiB5;
    EXPECT_EQ(CheckDiskSpaceForDownload("f", 0, OutOfDiskSpaceLine::SaveFile, stop, queue), room);
    for (auto& record : queued) {
        if (record->m_id == ScheduleTimedTaskRequest::kId)
            delete static_cast<ScheduleTimedTaskRequest*>(record.get())->m_task;
    }
}

}  // namespace disk_space_check_test
