#include "resources/download/download_auth.h"

#include <gtest/gtest.h>

#include "client/core/log/log_capture_testutil.h"
#include "client/core/util/base64.h"
#include "client/core/util/md5.h"
#include "client/core/util/text_convert.h"

namespace download_auth_test {

TEST(DownloadAuthTest, DigestsOfRanges) {
    const FileDigest empty = FileDigest::FromString("");
    EXPECT_FALSE(empty.ok);
    EXPECT_EQ(DigestToHex(empty.digest), std::string(32, '0'));
    const FileDigest abc = FileDigest::FromString("abc");
    EXPECT_TRUE(abc.ok);
    EXPECT_EQ(abc.length, 3u);
    EXPECT_EQ(DigestToHex(abc.digest), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(DownloadAuthTest, NoSecretAddsNothing) {
    DownloadParameters parameters;
    AddDownloadAuthentication(parameters, "a/b/ab.sd0", CdnSigning{"", "t", "1.2.3.4", 5}, "http://cdn/");
    EXPECT_TRUE(parameters.empty());
}

TEST(DownloadAuthTest, SignedAddressHashesTheAddressAndTheSecret) {
    DownloadParameters parameters;
    AddDownloadAuthentication(parameters, "a/b/ab.sd0", CdnSigning{"secret", "", "", 0}, "http://cdn/");
    ASSERT_EQ(parameters.size(), 1u);
    MD5Context context;
    MD5Init(context);
    const std::string text = "http://cdn/a/b/ab.sd0secret";
    MD5Update(context, text.data(), static_cast<std::int32_t>(text.size()));
    std::uint8_t digest[16];
    MD5Final(context, digest);
    std::string hash = Base64Encode(digest, 16);
    hash.erase(hash.find('='));
    EXPECT_EQ(parameters[u"MIIHash"], Utf8StringToWide(UrlEncodeSignature(hash)));
    EXPECT_EQ(parameters[u"MIIHash"].find(u'='), std::u16string::npos);

    DownloadParameters withAddress;
    AddDownloadAuthentication(withAddress, "f", CdnSigning{"secret", "", "10.0.0.1", 100}, "http://cdn/");
    EXPECT_EQ(withAddress[u"MIIAuth"], u"ip=10.0.0.1%3bexpires=86500");
    EXPECT_NE(withAddress[u"MIIHash"], parameters[u"MIIHash"]);
    EXPECT_EQ(UrlEncodeSignature("a+b/c="), "a%2Bb/c%3D");
}

TEST(DownloadAuthTest, TokenSchemeNeverLogsTheTicket) {
    LoggerCapture log;
    DownloadParameters parameters;
    SetCdnTokenFunction(nullptr);
    AddDownloadAuthentication(parameters, "u/1.nif", CdnSigning{"key", "ticket42", "", 7}, "http://cdn/");
    EXPECT_TRUE(parameters.empty());
    EXPECT_TRUE(log.Contains("Unable to generate authentication token for '/u/1.nif' (return value -1)"));
    EXPECT_FALSE(log.Contains("ticket42"));

    std::string seenAddress;
    SetCdnTokenFunction([&](const std::string& address, std::int64_t now, std::int64_t window,
                            const std::string& secret, const std::string&, std::string& token) {
        seenAddress = address;
        token = secret + std::to_string(now + window);
        return 0;
    });
    AddDownloadAuthentication(parameters, "u/1.nif", CdnSigning{"key", "ticket42", "", 7}, "http://cdn/");
    SetCdnTokenFunction(nullptr);
    EXPECT_EQ(seenAddress, "/u/1.nif?id=ticket42");
    EXPECT_EQ(parameters[u"id"], u"ticket42");
    EXPECT_EQ(parameters[u"__auth"], u"key86407");
}

}  // namespace download_auth_test
