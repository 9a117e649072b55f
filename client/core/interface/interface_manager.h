#pragma once
// The table of the client's sixteen interface slots. Every interface reaches
// every other through it, by slot index:
//   0 configuration, 1 resource manager, 2 input, 3 database, 4 game objects,
//   5 physics, 6 camera, 7 sound, 8 level, 10 network, 11 script,
//   13 brick building, 14 UI, 15 render (9 and 12 stay empty).
// The manager owns nothing: the client creates and deletes the interfaces.
#include <cstdint>
#include <string>

class InterfaceMessage;
class ZatInterface;
struct lua_State;

inline constexpr std::uint32_t ZAT_MAIN_INTERFACE_CFG = 0;
inline constexpr std::uint32_t ZAT_MAIN_INTERFACE_RESMGR = 1;
inline constexpr std::uint32_t ZAT_MAIN_INTERFACE_INPUT = 2;
inline constexpr std::uint32_t ZAT_MAIN_INTERFACE_DB = 3;
inline constexpr std::uint32_t ZAT_MAIN_INTERFACE_GAMEOBJ = 4;
inline constexpr std::uint32_t ZAT_MAIN_INTERFACE_PHYSICS = 5;
inline constexpr std::uint32_t ZAT_MAIN_INTERFACE_CAMERA = 6;
inline constexpr std::uint32_t ZAT_MAIN_INTERFACE_SOUND = 7;
inline constexpr std::uint32_t ZAT_MAIN_INTERFACE_LEVEL = 8;
inline constexpr std::uint32_t ZAT_MAIN_INTERFACE_NETWORK = 10;
inline constexpr std::uint32_t ZAT_MAIN_INTERFACE_SCRIPT = 11;
inline constexpr std::uint32_t ZAT_MAIN_INTERFACE_BBB = 13;
inline constexpr std::uint32_t ZAT_MAIN_INTERFACE_UI = 14;
inline constexpr std::uint32_t ZAT_MAIN_INTERFACE_RENDER = 15;
inline constexpr std::uint32_t ZAT_INTERFACE_SLOT_COUNT = 16;

class ZatInterfaceManager {
public:
    static ZatInterfaceManager* Get();

    // Refused (false) when the interface's slot already holds a real interface
    // or its index is out of range.
    bool RegisterInterface(ZatInterface* iface);
    // Null for an empty slot.
    ZatInterface* GetInterface(std::uint32_t index);
    // Empties the slot and returns what was there (possibly the null interface).
    ZatInterface* RemoveInterface(std::uint32_t index);

    // Sends: the receiver answers in the message, which stays the sender's.
    bool Dispatch(std::uint32_t index, InterfaceMessage* message);
    // Posts: the receiver's queue takes the message (an empty slot deletes it).
    void PostMessage(std::uint32_t index, float priority, InterfaceMessage* message);

    void Startup();
    void PostStartup();
    void Run(std::uint32_t gameTimeMs, float timeDelta);
    // Slots 14 down to 0, then the render interface (15) last.
    void Shutdown();
    void RegisterScriptBindings(lua_State* scriptState);

    // Empties the shared info text, lets every slot append to it, returns it.
    std::u16string& CollectInfo();

private:
    ZatInterfaceManager();
    ZatInterface* Slot(std::uint32_t index);

    ZatInterface* m_interfaces[ZAT_INTERFACE_SLOT_COUNT];
};

inline constexpr std::size_t kInfoTextLimit = 32000;
inline constexpr std::size_t kInfoLineBufferSize = 2048;

// The crash handler's information callback: the characters of CollectInfo().
const char16_t* GetCrashReportInfo();

// Appends line + "\n" unless the line is null or the text would grow beyond
// 32000 characters (the line's own length counted).
bool AppendInfoText(std::u16string& text, const char16_t* line);
// Formats into a buffer of 2048 characters (longer results are cut) and
// appends the result with AppendInfoText; false for a null or empty format.
bool AppendInfoLine(std::u16string& text, const char16_t* format, ...);
