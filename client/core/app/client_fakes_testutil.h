#pragma once
// Interfaces that stand in for the real ones in the client's tests. They
// record what reaches them in one shared log, in order.
#include <cstdint>
#include <string>
#include <vector>

#include "client/core/interface/zat_interface.h"

struct ClientTestLog {
    static std::vector<std::string>& Lines();
    static void Clear() { Lines().clear(); }
};

class LoggingInterface : public ZatInterface {
public:
    explicit LoggingInterface(std::uint32_t index) : m_index(index) {}
    ~LoggingInterface() override { Note("Delete"); }

    bool HandleMessage(InterfaceMessage* message) override;
    void Startup() override { Note("Startup"); }
    void PostStartup() override { Note("PostStartup"); }
    void Run(std::uint32_t gameTimeMs, float timeDelta) override;
    void Shutdown() override { Note("Shutdown"); }
    std::uint32_t GetInterfaceIndex() override { return m_index; }
    void ReloadData(std::uint64_t, std::int32_t) override {}
    void SetStarted() override {
        ZatInterface::SetStarted();
        Note("SetStarted");
    }

    // Answers of the game-object, resource and UI stand-ins.
    static std::uint64_t s_localCharacter;
    static std::uint8_t s_gmLevel;
    static float s_downloadProgress;
    static std::vector<float> s_deltas;  // of slot 0
    static std::vector<std::uint32_t> s_afkLevels;
    static std::vector<std::u16string> s_chatLines;
    static std::vector<std::u16string> s_networkTexts;

protected:
    void Note(const std::string& what);

private:
    std::uint32_t m_index;
};

// Fills the client's creation table with logging interfaces (each created
// interface notes "Create <index>"); Restore puts the real table back.
void UseLoggingInterfaces();
void RestoreInterfaceCreation();
