#include "platform/http/cert_folder.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

namespace inet {

namespace {

std::mutex g_certRootLock;
std::string g_certRoot;

bool IssuerHasUnit(X509* certificate, const std::string& unit) {
    X509_NAME* issuer = X509_get_issuer_name(certificate);
    if (issuer == nullptr) return false;
    for (int at = X509_NAME_get_index_by_NID(issuer, NID_organizationalUnitName, -1); at >= 0;
         at = X509_NAME_get_index_by_NID(issuer, NID_organizationalUnitName, at)) {
        ASN1_STRING* value = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(issuer, at));
        unsigned char* utf8 = nullptr;
        const int length = ASN1_STRING_to_UTF8(&utf8, value);
        if (length < 0) continue;
        const bool match =
            std::string(reinterpret_cast<char*>(utf8), static_cast<std::size_t>(length)) == unit;
        OPENSSL_free(utf8);
        if (match) return true;
    }
    return false;
}

// True when the file holds a certificate (X.509 or inside a PKCS #7 bundle)
// whose issuer carries the unit.
bool PemFileMatches(const std::string& path, const std::string& unit) {
    BIO* bio = BIO_new_file(path.c_str(), "r");
    if (bio == nullptr) return false;
    bool found = false;
    while (!found) {
        X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
        if (certificate == nullptr) break;
        found = IssuerHasUnit(certificate, unit);
        X509_free(certificate);
    }
    if (!found) {
        BIO_reset(bio);
        PKCS7* bundle = PEM_read_bio_PKCS7(bio, nullptr, nullptr, nullptr);
        if (bundle != nullptr) {
            if (PKCS7_type_is_signed(bundle) && bundle->d.sign != nullptr &&
                bundle->d.sign->cert != nullptr) {
                STACK_OF(X509)* certificates = bundle->d.sign->cert;
                for (int i = 0; i < sk_X509_num(certificates) && !found; ++i) {
                    found = IssuerHasUnit(sk_X509_value(certificates, i), unit);
                }
            }
            PKCS7_free(bundle);
        }
    }
    ERR_clear_error();
    BIO_free(bio);
    return found;
}

bool PemFileHasKey(const std::string& path) {
    BIO* bio = BIO_new_file(path.c_str(), "r");
    if (bio == nullptr) return false;
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    const bool has = key != nullptr;
    EVP_PKEY_free(key);
    ERR_clear_error();
    BIO_free(bio);
    return has;
}

}  // namespace

void SetCertificateStoreRoot(const std::string& hostFolder) {
    std::lock_guard<std::mutex> lock(g_certRootLock);
    g_certRoot = hostFolder;
}

std::string CertificateStoreRoot() {
    {
        std::lock_guard<std::mutex> lock(g_certRootLock);
        if (!g_certRoot.empty()) return g_certRoot;
    }
    std::string base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        base = dataHome;
    } else if (const char* home = std::getenv("HOME")) {
        base = std::string(home) + "/.local/share";
    }
    return base + "/Orvo Software/Zentu/Certificates";
}

const char* CertificateStoreName(std::uint32_t storeType) {
    static const char* const kNames[] = {"MY", "CA", "ROOT", "SPC"};
    return storeType < 4 ? kNames[storeType] : "";
}

bool FindCertificateByIssuerUnit(const std::string& folder, const std::string& issuerUnit,
                                 CertificateFiles& out) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) files.push_back(it->path());
    }
    if (error) return false;
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        if (file.extension() == ".key") continue;
        if (!PemFileMatches(file.string(), issuerUnit)) continue;
        out.certFile = file.string();
        out.keyFile.clear();
        if (PemFileHasKey(out.certFile)) {
            out.keyFile = out.certFile;
        } else {
            fs::path key = file;
            key.replace_extension(".key");
            if (fs::exists(key, error) && PemFileHasKey(key.string())) out.keyFile = key.string();
        }
        return true;
    }
    return false;
}

}  // namespace inet
