// Received packets through the database-proxy link's dispatch: the version
// confirm, disconnect notices and result sets with their values.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/core/namevalue/namevalue.h"
#include "client/core/util/fuzz_seed.h"
#include "net/client/login_packets.h"
#include "net/dbproxy/zat_db_proxy_peer.h"
#include "net/packets/game_packet.h"

namespace {

void PutWord(FuzzSeed& body, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) body[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A seed: the sender (first byte) and the body.
FuzzSeed FromSender(std::uint8_t sender, const std::vector<std::uint8_t>& body) {
    FuzzSeed seed{sender};
    seed.insert(seed.end(), body.begin(), body.end());
    return seed;
}

std::vector<FuzzSeed> DbProxySeeds() {
    std::vector<FuzzSeed> seeds;
    seeds.push_back(FromSender(0, zatnet::BuildVersionConfirm(zatnet::DBProxyVersion, 0, 0, 1234)));
    NameValue values;
    values.SetInt32(u"Result[0].Row[0].id", 7);
    values.SetWString(u"Result[0].Row[0].name", u"statue");
    values.SetUInt32(u"Result.Count", 1);
    std::vector<std::uint8_t> form;
    if (values.WriteBinary(form, false)) {
        std::vector<std::uint8_t> result(12 + form.size(), 0);
        zatnet::WriteGameHeader(result.data(), zatnet::CLIENT, zatnet::kClientDBProxyResult);
        PutWord(result, 7, static_cast<std::uint32_t>(form.size()));
        result[11] = 1;
        std::copy(form.begin(), form.end(), result.begin() + 12);
        seeds.push_back(FromSender(0, result));
    }
    for (std::uint32_t reason : {0u, 1u, 2u, 9u}) {
        std::vector<std::uint8_t> notice(15, 0);
        zatnet::WriteGameHeader(notice.data(), zatnet::SERVER, 1);
        PutWord(notice, 7, reason);
        PutWord(notice, 11, 5);
        seeds.push_back(FromSender(0, notice));
    }
    return seeds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    WriteFuzzSeeds(*argc, *argv, DbProxySeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<zatnet::ZatDBProxyPeer> link = std::make_unique<zatnet::ZatDBProxyPeer>();
    if (size < 1) return 0;
    const zatnet::NetID sender = (data[0] & 1) != 0 ? zatnet::kNoNetID : data[0] >> 1 & 1;
    std::vector<std::uint8_t> body(data + 1, data + size);  // exact size
    link->DispatchPacket(body.empty() ? nullptr : body.data(), static_cast<std::uint32_t>(body.size()),
                         sender);
    return 0;
}
