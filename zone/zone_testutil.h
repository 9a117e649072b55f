#pragma once
// An interface message that counts its destructions, to check who frees a
// posted message and how often.
#include <cstdint>

#include "client/core/interface/interface_message.h"

class CountedTestMessage : public InterfaceMessage {
public:
    CountedTestMessage(std::uint32_t id, int* destroyed) : InterfaceMessage(id), m_destroyed(destroyed) {}
    ~CountedTestMessage() override { ++*m_destroyed; }

    int* m_destroyed;
};
