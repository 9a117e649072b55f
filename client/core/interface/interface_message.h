#pragma once
// Base of every message that passes between the client's interfaces. A sent
// message lives with its sender (usually on its stack) and is answered in its
// own fields; a posted message is allocated by the poster and from then on
// belongs to the receiving queue, which deletes it through this base.
#include <cstdint>

class InterfaceMessage {
public:
    explicit InterfaceMessage(std::uint32_t id) : m_id(id) {}
    virtual ~InterfaceMessage() = default;

    InterfaceMessage(const InterfaceMessage&) = default;
    InterfaceMessage& operator=(const InterfaceMessage&) = default;

    // The id's block names the receiving interface; handlers switch on it.
    std::uint32_t m_id;
};
