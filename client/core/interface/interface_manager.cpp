#include "client/core/interface/interface_manager.h"

#include <cstdarg>

#include "client/core/interface/interface_message.h"
#include "client/core/interface/zat_interface.h"
#include "client/core/util/wide_format.h"

namespace {

// Room for the whole text is reserved when it is made, so that filling it
// (also on the crash path) does not allocate.
std::u16string& SharedInfoText() {
    static std::u16string text = [] {
        std::u16string reserved;
        reserved.reserve(kInfoTextLimit);
        return reserved;
    }();
    return text;
}

}  // namespace

ZatInterfaceManager* ZatInterfaceManager::Get() {
    static ZatInterfaceManager manager;
    return &manager;
}

ZatInterfaceManager::ZatInterfaceManager() {
    for (auto& slot : m_interfaces) slot = &NullInterface::Instance();
}

// Out-of-range indices are treated like empty slots.
ZatInterface* ZatInterfaceManager::Slot(std::uint32_t index) {
    if (index >= ZAT_INTERFACE_SLOT_COUNT) return &NullInterface::Instance();
    return m_interfaces[index];
}

bool ZatInterfaceManager::RegisterInterface(ZatInterface* iface) {
    if (iface == nullptr) return false;
    const std::uint32_t index = iface->GetInterfaceIndex();
    if (index >= ZAT_INTERFACE_SLOT_COUNT) return false;
    if (m_interfaces[index] != &NullInterface::Instance()) return false;
    m_interfaces[index] = iface;
    return true;
}

ZatInterface* ZatInterfaceManager::GetInterface(std::uint32_t index) {
    ZatInterface* iface = Slot(index);
    return iface == &NullInterface::Instance() ? nullptr : iface;
}

ZatInterface* ZatInterfaceManager::RemoveInterface(std::uint32_t index) {
    if (index >= ZAT_INTERFACE_SLOT_COUNT) return &NullInterface::Instance();
    ZatInterface* previous = m_interfaces[index];
    m_interfaces[index] = &NullInterface::Instance();
    return previous;
}

bool ZatInterfaceManager::Dispatch(std::uint32_t index, InterfaceMessage* message) {
    return Slot(index)->HandleMessage(message);
}

void ZatInterfaceManager::PostMessage(std::uint32_t index, float priority, InterfaceMessage* message) {
    Slot(index)->PostMessage(priority, message);
}

void ZatInterfaceManager::Startup() {
    for (auto* iface : m_interfaces) iface->Startup();
}

void ZatInterfaceManager::PostStartup() {
    for (auto* iface : m_interfaces) iface->PostStartup();
}

void ZatInterfaceManager::Run(std::uint32_t gameTimeMs, float timeDelta) {
    for (auto* iface : m_interfaces) iface->Run(gameTimeMs, timeDelta);
}

void ZatInterfaceManager::Shutdown() {
    for (int i = static_cast<int>(ZAT_MAIN_INTERFACE_RENDER) - 1; i >= 0; --i) m_interfaces[i]->Shutdown();
    m_interfaces[ZAT_MAIN_INTERFACE_RENDER]->Shutdown();
}

void ZatInterfaceManager::RegisterScriptBindings(lua_State* scriptState) {
    for (auto* iface : m_interfaces) iface->RegisterScriptBindings(scriptState);
}

std::u16string& ZatInterfaceManager::CollectInfo() {
    std::u16string& text = SharedInfoText();
    text.clear();
    for (auto* iface : m_interfaces) iface->AppendInfo(text);
    return text;
}

const char16_t* GetCrashReportInfo() { return ZatInterfaceManager::Get()->CollectInfo().c_str(); }

bool AppendInfoText(std::u16string& text, const char16_t* line) {
    if (line == nullptr) return false;
    const std::u16string_view view(line);
    if (text.size() + view.size() > kInfoTextLimit) return false;
    text.append(view);
    text.push_back(u'\n');
    return true;
}

bool AppendInfoLine(std::u16string& text, const char16_t* format, ...) {
    if (format == nullptr || format[0] == u'\0') return false;
    static char16_t buffer[kInfoLineBufferSize];
    va_list args;
    va_start(args, format);
    FormatWideNV(buffer, kInfoLineBufferSize, format, args);
    va_end(args);
    return AppendInfoText(text, buffer);
}
