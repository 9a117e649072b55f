#pragma once
// Game messages 985 (GetStoredConfigData) and 986 (SetStoredConfigData): an
// object's stored configuration out and in. Written by hand: the catalogue's
// generated UI conversion takes no NameValue, and the UI forms of these two
// pass only the key text (985) or nothing (986).
#include <cstdint>
#include <string>

#include "client/core/namevalue/namevalue.h"
#include "messages/game_message.h"

template <class Msg>
class MessageEvent;

class MsgGetStoredConfigData : public GameMessage {
public:
    static constexpr std::uint32_t kId = 985;
    static constexpr std::uint32_t kFlags = 0x7900;

    MsgGetStoredConfigData() : GameMessage(kId, kFlags) {}
    ~MsgGetStoredConfigData() override;
    static const char* Name() { return "GetStoredConfigData"; }
    const char* GetName() const override { return Name(); }
    static MessageEvent<MsgGetStoredConfigData>* CreateEvent(std::uint64_t target);

    NameValue configData;
    std::u16string optionalKey;
};

class MsgSetStoredConfigData : public GameMessage {
public:
    static constexpr std::uint32_t kId = 986;
    static constexpr std::uint32_t kFlags = 0x7900;

    MsgSetStoredConfigData() : GameMessage(kId, kFlags) {}
    ~MsgSetStoredConfigData() override;
    static const char* Name() { return "SetStoredConfigData"; }
    const char* GetName() const override { return Name(); }
    static MessageEvent<MsgSetStoredConfigData>* CreateEvent(std::uint64_t target);

    NameValue configData;
};
