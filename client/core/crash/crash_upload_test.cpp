#include "client/core/crash/crash_upload.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "client/core/crash/crash_handler.h"
#include "client/core/crash/crash_state.h"
#include "client/core/crash/crash_testutil.h"
#include "client/core/log/log_capture_testutil.h"
#include "client/core/net/fake_server_testutil.h"
#include "client/core/util/base64.h"
#include "client/core/util/text_convert.h"

namespace {

const std::string kBoundary = "KkK170891tpbkKk__FV_KKKkkkjjwq";

TEST(CrashUpload, SetCrashLogUrlTable) {
    SetCrashReportDefaultHost(u"crashreport.invalid");
    const struct {
        const char16_t* url;
        bool ok;
        const char16_t* host;
        const char16_t* path;
        std::uint16_t port;
        bool secure;
    } cases[] = {
        {u"lolz", true, u"lolz", u"/cls.aspx", 80, false},
        {u"http://crash.example.com/submit/x.aspx", true, u"crash.example.com", u"/submit/x.aspx", 80, false},
        {u"https://h/p", true, u"h", u"/p", 443, true},
        {u"HTTPS://h:8443/p?x=1", true, u"h", u"/p?x=1", 8443, true},
        {u"//hostonly", true, u"hostonly", u"/cls.aspx", 80, false},
        {u"http://h:99", true, u"h", u"/cls.aspx", 99, false},
        {u"h/", true, u"h", u"/", 80, false},
        {u"", true, u"crashreport.invalid", u"/cls.aspx", 80, false},
        {u"ftp://h/p", false, u"crashreport.invalid", u"/cls.aspx", 80, false},
        {u"http://user@h/p", false, u"crashreport.invalid", u"/cls.aspx", 80, false},
        {u"http://h:0/p", false, u"crashreport.invalid", u"/cls.aspx", 80, false},
        {u"http://h:70000/p", false, u"crashreport.invalid", u"/cls.aspx", 80, false},
        {u"http://h:8x/p", false, u"crashreport.invalid", u"/cls.aspx", 80, false},
        {u"http:///p", false, u"crashreport.invalid", u"/cls.aspx", 80, false},
        {u"http://h/p q", false, u"crashreport.invalid", u"/cls.aspx", 80, false},
        {u"http://h/p\r\nX: y", false, u"crashreport.invalid", u"/cls.aspx", 80, false},
        {u"http://h\u00e9/p", false, u"crashreport.invalid", u"/cls.aspx", 80, false},
    };
    for (const auto& c : cases) {
        CrashServerAddress address;
        EXPECT_EQ(ParseCrashLogUrl(c.url, address), c.ok) << WideToUtf8(c.url);
        EXPECT_EQ(address.host, c.host) << WideToUtf8(c.url);
        EXPECT_EQ(address.path, c.path) << WideToUtf8(c.url);
        EXPECT_EQ(address.port, c.port) << WideToUtf8(c.url);
        EXPECT_EQ(address.secure, c.secure) << WideToUtf8(c.url);
    }
    SetCrashLogUrl(u"https://reports.example.org/cls.aspx");
    EXPECT_EQ(g_crashReportHost, u"reports.example.org");
    EXPECT_EQ(g_crashReportPort, 443);
    EXPECT_TRUE(g_crashReportSecure);
}

TEST(CrashUpload, ContainerLayout) {
    const std::string empty = BuildCrashContainer(u"ab", std::nullopt, std::nullopt);
    EXPECT_EQ(empty, std::string("ZUCF\x01\x01\x02\x00\x00\x00"
                                 "ab",
                                 12) +
                         kBoundary + std::string(1, '\0') + kBoundary + std::string(1, '\0'));

    const std::string long_text = BuildCrashContainer(std::u16string(1000, u'x'), std::nullopt, std::nullopt);
    EXPECT_EQ(long_text.substr(6, 4), std::string("\xE8\x03\x00\x00", 4));

    const std::string full = BuildCrashContainer(u"\u00e9\u20ac", CrashContainerPart{"d.mdmp", "DUMP"},
                                                 CrashContainerPart{"r.log", "L1\n"});
    std::string expected = std::string("ZUCF\x01\x01\x02\x00\x00\x00\xE9\xAC", 12) + kBoundary;
    expected += std::string("\x01\x06") + "d.mdmp" + std::string("\x04\x00\x00\x00", 4) + "DUMP" + kBoundary;
    expected += std::string("\x01\x05") + "r.log" + std::string("\x03\x00\x00\x00", 4) + "L1\n";
    EXPECT_EQ(full, expected);

    // Names are cut to what the length byte can hold.
    const std::string longName =
        BuildCrashContainer(u"", CrashContainerPart{std::string(300, 'n'), ""}, std::nullopt);
    EXPECT_EQ(static_cast<unsigned char>(longName[10 + kBoundary.size() + 1]), 255);
}

TEST(CrashUpload, ReadLogTailKeepsTheLastLines) {
    CrashTempFolder folder;
    const auto writeLines = [&](const std::string& name, int count, bool finalLineFeed) {
        std::ofstream out(folder.File(name), std::ios::binary);
        for (int i = 1; i <= count; ++i) out << "line " << i << ((i < count || finalLineFeed) ? "\n" : "");
    };
    writeLines("30.log", 30, true);
    writeLines("300.log", 300, true);
    writeLines("open.log", 150, false);
    std::string tail;
    ASSERT_TRUE(ReadLogTail(folder.File("30.log"), 100, tail));
    EXPECT_EQ(tail, ReadCrashTestFile(folder.File("30.log")));
    ASSERT_TRUE(ReadLogTail(folder.File("300.log"), 100, tail));
    EXPECT_EQ(tail.rfind("line 201\n", 0), 0u);
    EXPECT_EQ(std::count(tail.begin(), tail.end(), '\n'), 100);
    ASSERT_TRUE(ReadLogTail(folder.File("open.log"), 100, tail));
    EXPECT_EQ(tail.rfind("line 50\n", 0), 0u);
    EXPECT_FALSE(ReadLogTail(folder.File("missing.log"), 100, tail));
}

// A crash-report server that answers with `status` and keeps every container it gets.
struct FakeCrashServer {
    explicit FakeCrashServer(int status)
        : server([status](const std::string&) {
              return FakeHttpServer::Reply{
                  "HTTP/1.0 " + std::to_string(status) + " X\r\nContent-Length: 0\r\n\r\n", false};
          }) {
        SetCrashLogUrl(u"http://127.0.0.1:" + Utf8ToWide(std::to_string(server.Port()).c_str()) +
                       u"/cls.aspx");
    }
    std::string Container(std::size_t index) const {
        const std::string request = server.Requests().at(index);
        const std::size_t body = request.find("\r\n\r\ncrashlog=");
        if (body == std::string::npos) return {};
        const std::u16string encoded = WidenAsciiString(request.substr(body + 13));
        return Base64Decode(encoded.data(), static_cast<std::uint32_t>(encoded.size()));
    }
    FakeHttpServer server;
};

TEST(CrashUpload, UploadSendsTheContainerAsFormField) {
    CrashTempFolder folder;
    std::ofstream(folder.File("a.mdmp"), std::ios::binary) << "MDMPDATA";
    std::ofstream(folder.File("a.log"), std::ios::binary) << "one\ntwo\n";
    FakeCrashServer crashServer(200);
    EXPECT_TRUE(UploadCrashReport(u"Error:x", CrashTestWindowsPath(folder.File("a.mdmp")),
                                  CrashTestWindowsPath(folder.File("a.log"))));
    const std::string request = crashServer.server.Requests().at(0);
    EXPECT_EQ(request.substr(0, request.find("\r\n")), "POST /cls.aspx HTTP/1.0");
    EXPECT_NE(request.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
    EXPECT_EQ(crashServer.Container(0),
              BuildCrashContainer(u"Error:x", CrashContainerPart{"a.mdmp", "MDMPDATA"},
                                  CrashContainerPart{"a.log", "one\ntwo\n"}));
}

TEST(CrashUpload, FailuresAreReportedAsFailures) {
    {
        FakeCrashServer crashServer(500);
        EXPECT_FALSE(UploadCrashReport(u"t", u"", u""));
        EXPECT_EQ(crashServer.Container(0), BuildCrashContainer(u"t", std::nullopt, std::nullopt));
    }
    SetCrashLogUrl(u"http://127.0.0.1:" + Utf8ToWide(std::to_string(UnusedLoopbackPort()).c_str()) +
                   u"/cls.aspx");
    EXPECT_FALSE(UploadCrashReport(u"t", u"", u""));
}

class CrashLogFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCrashStateForTest();
        g_logClean = true;
        SetCrashBasePath(CrashTestWindowsPath(folder.File("ZATCrashLog")));
    }
    void TearDown() override { ResetCrashStateForTest(); }

    void WriteFile(const std::string& name, const std::string& content, int ageSeconds) {
        std::ofstream(folder.File(name), std::ios::binary) << content;
        std::filesystem::last_write_time(folder.File(name), std::filesystem::file_time_type::clock::now() -
                                                                std::chrono::seconds(ageSeconds));
    }
    CrashTempFolder folder;
};

TEST_F(CrashLogFolderTest, NewestCrashIsUploadedThenEverythingDeleted) {
    const std::string older = "log_zentu_12-16-26_10-00-00__11";
    const std::string newer = "log_zentu_12-16-26_11-00-00__22";
    WriteFile(older + ".log", "old log\n", 100);
    WriteFile(older + "_Crashlog.cl", "Error:old", 100);
    WriteFile(older + "_Minidump.mdmp", "OLDDUMP", 100);
    WriteFile(newer + ".log", "new log\n", 10);
    WriteFile(newer + "_Crashlog.cl", "Error:new", 10);
    WriteFile(newer + "_Minidump.mdmp", "NEWDUMP", 10);
    std::filesystem::create_directory(folder.File("sub"));
    FakeCrashServer crashServer(200);

    ProcessCrashLogFolder(true);
    ASSERT_EQ(crashServer.server.Requests().size(), 1u);
    EXPECT_EQ(crashServer.Container(0),
              BuildCrashContainer(u"Error:new", CrashContainerPart{newer + "_Minidump.mdmp", "NEWDUMP"},
                                  CrashContainerPart{newer + ".log", "new log\n"}));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"sub"});
}

TEST_F(CrashLogFolderTest, FailedUploadKeepsTheCrashAndTheRunningLogSurvives) {
    const std::string crash = "log_zentu_12-16-26_11-00-00__22";
    WriteFile(crash + ".log", "log\n", 10);
    WriteFile(crash + "_Crashlog.cl", "Error:x", 10);
    WriteFile(crash + "_Minidump.mdmp", "DUMP", 10);
    WriteFile("stale.txt", "x", 10);
    WriteFile("running.log", "now\n", 0);
    SetCrashLogFilePath(CrashTestWindowsPath(folder.File("running.log")));
    FakeCrashServer crashServer(503);

    ProcessCrashLogFolder(true);
    ProcessCrashLogFolder(false);  // the shutdown pass keeps them too
    auto names = folder.Names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{crash + ".log", crash + "_Crashlog.cl",
                                               crash + "_Minidump.mdmp", "running.log"}));
}

TEST_F(CrashLogFolderTest, CrashOfAnEarlierRunIsUploadedAtTheNextStart) {
    const std::string run = "log_zentu_12-16-26_11-00-00__4242";
    const int status = RunInCrashChild([&] {
        SetCrashLogFilePath(CrashTestWindowsPath(folder.File(run + ".log")));
        std::ofstream(folder.File(run + ".log")) << "running\n";
        InstallCrashHandler(nullptr);
        volatile int* volatile p = nullptr;
        *p = 1;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGSEGV);

    FakeCrashServer crashServer(200);
    ProcessCrashLogFolder(true);
    ASSERT_EQ(crashServer.server.Requests().size(), 1u);
    const std::string container = crashServer.Container(0);
    EXPECT_EQ(container.substr(0, 4), "ZUCF");
    EXPECT_NE(container.find("Error:Access violation code (c0000005)"), std::string::npos);
    EXPECT_NE(container.find(run + "_Minidump.mdmp"), std::string::npos);
    EXPECT_NE(container.find("running\n"), std::string::npos);
    EXPECT_TRUE(folder.Names().empty());
}

TEST_F(CrashLogFolderTest, BasePathWithoutFolderLeavesTheWorkingFolderAlone) {
    WriteFile("resource.pk", "keep", 0);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    SetCrashBasePath(u"ZATCrashLog");
    ProcessCrashLogFolder(false);
    std::filesystem::current_path(previous);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"resource.pk"});
}

TEST_F(CrashLogFolderTest, NothingHappensWithoutLogClean) {
    g_logClean = false;
    WriteFile("x.mdmp", "D", 0);
    ProcessCrashLogFolder(true);
    EXPECT_EQ(folder.Names().size(), 1u);
}

}  // namespace
