// Received mail bodies through the client's mail object: the kind and size
// checks, the mail and auction lists, results and notices.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/mail/zat_mail_client.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Kept to the very end: its destructor talks to the interfaces, which are
    // gone by the time static objects are destroyed.
    static zatnet::ZatMailClient* const mail = new zatnet::ZatMailClient();
    std::vector<std::uint8_t> body(data, data + size);  // exact size, so reads past the end are caught
    mail->HandleMailPacket(body.empty() ? nullptr : body.data(), body.size());
    return 0;
}
