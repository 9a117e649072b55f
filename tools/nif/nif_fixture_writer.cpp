#include "tools/nif/nif_fixture_writer.h"

#include <cstdio>
#include <algorithm>
#include <cstring>

void NifRecordWriter::Put(std::uint64_t uiValue, int iBytes) {
    for (int i = 0; i < iBytes; ++i) {
        int iShift = m_bBigEndian ? (iBytes - 1 - i) * 8 : i * 8;
        m_kData.push_back(static_cast<std::uint8_t>(uiValue >> iShift));
    }
}

NifRecordWriter& NifRecordWriter::U8(std::uint8_t uc) {
    Put(uc, 1);
    return *this;
}
NifRecordWriter& NifRecordWriter::U16(std::uint16_t us) {
    Put(us, 2);
    return *this;
}
NifRecordWriter& NifRecordWriter::U32(std::uint32_t ui) {
    Put(ui, 4);
    return *this;
}
NifRecordWriter& NifRecordWriter::F32(float f) {
    std::uint32_t ui;
    std::memcpy(&ui, &f, 4);
    Put(ui, 4);
    return *this;
}
NifRecordWriter& NifRecordWriter::Bytes(const void* pv, std::size_t st) {
    const auto* puc = static_cast<const std::uint8_t*>(pv);
    m_kData.insert(m_kData.end(), puc, puc + st);
    return *this;
}
NifRecordWriter& NifRecordWriter::U8s(std::span<const std::uint8_t> kValues) {
    return Bytes(kValues.data(), kValues.size());
}
NifRecordWriter& NifRecordWriter::U16s(std::span<const std::uint16_t> kValues) {
    for (std::uint16_t us : kValues) {
        U16(us);
    }
    return *this;
}
NifRecordWriter& NifRecordWriter::U32s(std::span<const std::uint32_t> kValues) {
    for (std::uint32_t ui : kValues) {
        U32(ui);
    }
    return *this;
}
NifRecordWriter& NifRecordWriter::F32s(std::span<const float> kValues) {
    for (float f : kValues) {
        F32(f);
    }
    return *this;
}
NifRecordWriter& NifRecordWriter::Text(const std::string& kText) {
    U32(static_cast<std::uint32_t>(kText.size()));
    return Bytes(kText.data(), kText.size());
}

NifFixtureWriter::NifFixtureWriter(std::uint32_t uiVersion) : m_uiVersion(uiVersion) {
    char acLine[64];
    std::snprintf(acLine, sizeof(acLine), "Rirudeze File Format, Version %u.%u.%u.%u", uiVersion >> 24,
                  (uiVersion >> 16) & 0xFF, (uiVersion >> 8) & 0xFF, uiVersion & 0xFF);
    m_kHeaderLine = acLine;
}

std::uint16_t NifFixtureWriter::AddClass(const std::string& kName) {
    for (std::size_t i = 0; i < m_kClasses.size(); ++i) {
        if (m_kClasses[i] == kName) {
            return static_cast<std::uint16_t>(i);
        }
    }
    m_kClasses.push_back(kName);
    return static_cast<std::uint16_t>(m_kClasses.size() - 1);
}

std::uint32_t NifFixtureWriter::AddObject(std::uint16_t usClass, const std::vector<std::uint8_t>& kRecord,
                                          bool bSkippable) {
    m_kObjects.push_back({usClass, bSkippable, kRecord});
    return static_cast<std::uint32_t>(m_kObjects.size() - 1);
}

std::uint32_t NifFixtureWriter::AddString(const std::string& kText) {
    for (std::size_t i = 0; i < m_kStrings.size(); ++i) {
        if (m_kStrings[i] == kText) {
            return static_cast<std::uint32_t>(i);
        }
    }
    m_kStrings.push_back(kText);
    return static_cast<std::uint32_t>(m_kStrings.size() - 1);
}

std::vector<std::uint8_t> NifFixtureWriter::Build() const {
    std::vector<std::uint8_t> kOut(m_kHeaderLine.begin(), m_kHeaderLine.end());
    kOut.push_back('\n');

    // Version, endian flag, user version and object count: little-endian.
    NifRecordWriter kHead(false);
    kHead.U32(m_uiVersion);
    if (m_uiVersion >= NifVersion(20, 0, 0, 3)) {
        kHead.U8(m_ucEndian);
    }
    if (m_uiVersion >= NifVersion(10, 0, 1, 8)) {
        kHead.U32(m_uiUserVersion);
    }
    kHead.U32(m_oObjectCount.value_or(static_cast<std::uint32_t>(m_kObjects.size())));

    NifRecordWriter kBody(IsBigEndian());
    if (m_uiVersion >= NifVersion(5, 0, 0, 1)) {
        kBody.U16(static_cast<std::uint16_t>(m_kClasses.size()));
        for (const std::string& kName : m_kClasses) {
            kBody.Text(kName);
        }
        for (std::size_t i = 0; i < m_kObjects.size(); ++i) {
            std::uint16_t usIndex = m_kObjects[i].m_usClass;
            if (m_kObjects[i].m_bSkippable && m_uiVersion >= NifVersion(20, 2, 0, 5)) {
                usIndex |= 0x8000;
            }
            auto it = m_kClassIndexOverrides.find(static_cast<std::uint32_t>(i));
            kBody.U16(it != m_kClassIndexOverrides.end() ? it->second : usIndex);
        }
    }
    if (m_uiVersion >= NifVersion(20, 2, 0, 5)) {
        for (std::size_t i = 0; i < m_kObjects.size(); ++i) {
            auto it = m_kSizeOverrides.find(static_cast<std::uint32_t>(i));
            kBody.U32(it != m_kSizeOverrides.end()
                          ? it->second
                          : static_cast<std::uint32_t>(m_kObjects[i].m_kRecord.size()));
        }
    }
    if (m_uiVersion >= NifVersion(20, 1, 0, 1)) {
        std::uint32_t uiLongest = 0;
        for (const std::string& k : m_kStrings) {
            uiLongest = std::max<std::uint32_t>(uiLongest, static_cast<std::uint32_t>(k.size()));
        }
        kBody.U32(m_oStringCount.value_or(static_cast<std::uint32_t>(m_kStrings.size())));
        kBody.U32(uiLongest);
        for (const std::string& k : m_kStrings) {
            kBody.Text(k);
        }
    }
    if (m_uiVersion >= NifVersion(5, 0, 0, 6)) {
        kBody.U32(static_cast<std::uint32_t>(m_kGroups.size()));
        kBody.U32s(m_kGroups);
    }
    for (const Object& kObject : m_kObjects) {
        kBody.Bytes(kObject.m_kRecord.data(), kObject.m_kRecord.size());
    }
    kBody.U32(static_cast<std::uint32_t>(m_kTopObjects.size()));
    kBody.U32s(m_kTopObjects);

    kOut.insert(kOut.end(), kHead.Data().begin(), kHead.Data().end());
    kOut.insert(kOut.end(), kBody.Data().begin(), kBody.Data().end());
    return kOut;
}

bool NifFixtureWriter::WriteFile(const std::string& kPath) const {
    std::vector<std::uint8_t> kData = Build();
    std::FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    if (!pkFile) {
        return false;
    }
    bool bOk = std::fwrite(kData.data(), 1, kData.size(), pkFile) == kData.size();
    bOk = std::fclose(pkFile) == 0 && bOk;
    return bOk;
}
