#pragma once
// PointerPayloadMessage: a request that carries one pointer-sized word and
// nothing else. Several interfaces take it under their own ids (the render
// interface's render environment 10062 carries a number in it), so it is
// written here rather than in one block of the request catalogue.
#include <cstdint>

#include "client/core/interface/interface_message.h"

class PointerPayloadMessage : public InterfaceMessage {
public:
    static constexpr std::uint32_t kIds[] = {2004, 10047, 10062};
    // The render environment to select (1000 while a celebration shows).
    static constexpr std::uint32_t kRenderEnvironmentId = 10062;

    explicit PointerPayloadMessage(std::uint32_t id) : InterfaceMessage(id) {}
    PointerPayloadMessage(std::uint32_t id, std::uintptr_t payload) : InterfaceMessage(id), m_payload(payload) {}

    std::uintptr_t m_payload = 0;  // set by the sender; 0 when constructed
};
