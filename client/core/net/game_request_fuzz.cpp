// Fuzz target for the game-request server's request assembly and parsing:
// the input arrives in reads of the sizes its first bytes choose; whatever
// happens, nothing may be read outside the request, and a queued body must lie
// inside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "client/core/log/logger.h"
#include "client/core/net/game_request_server.h"

namespace {

class SilentIoDriver : public IoDriver {
public:
    std::int32_t CreateSocket(std::uint32_t) override { return 1; }
    std::uint32_t PostAccept(ClientConnection*, std::int32_t, std::int32_t) override { return kIoPending; }
    std::uint32_t PostRead(ClientConnection*, std::int32_t, char*, std::uint32_t) override {
        return kIoPending;
    }
    std::uint32_t PostSend(ClientConnection*, std::int32_t, const char*, std::uint32_t) override { return 0; }
    std::uint32_t PostDisconnect(ClientConnection*, std::int32_t) override { return 0; }
    void ShutdownAndClose(std::int32_t) override {}
    bool GetCompletion(IoCompletion&) override { return false; }
    void PostCompletion(std::uint32_t, std::uint32_t, ClientConnection*) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Logger::Get()->Disable();  // nothing to learn from its lines
    SilentIoDriver driver;
    ClientConnection connection(&driver, 0, 0, 1000);
    connection.StartAccept();
    connection.HandleCompletedIO(0);
    std::size_t at = 0;
    std::size_t choice = 0;
    while (at < size && connection.m_state == ClientConnection::kReading) {
        const std::size_t chunk = 1 + (data[choice++ % size] % sizeof(connection.m_readBuffer));
        const std::size_t take = chunk < size - at ? chunk : size - at;
        std::memcpy(connection.m_readBuffer, data + at, take);
        connection.HandleCompletedIO(static_cast<std::uint32_t>(take));
        at += take;
    }
    std::lock_guard<std::mutex> lock(g_gameRequestLock);
    for (const GameRequestEntry& entry : g_gameRequestQueue) {
        const char* begin = connection.m_request.data();
        if (entry.data < begin || entry.data + entry.size > begin + connection.m_request.size()) std::abort();
    }
    g_gameRequestQueue.clear();
    return 0;
}
