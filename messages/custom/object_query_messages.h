#pragma once
// Local questions to an object whose answers are no field kind of the
// catalogue: its children (619), the types of its components (940) and its
// configuration (1679, 1680), the components registered for a message
// (1639). Written by hand; none of them travels.
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "messages/game_message.h"

template <class Msg>
class MessageEvent;
class NameValue;
class ZatComponent;

// 619: a copy of the object's children.
class MsgId619 : public GameMessage {
public:
    static constexpr std::uint32_t kId = 619;
    static constexpr std::uint32_t kFlags = 0x100;

    MsgId619() : GameMessage(kId, kFlags) {}
    ~MsgId619() override;
    static const char* Name() { return nullptr; }
    static MessageEvent<MsgId619>* CreateEvent(std::uint64_t target);

    std::set<std::uint64_t> children;
};

// 940: the type of every component, in creation order, appended.
class MsgId940 : public GameMessage {
public:
    static constexpr std::uint32_t kId = 940;
    static constexpr std::uint32_t kFlags = 0x100;

    MsgId940() : GameMessage(kId, kFlags) {}
    ~MsgId940() override;
    static const char* Name() { return nullptr; }
    static MessageEvent<MsgId940>* CreateEvent(std::uint64_t target);

    std::vector<std::uint32_t> componentTypes;
};

// 1679 and 1680: the object's configuration, valid while the object lives.
class MsgId1679 : public GameMessage {
public:
    static constexpr std::uint32_t kId = 1679;
    static constexpr std::uint32_t kFlags = 0x100;

    MsgId1679() : GameMessage(kId, kFlags) {}
    ~MsgId1679() override;
    static const char* Name() { return nullptr; }
    static MessageEvent<MsgId1679>* CreateEvent(std::uint64_t target);

    NameValue* config = nullptr;
};

class MsgId1680 : public GameMessage {
public:
    static constexpr std::uint32_t kId = 1680;
    static constexpr std::uint32_t kFlags = 0x100;

    MsgId1680() : GameMessage(kId, kFlags) {}
    ~MsgId1680() override;
    static const char* Name() { return nullptr; }
    static MessageEvent<MsgId1680>* CreateEvent(std::uint64_t target);

    NameValue* config = nullptr;
};

// 1639: the components registered for messageId, by component type (the
// first component of a type stays).
class MsgId1639 : public GameMessage {
public:
    static constexpr std::uint32_t kId = 1639;
    static constexpr std::uint32_t kFlags = 0x100;

    MsgId1639() : GameMessage(kId, kFlags) {}
    ~MsgId1639() override;
    static const char* Name() { return nullptr; }
    static MessageEvent<MsgId1639>* CreateEvent(std::uint64_t target);

    std::uint32_t messageId = 0;
    std::map<std::uint32_t, ZatComponent*> components;
};
