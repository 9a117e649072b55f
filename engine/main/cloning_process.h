// One cloning of an object graph: which source objects have clones (so that
// shared objects are cloned once) and which clones have been processed.
#pragma once

#include "engine/main/tmap.h"
#include "engine/system/mem_object.h"

#include <cstdint>

class NiObject;

class NiCloningProcess : public NiMemObject {
public:
    // How clones of named objects get their names. Objects that keep lists
    // of nodes or effects carry none of them into the clone with COPY_NONE,
    // only cloned ones with COPY_EXACT, and cloned ones or else the source's
    // own with COPY_UNIQUE.
    enum CopyType : std::uint32_t {
        COPY_NONE = 0,    // no name
        COPY_EXACT = 1,   // the same name
        COPY_UNIQUE = 2,  // the name followed by the append character
    };

    explicit NiCloningProcess(std::uint32_t uiHashSize = 37);
    ~NiCloningProcess();
    NiCloningProcess(const NiCloningProcess&) = delete;
    NiCloningProcess& operator=(const NiCloningProcess&) = delete;

    NiTPointerMap<const NiObject*, NiObject*>* m_pkCloneMap;
    NiTHashSet<const NiObject*>* m_pkProcessMap;
    std::uint32_t m_eCopyType;
    // Read by the scene-graph cloning code; both 1 for a new process.
    std::uint32_t m_auiSceneFlags[2] = {1, 1};
    char m_cAppendChar = '$';

    // The copy type new processes start with (COPY_NONE at program start).
    // The game's own callers set COPY_EXACT on their processes.
    static void SetDefaultCopyType(std::uint32_t eCopyType) { ms_eDefaultCopyType = eCopyType; }
    static std::uint32_t GetDefaultCopyType() { return ms_eDefaultCopyType; }

private:
    static std::uint32_t ms_eDefaultCopyType;
};
