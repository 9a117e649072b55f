#include <gtest/gtest.h>

#include "client/core/log/logger.h"
#include "client/core/net/fake_smtp_testutil.h"

namespace {

TEST(LoggerMail, LevelSixAlsoSendsTheNotificationMail) {
    Logger logger;
    FakeSmtpServer server({});
    EXPECT_TRUE(logger.LogMail(6, "127.0.0.1", u"content network %s unreachable", u"cdn"));
    server.Wait();
    ASSERT_FALSE(server.commands.empty());
    EXPECT_NE(server.data.find("User comment: content network cdn unreachable"), std::string::npos);
}

TEST(LoggerMail, OtherLevelsOnlyLogAndADisabledLoggerDoesNothing) {
    Logger logger;
    SetMailPortOverride(1);  // nothing listens there: a mail attempt would fail, not hang
    EXPECT_TRUE(logger.LogMail(3, "127.0.0.1", u"plain %d", 3));
    EXPECT_FALSE(logger.LogMail(3, "127.0.0.1", u""));
    logger.Disable();
    EXPECT_FALSE(logger.LogMail(6, "127.0.0.1", u"x"));
    EXPECT_FALSE(logger.LogMailText(u"x", 6, "127.0.0.1"));
    SetMailPortOverride(0);
}

}  // namespace
