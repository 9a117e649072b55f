// The requests of the configuration interface, answered at once.
#include "client/core/config/cfg_memory_words.h"
#include "client/core/config/hardware_spec.h"
#include "client/core/config/zat_cfg_interface.h"
#include "client/core/requests/requests_4000.h"
#include "platform/win/memory_status.h"

bool ZatCFGInterface::HandleMessage(InterfaceMessage* message) {
    if (message == nullptr) return false;
    switch (message->m_id) {
        case CFGGetValueRequest::kId:
            GetValues(static_cast<CFGGetValueRequest*>(message)->m_values);
            return true;
        case CFGSetValueRequest::kId: {
            auto* set = static_cast<CFGSetValueRequest*>(message);
            SetValues(set->m_values, set->m_addNew, set->m_characterSpecific, set->m_bootOnly);
            return true;
        }
        case 4002: {
            auto* cpu = static_cast<CFGCpuInfoRequest*>(message);
            std::vector<CpuRegistryRecord> records;
            if (GetCpuRegistryInfo(records)) {
                cpu->m_processorCount = static_cast<std::uint32_t>(records.size());
                cpu->m_clockMHz = records.front().mhz;
            } else {
                cpu->m_processorCount = 0;
                cpu->m_clockMHz = MeasureCpuMHz();
            }
            return true;
        }
        case CFGMemoryRequest::kId: {
            win::MEMORYSTATUSEX status;
            if (!win::GlobalMemoryStatusEx(&status)) status.ullTotalPhys = 0;
            SetCFGMemoryKB(*static_cast<CFGCpuInfoRequest*>(message), status.ullTotalPhys >> 10);
            return true;
        }
        case CFGAutoDetectSpecRequest::kId:
            AutoDetectSpec();
            return true;
        case CFGReloadRequest::kId:
            Reload(static_cast<CFGReloadRequest*>(message)->m_characterName);
            return true;
        case CFGSaveRequest::kId:
            Save();
            return true;
        case CFGDeleteCharacterSettingsRequest::kId:
            DeleteCharacterSettings(
                static_cast<CFGDeleteCharacterSettingsRequest*>(message)->m_characterName);
            return true;
        case CFGGetFolderRequest::kId:
            static_cast<CFGGetFolderRequest*>(message)->m_folder = m_configFolder;
            return true;
        case CFGApplyMinSpecRequest::kId:
            ApplyMinSpec();
            return true;
        case CFGApplyMidSpecRequest::kId:
            ApplyMidSpec();
            return true;
        case CFGApplyHighSpecRequest::kId:
            ApplyHighSpec();
            return true;
        case CFGGetPlatformRequest::kId:
            static_cast<CFGGetPlatformRequest*>(message)->m_platform = GetPlatformName();
            return true;
        case CFGGetSpecLevelRequest::kId:
            static_cast<CFGGetSpecLevelRequest*>(message)->m_specLevel = GetSpecLevel();
            return true;
        default:
            return false;  // 4007 and every id outside 4000-4014
    }
}
