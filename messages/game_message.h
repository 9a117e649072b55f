#pragma once
// Base of every game message. Each kind of message is a class of its own,
// Msg<Name> (MsgId<id> for the kinds without a name), generated from the
// catalogue in messages/catalogue/. A message carries a header that every
// class shares and its own fields after it.
#include <cstdint>

class UIValue;
struct lua_State;

namespace net {
class BitStream;
}

// The flags word of a message: which conversions its class has, how an
// object routes it and how many components may handle it. A class stores
// its constant word on construction; only kLocalOnly and kFromNetwork are
// set at run time.
class GameMessageFlags {
public:
    static constexpr std::uint32_t kRoutingModeMask = 0x3f;  // 0 to 5
    static constexpr std::uint32_t kHandlerModeMask = 0xc0;  // 0x40 or 0x80: several handlers
    static constexpr std::uint32_t kSerialize = 0x200;       // writes itself to a bit stream
    static constexpr std::uint32_t kUnserialize = 0x400;     // reads itself from a bit stream
    static constexpr std::uint32_t kToLua = 0x800;           // converts itself to a script table
    static constexpr std::uint32_t kFromLua = 0x1000;        // reads itself from a script table
    static constexpr std::uint32_t kToGFx = 0x2000;          // writes itself to a UI value
    static constexpr std::uint32_t kFromGFx = 0x4000;        // reads itself from a UI value
    static constexpr std::uint32_t kLocalOnly = 0x80000;     // raised here: never forwarded to the server
    static constexpr std::uint32_t kFromNetwork = 0x100000;  // arrived from the network

    constexpr GameMessageFlags() = default;
    constexpr explicit GameMessageFlags(std::uint32_t word) : m_word(word) {}

    constexpr bool Has(std::uint32_t bits) const { return (m_word & bits) == bits; }
    constexpr std::uint32_t RoutingMode() const { return m_word & kRoutingModeMask; }
    // 0: one component per object may register for the message; 1 or 2:
    // several may.
    constexpr std::uint32_t HandlerMode() const { return (m_word & kHandlerModeMask) >> 6; }
    constexpr bool AllowsSeveralHandlers() const { return HandlerMode() != 0; }

    std::uint32_t m_word = 0;
};

class GameMessage {
public:
    GameMessage(std::uint32_t id, std::uint32_t flagsWord) : messageID(id), flags(flagsWord) {}
    virtual ~GameMessage();

    GameMessage(const GameMessage&) = default;
    GameMessage& operator=(const GameMessage&) = default;

    // The conversions. A class overrides each exactly where its flags word
    // holds the conversion's bit; the base ones do nothing (Unserialize reads
    // nothing and reports success).
    virtual void Serialize(net::BitStream& stream) const;
    virtual bool Unserialize(net::BitStream& stream);
    virtual void ToLua(lua_State* state) const;
    virtual void FromLua(lua_State* state);
    virtual void toGFx(UIValue& target) const;
    virtual void fromGFx(const UIValue& source);
    // The name of the message's kind; null for the kinds without a name.
    virtual const char* GetName() const { return nullptr; }

    std::uint64_t rerouteID = 0;  // set by a sender that routes the message elsewhere
    std::uint32_t messageID;      // the class's id, 0 to 1772
    std::uint32_t flags;          // GameMessageFlags word
    std::uint64_t ignoreID = 0;   // set by a sender: the object to leave out
};
