// The two file forms of KFM files: the binary form (1.2.0.0 to 2.2.0.0) and
// the older line-based text form. Every count is bounded by the bytes left,
// strings by 1,023 bytes and version texts by 15 characters.
#include "engine/animation/kfm_model.h"

#include "engine/main/stream.h"
#include "engine/system/binary_stream.h"
#include "engine/system/engine_log.h"
#include "engine/system/file_stream.h"
#include "engine/system/path.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace ni_kfm_reader {

constexpr const char* HEADER_PREFIX = ";Rirudeze KFM File Version ";
constexpr std::size_t HEADER_PREFIX_LENGTH = 27;
constexpr std::uint32_t LINE_SIZE = 256;  // 255 characters and the terminator
constexpr std::uint32_t MAX_STRING = 1023;
constexpr std::uint32_t MAX_VERSION_TEXT = 15;

}  // namespace ni_kfm_reader

// Friend of the model: the readers add records directly.
class NiKFMReader {
public:
    NiKFMReader(NiKFMModel& kModel, NiBinaryStream& kStream) : m_kModel(kModel), m_kStream(kStream) {}

    std::uint32_t Read();

private:
    // ---- binary form
    std::uint32_t ReadBinary();
    bool U8(std::uint8_t& uc);
    bool U32(std::uint32_t& ui);
    bool F32(float& f);
    // A string (u32 length and bytes); bOk false on a damaged field.
    bool String(std::string& kOut, bool& bPresent);
    bool Count(std::uint32_t& uiCount, std::uint32_t uiMinRecordBytes);
    std::string FixPath(const std::string& kPrefix, const std::string& kPath) const;
    bool ReadTransition(NiKFMModel::KFMSequence& kSequence);
    bool ReadSequence();
    bool ReadGroup();

    // ---- text form
    std::uint32_t ReadText();
    bool NextLine(std::vector<std::string>& kFields);

    NiKFMModel& m_kModel;
    NiBinaryStream& m_kStream;
    std::uint32_t m_uiVersion = 0;
    bool m_bSwap = false;
    bool m_bHasDefaults = false;
    std::string m_kDefaultModelPath;
    std::string m_kDefaultKFPath;
};

using namespace ni_kfm_reader;

std::uint32_t NiKFMReader::Read() {
    char acLine[LINE_SIZE];
    if (NiBinaryStream::ReadLine(&m_kStream, acLine, sizeof(acLine)) == 0 ||
        std::strncmp(acLine, HEADER_PREFIX, HEADER_PREFIX_LENGTH) != 0) {
        return NiKFMModel::KFM_ERR_FILE_VERSION;
    }
    std::string kVersion(acLine + HEADER_PREFIX_LENGTH);
    bool bBinary = !kVersion.empty() && kVersion.back() == 'b';
    if (bBinary) {
        kVersion.pop_back();
    }
    if (kVersion.size() > MAX_VERSION_TEXT) {
        return NiKFMModel::KFM_ERR_FILE_VERSION;
    }
    m_uiVersion = NiStream::GetVersionFromString(kVersion.c_str());
    if (m_uiVersion < NiPackVersion(1, 2, 0, 0)) {
        return ReadText();
    }
    if (m_uiVersion > NiKFMModel::BINARY_VERSION) {
        return NiKFMModel::KFM_ERR_FILE_VERSION;
    }
    if (!bBinary) {
        return NiKFMModel::KFM_ERR_FILE_FORMAT;
    }
    return ReadBinary();
}

// --------------------------------------------------------------- binary form

bool NiKFMReader::U8(std::uint8_t& uc) {
    return m_kStream.GetRemainingBytes() >= 1 && m_kStream.Read(&uc, 1) == 1;
}

bool NiKFMReader::U32(std::uint32_t& ui) {
    std::uint32_t uiSize = 4;
    return m_kStream.GetRemainingBytes() >= 4 && m_kStream.BinaryRead(&ui, 4, &uiSize, 1) == 4;
}

bool NiKFMReader::F32(float& f) {
    std::uint32_t uiSize = 4;
    return m_kStream.GetRemainingBytes() >= 4 && m_kStream.BinaryRead(&f, 4, &uiSize, 1) == 4;
}

bool NiKFMReader::String(std::string& kOut, bool& bPresent) {
    kOut.clear();
    bPresent = false;
    std::uint32_t uiLength = 0;
    if (!U32(uiLength)) {
        return false;
    }
    if (static_cast<std::int32_t>(uiLength) <= 0) {
        return true;
    }
    if (uiLength > MAX_STRING || m_kStream.GetRemainingBytes() < uiLength) {
        NiEngineLog("KFM file: string of %u bytes refused", uiLength);
        return false;
    }
    kOut.resize(uiLength);
    if (m_kStream.Read(kOut.data(), uiLength) != uiLength) {
        return false;
    }
    kOut.resize(std::strlen(kOut.c_str()));
    bPresent = true;
    return true;
}

bool NiKFMReader::Count(std::uint32_t& uiCount, std::uint32_t uiMinRecordBytes) {
    if (!U32(uiCount)) {
        return false;
    }
    if (static_cast<std::uint64_t>(uiCount) * uiMinRecordBytes > m_kStream.GetRemainingBytes()) {
        NiEngineLog("KFM file: count %u larger than the bytes left", uiCount);
        return false;
    }
    return true;
}

std::string NiKFMReader::FixPath(const std::string& kPrefix, const std::string& kPath) const {
    std::string kFull = kPrefix + kPath;
    std::vector<char> kBuffer(kFull.begin(), kFull.end());
    kBuffer.push_back('\0');
    NiStandardizePath(kBuffer.data());
    std::string kResult(kBuffer.data());
    if (m_uiVersion < NiKFMModel::BINARY_VERSION && !kResult.empty() && kResult[0] == '\\') {
        if (kResult.size() < 2 || kResult[1] != '\\') {
            kResult.erase(0, 1);
        } else if (kResult.find('\\', 2) == std::string::npos) {
            kResult.erase(0, 2);
        }
    }
    return kResult;
}

bool NiKFMReader::ReadTransition(NiKFMModel::KFMSequence& kSequence) {
    std::uint32_t uiDestination = 0;
    std::uint32_t uiType = 0;
    if (!U32(uiDestination) || !U32(uiType)) {
        return false;
    }
    if (uiType == NiKFMModel::TYPE_DEFAULT_SYNC || uiType == NiKFMModel::TYPE_DEFAULT_NONSYNC) {
        m_kModel.SetTransition(
            &kSequence, uiDestination,
            uiType == NiKFMModel::TYPE_DEFAULT_SYNC ? m_kModel.m_pkDefaultSync : m_kModel.m_pkDefaultNonSync);
        return true;
    }
    auto pkTransition = std::make_unique<NiKFMModel::KFMTransition>();
    pkTransition->m_eTransType = uiType;
    std::uint32_t uiPairs = 0;
    if (!F32(pkTransition->m_fTransDuration) || !Count(uiPairs, 8)) {
        return false;
    }
    for (std::uint32_t i = 0; i < uiPairs; ++i) {
        std::string kStart;
        std::string kTarget;
        bool bStart = false;
        bool bTarget = false;
        if (!String(kStart, bStart) || !String(kTarget, bTarget)) {
            return false;
        }
        pkTransition->m_kTextKeyPairs.emplace_back(
            bStart ? NiSharedString(kStart.c_str()) : NiSharedString(),
            bTarget ? NiSharedString(kTarget.c_str()) : NiSharedString());
    }
    std::uint32_t uiSteps = 0;
    if (!Count(uiSteps, 8)) {
        return false;
    }
    if (m_uiVersion < NiPackVersion(1, 2, 4, 0) && uiSteps > 0) {
        NiKFMModel::KFMChainStep kDropped;
        if (!U32(kDropped.m_uiSequenceID) || !F32(kDropped.m_fDuration)) {
            return false;
        }
        --uiSteps;
    }
    for (std::uint32_t i = 0; i < uiSteps; ++i) {
        NiKFMModel::KFMChainStep kStep;
        if (!U32(kStep.m_uiSequenceID) || !F32(kStep.m_fDuration)) {
            return false;
        }
        pkTransition->m_kStepList.push_back(kStep);
    }
    m_kModel.SetTransition(&kSequence, uiDestination, pkTransition.release());
    return true;
}

bool NiKFMReader::ReadSequence() {
    // Owned here until it joins the table; a failed one is destroyed.
    auto* pkRaw = new NiKFMModel::KFMSequence;
    auto Fail = [this, pkRaw]() {
        m_kModel.DestroySequence(pkRaw);
        return false;
    };
    std::string kText;
    bool bPresent = false;
    if (!U32(pkRaw->m_uiId)) {
        return Fail();
    }
    if (m_uiVersion < NiPackVersion(1, 2, 5, 0) && !String(kText, bPresent)) {
        return Fail();
    }
    if (!String(kText, bPresent)) {
        return Fail();
    }
    if (bPresent || !m_kDefaultKFPath.empty()) {
        pkRaw->m_kKfFile = FixPath(m_kDefaultKFPath, kText).c_str();
    }
    std::uint32_t uiTransitions = 0;
    if (!U32(pkRaw->m_uiKfIndex) || !Count(uiTransitions, 8)) {
        return Fail();
    }
    for (std::uint32_t i = 0; i < uiTransitions; ++i) {
        if (!ReadTransition(*pkRaw)) {
            return Fail();
        }
    }
    auto it = m_kModel.m_kSequenceTable.find(pkRaw->m_uiId);
    if (it != m_kModel.m_kSequenceTable.end()) {
        m_kModel.DestroySequence(it->second);
        it->second = pkRaw;
    } else {
        m_kModel.m_kSequenceTable.emplace(pkRaw->m_uiId, pkRaw);
    }
    return true;
}

bool NiKFMReader::ReadGroup() {
    std::uint32_t uiId = 0;
    std::string kName;
    bool bPresent = false;
    std::uint32_t uiMembers = 0;
    std::uint32_t uiMemberBytes = m_uiVersion >= NiPackVersion(1, 2, 1, 0) ? 24 : 20;
    if (!U32(uiId) || !String(kName, bPresent) || !Count(uiMembers, uiMemberBytes)) {
        return false;
    }
    auto pkGroup = std::make_unique<NiKFMModel::KFMSequenceGroup>();
    pkGroup->m_uiId = uiId;
    pkGroup->m_kGroupName = bPresent ? NiSharedString(kName.c_str()) : NiSharedString();
    for (std::uint32_t i = 0; i < uiMembers; ++i) {
        NiKFMModel::KFMGroupMember kMember;
        std::uint32_t uiPriority = 0;
        if (!U32(kMember.m_uiSequenceID) || !U32(uiPriority) || !F32(kMember.m_fWeight) ||
            !F32(kMember.m_fEaseInTime) || !F32(kMember.m_fEaseOutTime)) {
            return false;
        }
        kMember.m_iPriority = static_cast<std::int32_t>(uiPriority);
        if (m_uiVersion >= NiPackVersion(1, 2, 1, 0) && !U32(kMember.m_uiSynchronizeToID)) {
            return false;
        }
        pkGroup->m_kMembers.push_back(kMember);
    }
    auto it = m_kModel.m_kGroupTable.find(uiId);
    if (it != m_kModel.m_kGroupTable.end()) {
        delete it->second;
        it->second = pkGroup.release();
    } else {
        m_kModel.m_kGroupTable.emplace(uiId, pkGroup.release());
    }
    return true;
}

std::uint32_t NiKFMReader::ReadBinary() {
    auto Damaged = []() {
        NiEngineLog("KFM file: damaged binary form");
        return NiKFMModel::KFM_ERR_FILE_FORMAT;
    };
    if (m_uiVersion >= NiPackVersion(1, 2, 6, 0)) {
        std::uint8_t ucLittle = 1;
        if (!U8(ucLittle)) {
            return Damaged();
        }
        if (ucLittle != 1) {
            if (NiStream::GetRefuseEndianSwap()) {
                return NiKFMModel::KFM_ERR_ENDIAN_MISMATCH;
            }
            m_bSwap = true;
            m_kStream.SetEndianSwap(true);
        }
    }
    std::string kText;
    bool bPresent = false;
    if (m_uiVersion < NiPackVersion(1, 2, 3, 0)) {
        std::uint8_t ucDefaults = 0;
        if (!U8(ucDefaults)) {
            return Damaged();
        }
        if (ucDefaults) {
            if (!String(m_kDefaultModelPath, bPresent) || !String(m_kDefaultKFPath, bPresent)) {
                return Damaged();
            }
        }
    }
    if (!String(kText, bPresent)) {
        return Damaged();
    }
    m_kModel.m_kSceneFile = bPresent || !m_kDefaultModelPath.empty()
                                ? NiSharedString(FixPath(m_kDefaultModelPath, kText).c_str())
                                : NiSharedString();
    if (!String(kText, bPresent)) {
        return Damaged();
    }
    m_kModel.m_kRootName = bPresent ? NiSharedString(kText.c_str()) : NiSharedString();
    if (m_uiVersion >= NiPackVersion(1, 2, 2, 0)) {
        if (!U32(m_kModel.m_pkDefaultSync->m_eTransType) || !U32(m_kModel.m_pkDefaultNonSync->m_eTransType) ||
            !F32(m_kModel.m_pkDefaultSync->m_fTransDuration) ||
            !F32(m_kModel.m_pkDefaultNonSync->m_fTransDuration)) {
            return Damaged();
        }
    }
    std::uint32_t uiSequences = 0;
    if (!Count(uiSequences, 16)) {
        return Damaged();
    }
    for (std::uint32_t i = 0; i < uiSequences; ++i) {
        if (!ReadSequence()) {
            return Damaged();
        }
    }
    std::uint32_t uiGroups = 0;
    if (!Count(uiGroups, 12)) {
        return Damaged();
    }
    for (std::uint32_t i = 0; i < uiGroups; ++i) {
        if (!ReadGroup()) {
            return Damaged();
        }
    }
    return NiKFMModel::KFM_SUCCESS;
}

// ----------------------------------------------------------------- text form

bool NiKFMReader::NextLine(std::vector<std::string>& kFields) {
    for (;;) {
        kFields.clear();
        if (m_kStream.GetRemainingBytes() == 0) {
            return false;
        }
        char acLine[LINE_SIZE];
        if (NiBinaryStream::ReadLine(&m_kStream, acLine, sizeof(acLine)) == 0) {
            return false;
        }
        std::string kField;
        for (const char* pc = acLine;; ++pc) {
            if (*pc == '#' || *pc == '\0') {
                if (!kField.empty()) {
                    kFields.push_back(kField);
                    kField.clear();
                }
                if (*pc == '\0') {
                    break;
                }
            } else {
                kField += *pc;
            }
        }
        if (!kFields.empty() && kFields[0][0] != ';') {
            return true;
        }
    }
}

std::uint32_t NiKFMReader::ReadText() {
    auto Bad = []() {
        NiEngineLog("KFM file: damaged text form");
        return NiKFMModel::KFM_ERR_FILE_FORMAT;
    };
    auto Value = [](const std::string& kField, const char* pcLabel, std::string& kOut) {
        std::size_t stSpace = kField.find(' ');
        if (stSpace == std::string::npos || kField.compare(0, stSpace, pcLabel) != 0) {
            return false;
        }
        kOut = kField.substr(stSpace + 1);
        return true;
    };
    auto Text = [](const std::string& kField) {
        return kField == "NULL" ? NiSharedString() : NiSharedString(kField.c_str());
    };
    auto Int = [](const std::string& k) {
        return static_cast<std::uint32_t>(std::strtol(k.c_str(), nullptr, 10));
    };

    std::uint32_t uiCurrent = NiKFMModel::NO_ID;
    std::vector<std::string> kF;
    while (NextLine(kF)) {
        const std::string& kKind = kF[0];
        std::string kValue;
        if (kKind == "END_KFM_FILE") {
            break;
        }
        if (kKind == "DEFAULTPATHS") {
            if (kF.size() < 2) {
                return Bad();
            }
            if (Int(kF[1]) == 1) {
                std::vector<std::string> kNif;
                std::vector<std::string> kKF;
                if (!NextLine(kNif) || kNif.size() < 2 || kNif[0] != "DEFAULTNIFPATH" || !NextLine(kKF) ||
                    kKF.size() < 2 || kKF[0] != "DEFAULTKFPATH") {
                    return Bad();
                }
                m_kDefaultModelPath = kNif[1] == "NULL" ? "" : kNif[1];
                m_kDefaultKFPath = kKF[1] == "NULL" ? "" : kKF[1];
            }
        } else if (kKind == "MODEL") {
            if (kF.size() < 3) {
                return Bad();
            }
            m_kModel.m_kSceneFile =
                kF[1] == "NULL" ? NiSharedString() : NiSharedString((m_kDefaultModelPath + kF[1]).c_str());
            m_kModel.m_kRootName = Text(kF[2]);
        } else if (kKind == "ANIMATION") {
            std::string kIndex;
            if (kF.size() < 5 || !Value(kF[1], "EVENTCODE", kValue) || !Value(kF[4], "INDEX", kIndex)) {
                return Bad();
            }
            uiCurrent = Int(kValue);
            NiSharedString kFile =
                kF[3] == "NULL" ? NiSharedString() : NiSharedString((m_kDefaultKFPath + kF[3]).c_str());
            m_kModel.AddSequence(uiCurrent, kFile, Int(kIndex));
        } else if (kKind == "\tTRANSITION") {
            std::string kType;
            std::string kDuration;
            std::string kCount;
            if (kF.size() < 6 || !Value(kF[1], "EVENTCODE", kValue) || !Value(kF[2], "TYPE", kType) ||
                !Value(kF[3], "DURATION", kDuration) || !Value(kF[4], "INTERMEDIATEANIMS", kCount)) {
                return Bad();
            }
            std::uint32_t uiType = 0;
            if (kType == "BLEND") {
                uiType = NiKFMModel::TYPE_BLEND;
            } else if (kType == "MORPH") {
                uiType = NiKFMModel::TYPE_MORPH;
            } else {
                return Bad();
            }
            std::uint32_t uiDestination = Int(kValue);
            m_kModel.AddTransition(uiCurrent, uiDestination, uiType, std::strtof(kDuration.c_str(), nullptr));
            std::size_t stField = 5;
            std::uint32_t uiSteps = Int(kCount);
            if (uiSteps > kF.size() - stField) {
                return Bad();
            }
            NiKFMModel::KFMTransition* pkTransition = m_kModel.GetTransition(uiCurrent, uiDestination);
            if (uiSteps > 0 && pkTransition) {
                pkTransition->m_eTransType = NiKFMModel::TYPE_CHAIN;
            }
            for (std::uint32_t i = 0; i < uiSteps; ++i) {
                m_kModel.AddChainStep(uiCurrent, uiDestination, Int(kF[stField++]), -1.0f);
            }
            if (stField >= kF.size() || !Value(kF[stField++], "TEXTKEYPAIRS", kCount)) {
                return Bad();
            }
            std::uint32_t uiPairs = Int(kCount);
            if (uiPairs > (kF.size() - stField) / 2) {
                return Bad();
            }
            for (std::uint32_t i = 0; i < uiPairs; ++i) {
                m_kModel.AddTextKeyPair(uiCurrent, uiDestination, Text(kF[stField]), Text(kF[stField + 1]));
                stField += 2;
            }
        } else if (kKind == "LAYERGROUP") {
            std::string kCount;
            if (kF.size() < 4 || !Value(kF[1], "GROUPID", kValue) || !Value(kF[3], "LAYERS", kCount)) {
                return Bad();
            }
            std::uint32_t uiGroup = Int(kValue);
            m_kModel.AddSequenceGroup(uiGroup, Text(kF[2]));
            std::uint32_t uiLayers = Int(kCount);
            if (uiLayers > (kF.size() - 4) / 2) {
                return Bad();
            }
            for (std::uint32_t i = 0; i < uiLayers; ++i) {
                m_kModel.AddGroupMember(uiGroup, Int(kF[4 + 2 * i]),
                                        static_cast<std::int32_t>(Int(kF[5 + 2 * i])), 1.0f, 0.0f, 0.0f);
            }
        } else {
            return Bad();
        }
    }
    m_kModel.ResolveChainDurations();
    return NiKFMModel::KFM_SUCCESS;
}

// --------------------------------------------------------------- the model

std::uint32_t NiKFMModel::ReadKfm(NiBinaryStream& kStream) { return NiKFMReader(*this, kStream).Read(); }

std::uint32_t NiKFMModel::LoadKfmFile(const char* pcPath) {
    if (!pcPath || std::strlen(pcPath) >= NI_MAX_PATH) {
        return KFM_ERR_FILE_IO;
    }
    char acPath[NI_MAX_PATH];
    std::strcpy(acPath, pcPath);
    NiStandardizePath(acPath);
    std::unique_ptr<NiBinaryStream> pkStream(NiFileStream::Open(acPath, NiFileStream::READ_ONLY));
    if (!pkStream || !pkStream->IsUsable()) {
        return KFM_ERR_FILE_IO;
    }
    const char* pcLast = std::strrchr(acPath, '\\');
    m_kBaseFolder =
        pcLast ? NiSharedString(std::string(acPath, static_cast<std::size_t>(pcLast - acPath) + 1).c_str())
               : NiSharedString();
    return ReadKfm(*pkStream);
}
