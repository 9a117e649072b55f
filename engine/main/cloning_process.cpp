#include "engine/main/cloning_process.h"

std::uint32_t NiCloningProcess::ms_eDefaultCopyType = NiCloningProcess::COPY_NONE;

NiCloningProcess::NiCloningProcess(std::uint32_t uiHashSize)
    : m_pkCloneMap(new NiTPointerMap<const NiObject*, NiObject*>(uiHashSize)),
      m_pkProcessMap(new NiTHashSet<const NiObject*>(uiHashSize)),
      m_eCopyType(ms_eDefaultCopyType) {}

NiCloningProcess::~NiCloningProcess() {
    delete m_pkCloneMap;
    delete m_pkProcessMap;
}
