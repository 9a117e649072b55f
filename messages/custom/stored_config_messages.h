#pragma once
// Game message 986 (SetStoredConfigData): a stored configuration into an
// object. Written by hand: its UI forms pass nothing. Its question
// counterpart, GetStoredConfigData (985), is a catalogue row.
#include <cstdint>

#include "client/core/namevalue/namevalue.h"
#include "messages/game_message.h"

template <class Msg>
class MessageEvent;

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
