#include <curl/curl.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/http/cert_folder.h"
#include "platform/http/http_response_head.h"
#include "platform/http/inet_errors.h"

namespace {

TEST(HttpResponseHead, ReadsStatusAndContentLength) {
    const struct {
        const char* lines;
        bool ok;
        int status;
        bool has;
        bool valid;
        std::uint64_t length;
    } cases[] = {
        {"HTTP/1.0 200 OK\r\n", true, 200, false, false, 0},
        {"HTTP/1.1 404\r\n", true, 404, false, false, 0},
        {"HTTP/1.1 20x OK\r\n", false, 0, false, false, 0},
        {"content-LENGTH:  42 \r\n", true, 0, true, true, 42},
        {"Content-Length: 4x\r\n", true, 0, true, false, 0},
        {"Content-Length: \r\n", true, 0, true, false, 0},
        {"Content-Length: 99999999999999999\r\n", true, 0, true, false, 0},
        {"no colon here\r\n", false, 0, false, false, 0},
        {"\r\n", true, 0, false, false, 0},
    };
    for (const auto& c : cases) {
        inet::HttpResponseHead head;
        EXPECT_EQ(inet::ReadHttpResponseHeadLine(c.lines, head), c.ok) << c.lines;
        EXPECT_EQ(head.status, c.status) << c.lines;
        EXPECT_EQ(head.hasContentLength, c.has) << c.lines;
        EXPECT_EQ(head.contentLengthValid, c.valid) << c.lines;
        EXPECT_EQ(head.contentLength, c.length) << c.lines;
    }
    inet::HttpResponseHead head;
    inet::ReadHttpResponseHeadLine("HTTP/1.1 100 Continue", head);
    inet::ReadHttpResponseHeadLine("Content-Length: 5", head);
    inet::ReadHttpResponseHeadLine("HTTP/1.1 200 OK", head);  // the real answer starts afresh
    EXPECT_EQ(head.status, 200);
    EXPECT_FALSE(head.hasContentLength);
}

TEST(InetErrors, OneTableForTheCurlResults) {
    EXPECT_EQ(inet::InetErrorFromCurl(CURLE_OK, ""), 0u);
    EXPECT_EQ(inet::InetErrorFromCurl(CURLE_OPERATION_TIMEDOUT, ""), 12002u);
    EXPECT_EQ(inet::InetErrorFromCurl(CURLE_URL_MALFORMAT, ""), 12005u);
    EXPECT_EQ(inet::InetErrorFromCurl(CURLE_COULDNT_RESOLVE_HOST, ""), 12007u);
    EXPECT_EQ(inet::InetErrorFromCurl(CURLE_PEER_FAILED_VERIFICATION, ""), 12045u);
    EXPECT_EQ(inet::InetErrorFromCurl(CURLE_RECV_ERROR, "tlsv13 alert certificate required"), 12044u);
    EXPECT_EQ(inet::InetErrorFromCurl(CURLE_COULDNT_CONNECT, ""), 12029u);
}

// A self-signed certificate whose issuer (= subject) carries the unit, with its key.
void WriteTestCertificate(const std::string& path, const char* unit, bool withKey) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("client"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "OU", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(unit), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    FILE* out = std::fopen(path.c_str(), "w");
    PEM_write_X509(out, cert);
    if (withKey) PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    X509_free(cert);
    EVP_PKEY_free(key);
}

TEST(CertFolder, FindsTheCertificateByIssuerUnit) {
    // One folder per process: test runs of several checkouts may share the temporary folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zat_cert_folder_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    WriteTestCertificate((folder / "a.pem").string(), "Other Unit", true);
    WriteTestCertificate((folder / "b.pem").string(), "Game Clients", true);
    std::FILE* junk = std::fopen((folder / "c.pem").string().c_str(), "w");
    ASSERT_NE(junk, nullptr);
    std::fputs("not a certificate", junk);
    std::fclose(junk);

    inet::CertificateFiles found;
    ASSERT_TRUE(inet::FindCertificateByIssuerUnit(folder.string(), "Game Clients", found));
    EXPECT_EQ(found.certFile, (folder / "b.pem").string());
    EXPECT_EQ(found.keyFile, (folder / "b.pem").string());
    EXPECT_FALSE(inet::FindCertificateByIssuerUnit(folder.string(), "Nobody", found));
    EXPECT_FALSE(inet::FindCertificateByIssuerUnit((folder / "missing").string(), "Game Clients", found));
    EXPECT_STREQ(inet::CertificateStoreName(0), "MY");
    EXPECT_STREQ(inet::CertificateStoreName(3), "SPC");
    EXPECT_STREQ(inet::CertificateStoreName(4), "");
    std::filesystem::remove_all(folder);
}

}  // namespace
