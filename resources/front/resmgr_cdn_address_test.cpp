// The outside address that protected downloads sign: kept from IPFORCDN when
// valid, else asked of the web service; without one the notice mail goes out
// and the process ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/log/log_capture_testutil.h"
#include "client/core/log/log_testutil.h"
#include "client/core/net/fake_server_testutil.h"
#include "client/core/net/fake_smtp_testutil.h"
#include "client/core/requests/requests_4000.h"
#include "platform/win/process.h"
#include "resources/front/resmgr_interface.h"

namespace resmgr_cdn_address_test {

TEST(ResMgrCdnAddressTest, DottedAddresses) {
    struct Case {
        const char* text;
        const char* address;  // null: refused
    };
    const std::vector<Case> cases = {
        {"10.1.2.3", "10.1.2.3"},
        {" 0.0.0.0\r\n", "0.0.0.0"},
        {"255.255.255.255", "255.255.255.255"},
        {"256.1.1.1", nullptr},
        {"1.2.3", nullptr},
        {"1.2.3.4.5", nullptr},
        {"1..2.3", nullptr},
        {"", nullptr},
        {"1.2.3.4x", nullptr},
        {"0001.2.3.4", "0001.2.3.4"},
        {"-1.2.3.4", nullptr},
        {"1.2.3.4 5", nullptr},
        {"1.2.3.4;ip=9", nullptr},
        {"1.2.3.", nullptr},
    };
    for (const Case& c : cases) {
        std::string address = "unchanged";
        EXPECT_EQ(ReadDottedAddress(c.text, address), c.address != nullptr) << c.text;
        EXPECT_EQ(address, c.address ? c.address : "unchanged") << c.text;
    }
}

// The start-up's settings: SECURECDN on, IPFORCDN and the web service as given.
struct CdnStartup {
    CdnStartup(std::u16string address, std::u16string serviceHost, std::uint32_t servicePort)
        : cfg(0, [=](InterfaceMessage* message) {
              if (message->m_id != CFGGetValueRequest::kId) return false;
              NameValue& values = static_cast<CFGGetValueRequest*>(message)->m_values;
              if (values.Has(u"SECURECDN")) {
                  values.SetBool(u"SECURECDN", true);
                  values.SetWString(u"IPFORCDN", address);
              }
              if (values.Has(u"WEBSERVICEHOST")) {
                  values.SetWString(u"WEBSERVICEHOST", serviceHost);
                  values.SetUInt32(u"WEBSERVICEPORT", servicePort);
              }
              return true;
          }) {}
    ScopedAnsweringInterface cfg;
};

struct TerminateWatch {
    TerminateWatch() {
        win::SetTerminateProcessHook([this](win::UINT code) {
            codes.push_back(code);
            return false;  // the test goes on
        });
    }
    ~TerminateWatch() { win::SetTerminateProcessHook({}); }
    std::vector<win::UINT> codes;
};

std::string ClientAddress(const ZatResMgr2Interface& resmgr) {
    std::string key, ticket, address;
    resmgr.GetCdnCredentials(key, ticket, address);
    return address;
}

FakeHttpServer::Reply Answer(const std::string& status, const std::string& body) {
    return FakeHttpServer::Reply{
        "HTTP/1.0 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body,
        false};
}

TEST(ResMgrCdnAddressTest, AValidAddressSettingAsksNoService) {
    FakeHttpServer server([](const std::string&) { return Answer("200 OK", "9.9.9.9"); });
    CdnStartup settings(u"10.1.2.3", u"localhost", server.Port());
    LogTempFolder temp;
    ZatResMgr2Interface resmgr;
    resmgr.m_versionsFolder = temp.Host() + "/";
    resmgr.Startup();
    EXPECT_EQ(server.Connections(), 0);
    EXPECT_EQ(ClientAddress(resmgr), "10.1.2.3");
    resmgr.Shutdown();
}

TEST(ResMgrCdnAddressTest, TheWebServiceGivesTheAddressWhenTheSettingIsNotOne) {
    FakeHttpServer server([](const std::string&) { return Answer("200 OK", "172.16.0.9\r\n"); });
    CdnStartup settings(u"not-an-address", u"localhost", server.Port());
    TerminateWatch terminate;
    LogTempFolder temp;
    ZatResMgr2Interface resmgr;
    resmgr.m_versionsFolder = temp.Host() + "/";
    resmgr.Startup();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].substr(0, server.Requests()[0].find("\r\n")),
              "GET /en-us/Authentication/GetIP.aspx HTTP/1.0");
    EXPECT_EQ(ClientAddress(resmgr), "172.16.0.9");
    EXPECT_TRUE(terminate.codes.empty());
    resmgr.Shutdown();
}

TEST(ResMgrCdnAddressTest, WithoutAnAddressTheLiveTeamIsToldAndTheProcessEnds) {
    struct Case {
        const char* name;
        std::string status;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"refused", "404 Not Found", "1.2.3.4"},
        {"not an address", "200 OK", "<html>busy</html>"},
    };
    for (const Case& c : cases) {
        FakeHttpServer server([&](const std::string&) { return Answer(c.status, c.body); });
        CdnStartup settings(u"", u"localhost", server.Port());
        TerminateWatch terminate;
        FakeSmtpServer mail({});
        ZatResMgr2Interface resmgr;
        EXPECT_FALSE(resmgr.ObtainCdnClientAddress()) << c.name;
        mail.Wait();
        EXPECT_EQ(server.Connections(), 1) << c.name;
        EXPECT_EQ(terminate.codes, (std::vector<win::UINT>{0})) << c.name;
        EXPECT_NE(mail.data.find("Could Not Get IP For CDN"), std::string::npos) << c.name;
        EXPECT_EQ(ClientAddress(resmgr), "") << c.name;
    }
}

TEST(ResMgrCdnAddressTest, AStartUpThatCannotEndTheProcessStartsNoThreads) {
    CdnStartup settings(u"", u"", 80);  // no web service
    TerminateWatch terminate;
    FakeSmtpServer mail({});
    ZatResMgr2Interface resmgr;
    resmgr.Startup();
    mail.Wait();
    EXPECT_EQ(terminate.codes.size(), 1u);
    EXPECT_EQ(resmgr.m_quickCheck, nullptr);  // the start-up stopped before its services
    resmgr.Shutdown();
}

}  // namespace resmgr_cdn_address_test
