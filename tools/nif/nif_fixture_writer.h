// Writes engine object files of any version from 10.1.0.0 to 20.3.0.9 (and
// deliberately broken ones) byte by byte, for tests and fuzz seeds. The
// framing follows the version points of the format; records are the bytes the
// caller builds with NifRecordWriter.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

constexpr std::uint32_t NifVersion(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return (a << 24) | (b << 16) | (c << 8) | d;
}

// Little- or big-endian field writer.
class NifRecordWriter {
public:
    explicit NifRecordWriter(bool bBigEndian = false) : m_bBigEndian(bBigEndian) {}

    NifRecordWriter& U8(std::uint8_t uc);
    NifRecordWriter& U16(std::uint16_t us);
    NifRecordWriter& U32(std::uint32_t ui);
    NifRecordWriter& F32(float f);
    NifRecordWriter& Bytes(const void* pv, std::size_t st);
    // Every value of an array in order (no count).
    NifRecordWriter& U8s(std::span<const std::uint8_t> kValues);
    NifRecordWriter& U16s(std::span<const std::uint16_t> kValues);
    NifRecordWriter& U32s(std::span<const std::uint32_t> kValues);
    NifRecordWriter& F32s(std::span<const float> kValues);
    // u32 length and the characters (no zero).
    NifRecordWriter& Text(const std::string& kText);

    const std::vector<std::uint8_t>& Data() const { return m_kData; }
    bool IsBigEndian() const { return m_bBigEndian; }

private:
    void Put(std::uint64_t uiValue, int iBytes);

    bool m_bBigEndian;
    std::vector<std::uint8_t> m_kData;
};

class NifFixtureWriter {
public:
    explicit NifFixtureWriter(std::uint32_t uiVersion = NifVersion(20, 3, 0, 9));

    void SetHeaderLine(const std::string& kLine) { m_kHeaderLine = kLine; }
    // 1 little-endian, 0 big-endian (files from 20.0.0.3 on). A big-endian
    // file writes everything after the object count big-endian.
    void SetEndianFlag(std::uint8_t ucFlag) { m_ucEndian = ucFlag; }
    void SetUserVersion(std::uint32_t uiUser) { m_uiUserVersion = uiUser; }
    bool IsBigEndian() const { return m_ucEndian == 0 && m_uiVersion >= NifVersion(20, 0, 0, 3); }
    std::uint32_t GetVersion() const { return m_uiVersion; }
    // A record writer with the file's byte order.
    NifRecordWriter Record() const { return NifRecordWriter(IsBigEndian()); }

    std::uint16_t AddClass(const std::string& kName);
    // Returns the object's link id.
    std::uint32_t AddObject(std::uint16_t usClass, const std::vector<std::uint8_t>& kRecord,
                            bool bSkippable = false);
    std::uint32_t AddString(const std::string& kText);
    void AddGroup(std::uint32_t uiSize) { m_kGroups.push_back(uiSize); }
    void AddTopObject(std::uint32_t uiLinkID) { m_kTopObjects.push_back(uiLinkID); }

    // Deliberate faults.
    void OverrideObjectCount(std::uint32_t ui) { m_oObjectCount = ui; }
    void OverrideStringCount(std::uint32_t ui) { m_oStringCount = ui; }
    void OverrideClassIndex(std::uint32_t uiObject, std::uint16_t usIndex) {
        m_kClassIndexOverrides[uiObject] = usIndex;
    }
    void OverrideObjectSize(std::uint32_t uiObject, std::uint32_t uiSize) {
        m_kSizeOverrides[uiObject] = uiSize;
    }

    std::vector<std::uint8_t> Build() const;
    bool WriteFile(const std::string& kPath) const;

private:
    struct Object {
        std::uint16_t m_usClass;
        bool m_bSkippable;
        std::vector<std::uint8_t> m_kRecord;
    };

    std::uint32_t m_uiVersion;
    std::string m_kHeaderLine;
    std::uint8_t m_ucEndian = 1;
    std::uint32_t m_uiUserVersion = 0;
    std::vector<std::string> m_kClasses;
    std::vector<Object> m_kObjects;
    std::vector<std::string> m_kStrings;
    std::vector<std::uint32_t> m_kGroups;
    std::vector<std::uint32_t> m_kTopObjects;
    std::optional<std::uint32_t> m_oObjectCount;
    std::optional<std::uint32_t> m_oStringCount;
    std::map<std::uint32_t, std::uint16_t> m_kClassIndexOverrides;
    std::map<std::uint32_t, std::uint32_t> m_kSizeOverrides;
};
