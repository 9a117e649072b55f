#include "tools/kfm/kfm_writer.h"

#include "engine/main/stream.h"

#include <cstdio>
#include <cstring>

namespace kfm_writer {

class Bytes {
public:
    explicit Bytes(bool bBig) : m_bBig(bBig) {}
    void U8(std::uint8_t uc) { m_kData.push_back(uc); }
    void U32(std::uint32_t ui) {
        for (int i = 0; i < 4; ++i) {
            int iShift = m_bBig ? (3 - i) * 8 : i * 8;
            m_kData.push_back(static_cast<unsigned char>(ui >> iShift));
        }
    }
    void F32(float f) {
        std::uint32_t ui = 0;
        std::memcpy(&ui, &f, 4);
        U32(ui);
    }
    void Text(const char* pc) {
        std::uint32_t uiLength = pc ? static_cast<std::uint32_t>(std::strlen(pc)) : 0;
        U32(uiLength);
        for (std::uint32_t i = 0; i < uiLength; ++i) {
            m_kData.push_back(static_cast<unsigned char>(pc[i]));
        }
    }
    void Raw(const std::string& k) { m_kData.insert(m_kData.end(), k.begin(), k.end()); }
    void SetBig(bool bBig) { m_bBig = bBig; }
    std::vector<unsigned char> m_kData;

private:
    bool m_bBig;
};

std::string VersionText(std::uint32_t ui) {
    char ac[32];
    std::snprintf(ac, sizeof(ac), "%u.%u.%u.%u", ui >> 24, (ui >> 16) & 0xFF, (ui >> 8) & 0xFF, ui & 0xFF);
    return ac;
}

const char* StripPrefix(const char* pc, const std::string& kPrefix) {
    if (pc && !kPrefix.empty() && std::strncmp(pc, kPrefix.c_str(), kPrefix.size()) == 0) {
        return pc + kPrefix.size();
    }
    return pc;
}

}  // namespace kfm_writer

std::vector<unsigned char> KfmWriteBinary(const NiKFMModel& kModel, const KfmWriteOptions& kOptions) {
    using kfm_writer::Bytes;
    std::uint32_t uiVersion = kOptions.m_uiVersion;
    Bytes kOut(false);
    kOut.Raw(";Rirudeze KFM File Version " + kfm_writer::VersionText(uiVersion) + "b\n");
    if (uiVersion >= NiPackVersion(1, 2, 6, 0)) {
        kOut.U8(kOptions.m_ucLittleEndian);
        kOut.SetBig(kOptions.m_ucLittleEndian != 1);
    }
    bool bDefaults = !kOptions.m_kDefaultModelPath.empty() || !kOptions.m_kDefaultKFPath.empty();
    if (uiVersion < NiPackVersion(1, 2, 3, 0)) {
        kOut.U8(bDefaults ? 1 : 0);
        if (bDefaults) {
            kOut.Text(kOptions.m_kDefaultModelPath.c_str());
            kOut.Text(kOptions.m_kDefaultKFPath.c_str());
        }
    } else {
        bDefaults = false;
    }
    kOut.Text(bDefaults ? kfm_writer::StripPrefix(kModel.GetSceneFile().c_str(), kOptions.m_kDefaultModelPath)
                        : kModel.GetSceneFile().c_str());
    kOut.Text(kModel.GetRootName().c_str());
    if (uiVersion >= NiPackVersion(1, 2, 2, 0)) {
        kOut.U32(kModel.GetDefaultSync()->m_eTransType);
        kOut.U32(kModel.GetDefaultNonSync()->m_eTransType);
        kOut.F32(kModel.GetDefaultSync()->m_fTransDuration);
        kOut.F32(kModel.GetDefaultNonSync()->m_fTransDuration);
    }
    std::vector<std::uint32_t> kIDs = kModel.GetSequenceIDList();
    kOut.U32(static_cast<std::uint32_t>(kIDs.size()));
    for (std::uint32_t uiId : kIDs) {
        const NiKFMModel::KFMSequence* pkSequence = kModel.GetSequence(uiId);
        kOut.U32(uiId);
        if (uiVersion < NiPackVersion(1, 2, 5, 0)) {
            kOut.Text("old name");
        }
        kOut.Text(bDefaults
                      ? kfm_writer::StripPrefix(pkSequence->m_kKfFile.c_str(), kOptions.m_kDefaultKFPath)
                      : pkSequence->m_kKfFile.c_str());
        kOut.U32(pkSequence->m_uiKfIndex);
        kOut.U32(static_cast<std::uint32_t>(pkSequence->m_kTransitionTable.size()));
        for (const auto& [uiDest, pkTransition] : pkSequence->m_kTransitionTable) {
            kOut.U32(uiDest);
            if (pkTransition == kModel.GetDefaultSync() || pkTransition == kModel.GetDefaultNonSync()) {
                kOut.U32(pkTransition == kModel.GetDefaultSync() ? NiKFMModel::TYPE_DEFAULT_SYNC
                                                                 : NiKFMModel::TYPE_DEFAULT_NONSYNC);
                continue;
            }
            kOut.U32(pkTransition->m_eTransType);
            kOut.F32(pkTransition->m_fTransDuration);
            kOut.U32(static_cast<std::uint32_t>(pkTransition->m_kTextKeyPairs.size()));
            for (const auto& kPair : pkTransition->m_kTextKeyPairs) {
                kOut.Text(kPair.m_kFirst.c_str());
                kOut.Text(kPair.m_kSecond.c_str());
            }
            bool bLead = uiVersion < NiPackVersion(1, 2, 4, 0) && !pkTransition->m_kStepList.empty();
            kOut.U32(static_cast<std::uint32_t>(pkTransition->m_kStepList.size() + (bLead ? 1 : 0)));
            if (bLead) {
                kOut.U32(uiId);
                kOut.F32(0.0f);
            }
            for (const auto& kStep : pkTransition->m_kStepList) {
                kOut.U32(kStep.m_uiSequenceID);
                kOut.F32(kStep.m_fDuration);
            }
        }
    }
    std::vector<std::uint32_t> kGroups = kModel.GetSequenceGroupIDList();
    kOut.U32(static_cast<std::uint32_t>(kGroups.size()));
    for (std::uint32_t uiGroup : kGroups) {
        const NiKFMModel::KFMSequenceGroup* pkGroup = kModel.GetSequenceGroup(uiGroup);
        kOut.U32(uiGroup);
        kOut.Text(pkGroup->m_kGroupName.c_str());
        kOut.U32(static_cast<std::uint32_t>(pkGroup->m_kMembers.size()));
        for (const auto& kMember : pkGroup->m_kMembers) {
            kOut.U32(kMember.m_uiSequenceID);
            kOut.U32(static_cast<std::uint32_t>(kMember.m_iPriority));
            kOut.F32(kMember.m_fWeight);
            kOut.F32(kMember.m_fEaseInTime);
            kOut.F32(kMember.m_fEaseOutTime);
            if (uiVersion >= NiPackVersion(1, 2, 1, 0)) {
                kOut.U32(kMember.m_uiSynchronizeToID);
            }
        }
    }
    return kOut.m_kData;
}

std::vector<unsigned char> KfmWriteText(const NiKFMModel& kModel) {
    auto Or = [](const NiSharedString& k) { return std::string(k.Exists() ? k.c_str() : "NULL"); };
    std::string kText = ";Rirudeze KFM File Version 1.1.0.0\n; written for tests\n";
    kText += "MODEL#" + Or(kModel.GetSceneFile()) + "#" + Or(kModel.GetRootName()) + "\n";
    for (std::uint32_t uiId : kModel.GetSequenceIDList()) {
        const NiKFMModel::KFMSequence* pkSequence = kModel.GetSequence(uiId);
        kText += "ANIMATION#EVENTCODE " + std::to_string(uiId) + "#name#" + Or(pkSequence->m_kKfFile) +
                 "#INDEX " + std::to_string(pkSequence->m_uiKfIndex) + "\n";
        for (const auto& [uiDest, pkTransition] : pkSequence->m_kTransitionTable) {
            std::uint32_t uiType = pkTransition->m_eTransType;
            const char* pcType = uiType == NiKFMModel::TYPE_MORPH ? "MORPH" : "BLEND";
            kText += "\tTRANSITION#EVENTCODE " + std::to_string(uiDest) + "#TYPE " + pcType + "#DURATION " +
                     std::to_string(pkTransition->m_fTransDuration) + "#INTERMEDIATEANIMS " +
                     std::to_string(pkTransition->m_kStepList.size());
            for (const auto& kStep : pkTransition->m_kStepList) {
                kText += "#" + std::to_string(kStep.m_uiSequenceID);
            }
            kText += "#TEXTKEYPAIRS " + std::to_string(pkTransition->m_kTextKeyPairs.size());
            for (const auto& kPair : pkTransition->m_kTextKeyPairs) {
                kText += "#" + Or(kPair.m_kFirst) + "#" + Or(kPair.m_kSecond);
            }
            kText += "\n";
        }
    }
    for (std::uint32_t ui : kModel.GetSequenceGroupIDList()) {
        if (const NiKFMModel::KFMSequenceGroup* pkGroup = kModel.GetSequenceGroup(ui)) {
            kText += "LAYERGROUP#GROUPID " + std::to_string(ui) + "#" + Or(pkGroup->m_kGroupName) +
                     "#LAYERS " + std::to_string(pkGroup->m_kMembers.size());
            for (const auto& kMember : pkGroup->m_kMembers) {
                kText +=
                    "#" + std::to_string(kMember.m_uiSequenceID) + "#" + std::to_string(kMember.m_iPriority);
            }
            kText += "\n";
        }
    }
    kText += "END_KFM_FILE\n";
    return {kText.begin(), kText.end()};
}

NiKFMModelPtr KfmBuildSampleModel() {
    NiKFMModelPtr spModel = new NiKFMModel;
    spModel->SetSceneFile("actor.nif");
    spModel->SetRootName("Bip01");
    spModel->AddSequence(1, "walk.kf", 0);
    spModel->AddSequence(2, "walk.kf", 1);
    spModel->AddSequence(3, "run.kf", 0);
    spModel->AddTransition(1, 2, NiKFMModel::TYPE_BLEND, 0.5f);
    spModel->AddTextKeyPair(1, 2, "end", "start");
    spModel->AddTransition(2, 1, NiKFMModel::TYPE_MORPH, 0.25f);
    spModel->AddTransition(1, 3, NiKFMModel::TYPE_CHAIN, 0.3f);
    spModel->AddChainStep(1, 3, 2, -1.0f);
    spModel->AddTransition(3, 1, NiKFMModel::TYPE_DEFAULT_NONSYNC, 0.0f);
    spModel->AddSequenceGroup(7, "upper");
    spModel->AddGroupMember(7, 1, 5, 0.5f, 0.1f, 0.2f);
    spModel->AddGroupMember(7, 3, 2, 1.0f, 0.0f, 0.0f);
    return spModel;
}

std::vector<std::pair<std::string, std::vector<unsigned char>>> KfmBuildSeedFiles() {
    NiKFMModelPtr spModel = KfmBuildSampleModel();
    std::vector<std::pair<std::string, std::vector<unsigned char>>> kSeeds;
    kSeeds.emplace_back("sample_text.kfm", KfmWriteText(*spModel));
    const std::uint32_t auiVersions[] = {0x01020000, 0x01020100, 0x01020200, 0x01020300,
                                         0x01020400, 0x01020500, 0x01020600, 0x02020000};
    for (std::uint32_t uiVersion : auiVersions) {
        KfmWriteOptions kOptions;
        kOptions.m_uiVersion = uiVersion;
        char acName[64];
        std::snprintf(acName, sizeof(acName), "sample_%08x.kfm", uiVersion);
        kSeeds.emplace_back(acName, KfmWriteBinary(*spModel, kOptions));
    }
    KfmWriteOptions kBig;
    kBig.m_ucLittleEndian = 0;
    kSeeds.emplace_back("sample_big_endian.kfm", KfmWriteBinary(*spModel, kBig));
    return kSeeds;
}
