// The in-memory form of a KFM file: a character's scene file and model root,
// its sequences (each a sequence of a KF file, by id), the transition from
// any sequence to any other, and its sequence groups (layers). Read from the
// binary form (1.2.0.0 to 2.2.0.0) and the older text form; never written by
// the engine.
#pragma once

#include "engine/animation/interpolator_tag.h"
#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/shared_string.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class NiBinaryStream;

class NiKFMModel : public NiRefObject {
public:
    // Operation results.
    enum : std::uint32_t {
        KFM_SUCCESS = 0,
        KFM_ERR_SEQUENCE = 2,
        KFM_ERR_TRANSITION = 3,
        KFM_ERR_TRANSITION_TYPE = 4,
        KFM_ERR_NULL_TEXT_KEYS = 6,
        KFM_ERR_INFINITE_CHAIN = 10,
        KFM_ERR_SEQUENCE_GROUP = 11,
        KFM_ERR_FILE_IO = 13,
        KFM_ERR_FILE_FORMAT = 14,
        KFM_ERR_FILE_VERSION = 15,
        KFM_ERR_ENDIAN_MISMATCH = 16,
    };
    enum TransitionType : std::uint32_t {
        TYPE_BLEND = 0,
        TYPE_MORPH = 1,
        TYPE_CROSSFADE = 2,
        TYPE_CHAIN = 3,
        TYPE_DEFAULT_SYNC = 4,
        TYPE_DEFAULT_NONSYNC = 5,
    };
    static constexpr std::uint32_t RECORD_ORDINARY = 6;
    static constexpr std::uint32_t NO_ID = 0xFFFFFFFEu;  // -2
    static constexpr std::uint32_t MAX_CHAIN_IDS = 1000;
    static constexpr std::uint32_t BINARY_VERSION = 0x02020000;  // 2.2.0.0

    struct KFMChainStep {
        std::uint32_t m_uiSequenceID = 0;
        float m_fDuration = 0.0f;
    };

    struct KFMTransition {
        std::uint32_t m_eTransType = TYPE_BLEND;
        float m_fTransDuration = 0.0f;
        std::vector<NiSharedStringPair> m_kTextKeyPairs;
        std::vector<KFMChainStep> m_kStepList;
        std::uint32_t m_eRecordKind = RECORD_ORDINARY;
    };

    struct KFMSequence {
        std::uint32_t m_uiId = 0;
        NiSharedString m_kKfFile;
        std::uint32_t m_uiKfIndex = 0;
        // Destination id to transition; shared defaults are not owned.
        std::map<std::uint32_t, KFMTransition*> m_kTransitionTable;
    };

    struct KFMGroupMember {
        std::uint32_t m_uiSequenceID = 0;
        std::int32_t m_iPriority = 0;
        float m_fWeight = 1.0f;
        float m_fEaseInTime = 0.0f;
        float m_fEaseOutTime = 0.0f;
        std::uint32_t m_uiSynchronizeToID = NO_ID;
    };

    struct KFMSequenceGroup {
        std::uint32_t m_uiId = 0;
        NiSharedString m_kGroupName;
        std::vector<KFMGroupMember> m_kMembers;
    };

    NiKFMModel();
    ~NiKFMModel() override;
    NiKFMModel(const NiKFMModel&) = delete;
    NiKFMModel& operator=(const NiKFMModel&) = delete;

    // ---- loading
    std::uint32_t LoadKfmFile(const char* pcPath);
    // The file's content from a stream; the base folder is left as it is.
    std::uint32_t ReadKfm(NiBinaryStream& kStream);

    // ---- building
    std::uint32_t AddSequence(std::uint32_t uiId, const NiSharedString& kFile, std::uint32_t uiKfIndex);
    std::uint32_t AddTransition(std::uint32_t uiSource, std::uint32_t uiDestination, std::uint32_t uiType,
                                float fDuration);
    std::uint32_t AddTextKeyPair(std::uint32_t uiSource, std::uint32_t uiDestination,
                                 const NiSharedString& kStart, const NiSharedString& kTarget);
    std::uint32_t AddChainStep(std::uint32_t uiSource, std::uint32_t uiDestination, std::uint32_t uiSequence,
                               float fDuration);
    std::uint32_t AddSequenceGroup(std::uint32_t uiId, const NiSharedString& kName);
    std::uint32_t AddGroupMember(std::uint32_t uiGroup, std::uint32_t uiSequence, std::int32_t iPriority,
                                 float fWeight, float fEaseIn, float fEaseOut);

    // ---- queries
    // The ids in table order; the caller frees the array with NiFree.
    void GetSequenceIDs(std::uint32_t& uiCount, std::uint32_t*& puiIDs) const;
    std::vector<std::uint32_t> GetSequenceIDList() const;
    std::vector<std::uint32_t> GetSequenceGroupIDList() const;
    NiSharedString GetFullKFPath(std::uint32_t uiId) const;
    NiSharedString GetKFDirectory(std::uint32_t uiId) const;
    NiSharedString GetFullModelPath() const;
    KFMTransition* GetTransition(std::uint32_t uiSource, std::uint32_t uiDestination) const;
    KFMSequence* GetSequence(std::uint32_t uiId) const;
    KFMSequenceGroup* GetSequenceGroup(std::uint32_t uiId) const;

    const NiSharedString& GetBaseFolder() const { return m_kBaseFolder; }
    void SetBaseFolder(const NiSharedString& kFolder) { m_kBaseFolder = kFolder; }
    const NiSharedString& GetSceneFile() const { return m_kSceneFile; }
    void SetSceneFile(const NiSharedString& kFile) { m_kSceneFile = kFile; }
    const NiSharedString& GetRootName() const { return m_kRootName; }
    void SetRootName(const NiSharedString& kName) { m_kRootName = kName; }
    KFMTransition* GetDefaultSync() const { return m_pkDefaultSync; }
    KFMTransition* GetDefaultNonSync() const { return m_pkDefaultNonSync; }

private:
    friend class NiKFMReader;

    bool IsShared(const KFMTransition* pkTransition) const {
        return pkTransition == m_pkDefaultSync || pkTransition == m_pkDefaultNonSync;
    }
    void DestroySequence(KFMSequence* pkSequence);
    void SetTransition(KFMSequence* pkSequence, std::uint32_t uiDestination, KFMTransition* pkTransition);
    void ExpandChain(std::uint32_t uiSource, std::uint32_t uiDestination, const KFMTransition* pkChain,
                     std::vector<std::uint32_t>& kIDs, std::uint32_t uiDepth) const;
    void ResolveChainDurations();
    NiSharedString JoinToBase(const NiSharedString& kPath) const;

    NiSharedString m_kBaseFolder;
    NiSharedString m_kSceneFile;
    NiSharedString m_kRootName;
    std::map<std::uint32_t, KFMSequence*> m_kSequenceTable;
    std::map<std::uint32_t, KFMSequenceGroup*> m_kGroupTable;
    KFMTransition* m_pkDefaultSync;
    KFMTransition* m_pkDefaultNonSync;
};

using NiKFMModelPtr = NiRefPtr<NiKFMModel>;
