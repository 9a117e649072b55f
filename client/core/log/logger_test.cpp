#include "client/core/log/logger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "client/core/log/debug_log_sink.h"
#include "client/core/log/log_testutil.h"
#include "client/core/log/stack_trace_log_sink.h"
#include "client/core/util/text_convert.h"

namespace logger_test {

// What one logging call sends to the debugger output and to the standard output.
struct DefaultOutput {
    std::string debugger;
    std::string standard;
};

template <typename Call>
DefaultOutput CaptureDefaultOutput(Call call) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    call();
    DefaultOutput out;
    out.standard = testing::internal::GetCapturedStdout();
    out.debugger = testing::internal::GetCapturedStderr();
    return out;
}

// A sink that blocks inside Write until released, so a test can hold the
// logger's lock on another thread.
class BlockingSink : public LogSink {
public:
    BlockingSink() : LogSink(0, kLogAllChannels) {}
    bool Write(const char16_t*, std::int32_t, std::uint32_t) override {
        ++writes;
        entered.set_value();
        release.get_future().wait();
        return true;
    }
    std::promise<void> entered;
    std::promise<void> release;
    std::atomic<int> writes{0};
};

}  // namespace logger_test

TEST(Logger, EmptyFormatWritesNothingEvenWithSinks) {
    Logger logger;
    auto* sink = new RecordingSink(0, kLogAllChannels);
    logger.AddSink(sink);
    EXPECT_FALSE(logger.Log(3, u""));
    EXPECT_FALSE(logger.LogChannel(3, 4, u""));
    EXPECT_FALSE(logger.Log(3, nullptr));
    EXPECT_TRUE(sink->entries.empty());
}

TEST(Logger, WithoutSinksWritesLevelChannelAndTextToBothOutputs) {
    Logger logger;
    bool result = false;
    auto out = logger_test::CaptureDefaultOutput([&] { result = logger.Log(3, u"hello"); });
    EXPECT_TRUE(result);
    EXPECT_EQ(out.debugger, "3 :hello\n");
    EXPECT_EQ(out.standard, "3 :hello\n");

    out = logger_test::CaptureDefaultOutput([&] { result = logger.LogChannel(3, 4, u"hello"); });
    EXPECT_TRUE(result);
    EXPECT_EQ(out.debugger, "3 RESOURCE:hello\n");

    out = logger_test::CaptureDefaultOutput(
        [&] { logger.LogChannel(-2, 6, u"%d %S %s", 7, "narrow", u"wide"); });
    EXPECT_EQ(out.debugger, "-2 UNKNOWN:7 narrow wide\n");
}

TEST(Logger, ChannelNamesByExactMask) {
    const Logger logger;
    const struct {
        std::uint32_t mask;
        const char16_t* name;
    } cases[] = {
        {1, u""},          {2, u"GUI"},       {4, u"RESOURCE"},          {8, u"GRAPHICS"}, {16, u"AUDIO"},
        {32, u"PHYSICS"},  {64, u"HAVOK"},    {128, u"SMOKETEST"},       {0, u"UNKNOWN"},  {6, u"UNKNOWN"},
        {255, u"UNKNOWN"}, {256, u"UNKNOWN"}, {0xFFFFFFFFu, u"UNKNOWN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::u16string(logger.ChannelName(c.mask)), c.name) << c.mask;
    }
}

TEST(Logger, SinksGetMessagesByLevelAndChannel) {
    const struct {
        std::int32_t level;
        std::uint32_t mask;
        bool toFile;  // minimum level 2, all channels
        bool toGui;   // minimum level 0, channel 2
        bool toRes;   // minimum level -5, channel 4
    } cases[] = {
        {1, 1, false, false, false},  // below the file sink, wrong channel for the others
        {2, 1, true, false, false},  {3, 2, true, true, false},    {2, 6, true, true, true},
        {-5, 4, false, false, true}, {-6, 4, false, false, false}, {5, 0, false, false, false},
        {5, 8, true, false, false},
    };
    for (const auto& c : cases) {
        Logger logger;
        auto* file = new RecordingSink(2, kLogAllChannels);
        auto* gui = new RecordingSink(0, kLogChannelGui);
        auto* res = new RecordingSink(-5, kLogChannelResource);
        logger.AddSink(file);
        logger.AddSink(gui);
        logger.AddSink(res);
        EXPECT_TRUE(logger.LogChannel(c.level, c.mask, u"m"));
        EXPECT_EQ(file->entries.size(), c.toFile ? 1u : 0u) << c.level << "/" << c.mask;
        EXPECT_EQ(gui->entries.size(), c.toGui ? 1u : 0u) << c.level << "/" << c.mask;
        EXPECT_EQ(res->entries.size(), c.toRes ? 1u : 0u) << c.level << "/" << c.mask;
    }
}

TEST(Logger, AFailingSinkMakesTheResultFalseAndTheOthersStillWrite) {
    Logger logger;
    auto* first = new RecordingSink(0, kLogAllChannels, false);
    auto* second = new RecordingSink(0, kLogAllChannels, true);
    logger.AddSink(first);
    logger.AddSink(second);
    EXPECT_FALSE(logger.Log(3, u"x %d", 5));
    ASSERT_EQ(second->entries.size(), 1u);
    EXPECT_EQ(second->entries[0].text, u"x 5");
    EXPECT_EQ(second->entries[0].level, 3);
    EXPECT_EQ(second->entries[0].channelMask, 1u);
    EXPECT_EQ(first->entries.size(), 1u);
}

TEST(Logger, OverlongMessageIsCutTo8191Characters) {
    Logger logger;
    auto* sink = new RecordingSink(0, kLogAllChannels);
    logger.AddSink(sink);
    const std::u16string text(10000, u'a');
    EXPECT_TRUE(logger.Log(3, u"%s", text.c_str()));
    ASSERT_EQ(sink->entries.size(), 1u);
    EXPECT_EQ(sink->entries[0].text, std::u16string(8191, u'a'));
}

TEST(Logger, WriteNarrowWidensEachByte) {
    Logger logger;
    auto* sink = new RecordingSink(0, kLogAllChannels);
    logger.AddSink(sink);
    EXPECT_TRUE(logger.WriteNarrow("caf\xE9", 4, 2));
    ASSERT_EQ(sink->entries.size(), 1u);
    EXPECT_EQ(sink->entries[0].text, u"caf\u00E9");
    EXPECT_EQ(sink->entries[0].channelMask, 2u);
    EXPECT_TRUE(logger.Write(std::u16string(u"plain"), 4, 1));
    EXPECT_EQ(sink->entries[1].text, u"plain");
}

TEST(Logger, DeleteSinksDestroysThemAndDisablesForGood) {
    Logger logger;
    int destroyed = 0;
    logger.AddSink(new RecordingSink(0, kLogAllChannels, true, &destroyed));
    logger.AddSink(new RecordingSink(0, kLogAllChannels, true, &destroyed));
    logger.DeleteSinks();
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(logger.IsDisabled());
    // Nothing reaches the default output either.
    const auto out = logger_test::CaptureDefaultOutput([&] {
        EXPECT_FALSE(logger.Log(3, u"late"));
        EXPECT_FALSE(logger.Write(u"late", 3, 1));
    });
    EXPECT_EQ(out.debugger, "");
    EXPECT_EQ(out.standard, "");
}

TEST(Logger, DestructionDeletesTheSinks) {
    int destroyed = 0;
    {
        Logger logger;
        logger.AddSink(new RecordingSink(0, kLogAllChannels, true, &destroyed));
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(Logger, DisableNeverWaitsForTheLockAndStopsEveryCall) {
    Logger logger;
    auto* sink = new logger_test::BlockingSink;
    logger.AddSink(sink);
    auto enteredFuture = sink->entered.get_future();
    std::thread holder([&] { logger.Log(3, u"held"); });
    enteredFuture.wait();  // the holder is inside the sink, under the lock

    logger.Disable();
    EXPECT_FALSE(logger.Log(3, u"after"));
    EXPECT_FALSE(logger.LogChannel(3, 2, u"after"));
    EXPECT_FALSE(logger.WriteNarrow("after", 3, 1));
    sink->release.set_value();
    holder.join();
    EXPECT_EQ(sink->writes.load(), 1);
}

TEST(Logger, ParseIgnoreListRemovesNamedChannels) {
    const struct {
        const char16_t* list;
        std::uint32_t mask;
    } cases[] = {
        {u"", 255},
        {u"gui|Render", 245},
        {u"res|resource|resmgr", 251},
        {u"smoketest", 255},
        {u" gui", 255},  // no trimming
        {u"gui|gui", 253},
        {u"NONE", 254},
        {u"||audio||", 239},
        {u"physics|havok|graphics", 151},
        {u"none|gui|res|render|audio|physics|havok", 128},
        {u"guI|unknown", 253},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Logger::ParseIgnoreList(c.list), c.mask) << WideToUtf8(c.list);
    }
}

TEST(DebugLogSink, WritesTheDefaultLineAndAnswersTrue) {
    Logger logger;
    logger.AddSink(new DebugLogSink(0, kLogAllChannels));
    bool result = false;
    const auto out = logger_test::CaptureDefaultOutput([&] { result = logger.Log(3, u"hello"); });
    EXPECT_TRUE(result);
    EXPECT_EQ(out.debugger, "3 :hello\n");
    EXPECT_EQ(out.standard, "3 :hello\n");
}

TEST(DebugLogSink, OverlongLineStillEndsInALineFeed) {
    const std::u16string text(9000, u'b');
    const auto out =
        logger_test::CaptureDefaultOutput([&] { Logger::Get()->WriteDefault(text.c_str(), 3, 1); });
    ASSERT_EQ(out.debugger.size(), 8191u);
    EXPECT_EQ(out.debugger.substr(0, 3), "3 :");
    EXPECT_EQ(out.debugger.back(), '\n');
    EXPECT_EQ(out.debugger[8189], 'b');
}

TEST(StackTraceLogSink, AcceptsButWritesNothing) {
    Logger logger;
    auto* trace = new StackTraceLogSink(5, kLogAllChannels, true);
    auto* after = new RecordingSink(0, kLogAllChannels);
    logger.AddSink(trace);
    logger.AddSink(after);
    EXPECT_TRUE(trace->LogStackTrace());
    EXPECT_NE(trace->CreatorThreadId(), 0u);
    EXPECT_TRUE(logger.Log(4, u"below the trace sink"));
    EXPECT_FALSE(logger.Log(5, u"reaches the trace sink"));
    EXPECT_EQ(after->entries.size(), 2u);
}
