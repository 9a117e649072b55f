#pragma once
// The certificate "store": a folder of PEM files per store name, in place of
// the system certificate stores. A certificate is found by its issuer's
// organisational unit (object 2.5.4.11), as X.509 certificates or PKCS #7
// bundles. Its private key is in the same file or in a file of the same stem
// ending in ".key".
#include <cstdint>
#include <string>

namespace inet {

// The folder that holds the stores (one subfolder per store name);
// "$XDG_DATA_HOME/Orvo Software/Zentu/Certificates" (or under
// "$HOME/.local/share") until set.
void SetCertificateStoreRoot(const std::string& hostFolder);
std::string CertificateStoreRoot();

// "MY", "CA", "ROOT", "SPC" for 0..3, the empty name otherwise.
const char* CertificateStoreName(std::uint32_t storeType);

struct CertificateFiles {
    std::string certFile;  // the PEM file holding the certificate
    std::string keyFile;   // the PEM file holding its key ("" when none was found)
};

// Searches the files of `folder` in name order; false when no certificate's
// issuer carries the unit, or the folder cannot be read.
bool FindCertificateByIssuerUnit(const std::string& folder, const std::string& issuerUnit,
                                 CertificateFiles& out);

}  // namespace inet
