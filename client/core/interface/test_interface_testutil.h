#pragma once
// Interfaces and messages that record what happens to them, for tests.
#include <cstdint>
#include <string>
#include <vector>

#include "client/core/interface/interface_manager.h"
#include "client/core/interface/interface_message.h"
#include "client/core/interface/zat_interface.h"

class CountedMessage : public InterfaceMessage {
public:
    CountedMessage(std::uint32_t id, int& deletions) : InterfaceMessage(id), m_deletions(deletions) {}
    ~CountedMessage() override { ++m_deletions; }

private:
    int& m_deletions;
};

class RecordingInterface : public ZatInterface {
public:
    RecordingInterface(std::uint32_t index, std::vector<std::string>& log) : m_index(index), m_log(log) {}

    bool HandleMessage(InterfaceMessage* message) override {
        handled.push_back(message->m_id);
        return answer;
    }
    void Startup() override { Note("Startup"); }
    void PostStartup() override { Note("PostStartup"); }
    void Run(std::uint32_t gameTimeMs, float timeDelta) override {
        lastGameTime = gameTimeMs;
        lastDelta = timeDelta;
        deltas.push_back(timeDelta);
        Note("Run");
    }
    void Shutdown() override { Note("Shutdown"); }
    void AppendInfo(std::u16string& text) override {
        if (!info.empty()) AppendInfoText(text, info.c_str());
    }
    std::uint32_t GetInterfaceIndex() override { return m_index; }
    void ReloadData(std::uint64_t, std::int32_t) override {}
    void SetStarted() override {
        ZatInterface::SetStarted();
        Note("SetStarted");
    }

    std::vector<std::uint32_t> handled;
    std::vector<float> deltas;
    bool answer = true;
    std::uint32_t lastGameTime = 0;
    float lastDelta = -1.0f;
    std::u16string info;

private:
    void Note(const char* what) { m_log.push_back(std::string(what) + " " + std::to_string(m_index)); }

    std::uint32_t m_index;
    std::vector<std::string>& m_log;
};

// Puts the null interface back into every slot.
void ClearAllSlots();
