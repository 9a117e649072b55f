#include "client/core/config/log_callbacks.h"

#include <gtest/gtest.h>

#include <string>

#include "client/core/config/cfg_environment_testutil.h"
#include "client/core/config/zat_cfg_interface.h"
#include "client/core/log/log_testutil.h"
#include "client/core/log/logger.h"
#include "engine/system/message_box.h"
#include "platform/ui/kit_log.h"

namespace {

void CallUIKitLogHandler(int type, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    UIKitLogHandler(type, format, arguments);
    va_end(arguments);
}

TEST(LogCallbacks, UIKitMessagesAndEngineNotificationsReachTheLogger) {
    if (Logger::Get()->IsDisabled()) GTEST_SKIP() << "the process logger was closed by an earlier test";
    auto* sink = new RecordingSink(0, kLogAllChannels);
    Logger::Get()->AddSink(sink);

    const int levels[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 5}, {4, 1}, {-1, 1}};
    for (const auto& [type, level] : levels) {
        CallUIKitLogHandler(type, "movie %s frame %d", "intro.swf", 7);
        ASSERT_FALSE(sink->entries.empty());
        EXPECT_EQ(sink->entries.back().level, level) << type;
        EXPECT_EQ(sink->entries.back().channelMask, kLogChannelGeneral);
        EXPECT_EQ(sink->entries.back().text, u"movie intro.swf frame 7");
    }
    CallUIKitLogHandler(0, "%s", std::string(2000, 'x').c_str());
    EXPECT_EQ(sink->entries.back().text.size(), 1023u);  // cut, not refused

    EXPECT_EQ(EngineNotificationHandler("Texture", "missing"), 0);
    EXPECT_EQ(sink->entries.back().level, 3);
    EXPECT_EQ(sink->entries.back().text, u"RiruDeze notification: Texture:missing");
}

}  // namespace

namespace {

TEST(LogCallbacksInstalled, TheConfigurationInstallsBothCallbacks) {
    ui::SetKitLogCallback(nullptr);
    NiSetMessageBoxFunction(nullptr);
    {
        cfgtest::CfgEnvironment environment;
        ZatCFGInterface config;
        EXPECT_EQ(ui::GetKitLogCallback(), &UIKitLogHandler);
        EXPECT_EQ(NiGetMessageBoxFunction(), &EngineNotificationHandler);
    }
    ui::SetKitLogCallback(nullptr);
    NiSetMessageBoxFunction(nullptr);
}

}  // namespace
