#include "engine/main/scm_extra_data.h"

#include "engine/system/raw_alloc.h"

#include <new>

NiImplementRTTI(NiSCMExtraData, NiExtraData);

namespace ni_scm_extra_data {
NiSCMExtraData::Entry* NewTable(std::uint32_t uiCount) {
    if (uiCount == 0) {
        return nullptr;
    }
    void* pvTable = NiMalloc(sizeof(NiSCMExtraData::Entry) * static_cast<std::size_t>(uiCount));
    auto* pkTable = static_cast<NiSCMExtraData::Entry*>(pvTable);
    for (std::uint32_t ui = 0; ui < uiCount; ++ui) {
        new (&pkTable[ui]) NiSCMExtraData::Entry();
    }
    return pkTable;
}
}  // namespace ni_scm_extra_data

NiSCMExtraData::NiSCMExtraData(std::uint32_t uiFirstCount, std::uint32_t uiSecondCount)
    : m_uiFirstCount(uiFirstCount), m_uiSecondCount(uiSecondCount) {
    SetName(CACHE_NAME);
    m_apkTables[0] = ni_scm_extra_data::NewTable(uiFirstCount);
    m_apkTables[1] = ni_scm_extra_data::NewTable(uiSecondCount);
    m_apkTables[2] = ni_scm_extra_data::NewTable(uiFirstCount);
}

NiSCMExtraData::~NiSCMExtraData() {
    for (Entry*& pkTable : m_apkTables) {
        NiFree(pkTable);
        pkTable = nullptr;
    }
}

NiSCMExtraData::Entry* NiSCMExtraData::GetTable(std::uint32_t uiTable) const {
    return uiTable < 3 ? m_apkTables[uiTable] : nullptr;
}

std::uint32_t NiSCMExtraData::GetTableSize(std::uint32_t uiTable) const {
    if (uiTable >= 3 || !m_apkTables[uiTable]) {
        return 0;
    }
    return uiTable == 1 ? m_uiSecondCount : m_uiFirstCount;
}
