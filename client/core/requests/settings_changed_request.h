#pragma once
// SettingsChangedRequest: the configuration interface's broadcast after every
// write of a settings file, sent to the render (10072), input (6037) and level
// (7268) interfaces. It carries the boot settings overlaid by the user
// settings; each receiver applies the keys it knows. No answer is read.
// One class serves the three ids, so it is written here rather than in one
// block of the request catalogue.
#include <cstdint>
#include <utility>

#include "client/core/interface/interface_message.h"
#include "client/core/namevalue/namevalue.h"

class SettingsChangedRequest : public InterfaceMessage {
public:
    static constexpr std::uint32_t kIds[] = {6037, 7268, 10072};
    static constexpr std::uint32_t kRenderId = 10072;
    static constexpr std::uint32_t kInputId = 6037;
    static constexpr std::uint32_t kLevelId = 7268;

    explicit SettingsChangedRequest(std::uint32_t id) : InterfaceMessage(id) {}
    SettingsChangedRequest(std::uint32_t id, NameValue settings)
        : InterfaceMessage(id), m_settings(std::move(settings)) {}

    NameValue m_settings;  // set by the sender; empty when constructed
};
