#pragma once
// PointerPayloadMessage: a request that carries one pointer and nothing else.
// Several interfaces take it under their own ids (the game-object interface's
// proxy registration 5026/5027 carries a proxy; the render interface's render
// environment 10062 carries a number in the pointer's place), so it is
// written here rather than in one block of the request catalogue.
#include <cstdint>

#include "client/core/interface/interface_message.h"

class PointerPayloadMessage : public InterfaceMessage {
public:
    static constexpr std::uint32_t kIds[] = {2004, 5026, 5027, 10047, 10062};
    // The render environment to select (1000 while a celebration shows).
    static constexpr std::uint32_t kRenderEnvironmentId = 10062;

    explicit PointerPayloadMessage(std::uint32_t id) : InterfaceMessage(id) {}
    PointerPayloadMessage(std::uint32_t id, void* payload) : InterfaceMessage(id), m_payload(payload) {}
    // A number carried in the pointer's place.
    PointerPayloadMessage(std::uint32_t id, std::uintptr_t number)
        : InterfaceMessage(id), m_payload(reinterpret_cast<void*>(number)) {}

    std::uintptr_t GetNumber() const { return reinterpret_cast<std::uintptr_t>(m_payload); }

    void* m_payload = nullptr;  // set by the sender; null when constructed
};
