#include "zone/level_file/level_file_reader.h"

#include <cstring>
#include <utility>

#include "client/core/log/logger.h"

namespace level_file_reader {
namespace {

NiPoint3 ReadPoint(ByteCursor& cursor) {
    const float x = cursor.F32();
    const float y = cursor.F32();
    const float z = cursor.F32();
    return NiPoint3(x, y, z);
}

NiQuaternion ReadRotation(ByteCursor& cursor) {
    const float w = cursor.F32();
    const float x = cursor.F32();
    const float y = cursor.F32();
    const float z = cursor.F32();
    return NiQuaternion(w, x, y, z);
}

// u32 byte count, then the bytes; a trailing NUL among them is dropped.
std::string ReadNarrowString(ByteCursor& cursor) {
    const std::uint32_t count = cursor.U32();
    const std::uint8_t* at = cursor.Take(count);
    if (!at) return {};
    std::string text(reinterpret_cast<const char*>(at), count);
    if (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

std::u16string ReadUnits(ByteCursor& cursor, std::uint64_t count) {
    if (count * 2 > cursor.Left()) {
        cursor.Fail();
        return {};
    }
    const std::uint8_t* at = cursor.Take(static_cast<std::size_t>(count * 2));
    if (!at) return {};
    std::u16string text(static_cast<std::size_t>(count), u'\0');
    for (std::size_t unit = 0; unit < text.size(); ++unit)
        text[unit] = static_cast<char16_t>(at[2 * unit] | at[2 * unit + 1] << 8);
    return text;
}

// u32 unit count, then that many UTF-16 units.
std::u16string ReadWideString(ByteCursor& cursor) { return ReadUnits(cursor, cursor.U32()); }

// A fixed field of `size` bytes holding NUL-padded narrow text.
std::string ReadFixedName(ByteCursor& cursor, std::size_t size) {
    const std::uint8_t* at = cursor.Take(size);
    if (!at) return {};
    std::size_t length = 0;
    while (length < size && at[length] != 0) ++length;
    return std::string(reinterpret_cast<const char*>(at), length);
}

constexpr std::size_t kRenderOverrideNameSize = 64;
constexpr std::size_t kRenderOverrideEntrySize = 64 + 4 + 1 + 16 * 4;  // 133

std::shared_ptr<RenderOverrideBlock> ReadRenderOverride(ByteCursor& cursor) {
    const std::uint32_t count = cursor.U32();
    if (count == 0 || cursor.Failed()) return nullptr;
    auto block = std::make_shared<RenderOverrideBlock>();
    block->m_name = ReadFixedName(cursor, kRenderOverrideNameSize);
    block->m_count = count;
    // Bounded by the bytes left before anything is kept.
    if (static_cast<std::uint64_t>(count) * kRenderOverrideEntrySize > cursor.Left()) {
        cursor.Fail();
        return nullptr;
    }
    for (std::uint32_t index = 0; index < count; ++index) {
        LevelRenderOverrideEntry entry;
        entry.m_name = ReadFixedName(cursor, 64);
        entry.m_value = cursor.U32();
        entry.m_flag = cursor.U8();
        for (std::size_t word = 0; word < 16; ++word) {
            const std::uint32_t value = cursor.U32();
            if (word < entry.m_values.size()) entry.m_values[word] = value;
        }
        if (block->m_entries.size() < RenderOverrideBlock::kMaxEntries)
            block->m_entries.push_back(std::move(entry));
    }
    return cursor.Failed() ? nullptr : block;
}

}  // namespace
}  // namespace level_file_reader

using namespace level_file_reader;

bool IsChunkedLevelFile(const std::uint8_t* data, std::size_t size) {
    return data && size >= 4 && std::memcmp(data, "CHNK", 4) == 0;
}

std::string LevelSkyModelPath(const std::string& name) {
    const bool isModel = name.size() >= 5 && name.compare(name.size() - 4, 4, ".nif") == 0;
    std::string path = isModel ? name : std::string("skydome.nif");
    if (path.find_first_of("\\/") == std::string::npos) path = "mesh/env/" + path;
    return path;
}

bool LevelFileReader::ReadHeader(ByteCursor& cursor) {
    const std::uint16_t version = cursor.U16();
    cursor.U16();  // unused
    const bool pointsAbsent = version >= 32 && cursor.U8() != 0;
    const std::uint32_t revision = version >= 37 ? cursor.U32() : 0;
    if (cursor.Failed()) return false;
    m_out.m_version = version;
    m_out.m_pointsAbsent = pointsAbsent;
    m_out.m_revision = revision;
    return true;
}

void LevelFileReader::ReadSection(int number, ByteCursor& cursor, bool skip) {
    switch (number) {
        case 1:
            ReadLightingSection(cursor, skip);
            break;
        case 2:
            ReadSkySection(cursor, skip);
            break;
        case 3:
            ReadPointsSection(cursor, skip);
            break;
        case 4:
            ReadObjectsSection(cursor, skip);
            break;
        case 5:
            ReadSoundsSection(cursor, skip);
            break;
        case 6:
            ReadEffectsSection(cursor, skip);
            break;
        default:
            break;
    }
}

bool LevelFileReader::LoadFlat(const std::uint8_t* data, std::size_t size) {
    if (IsChunkedLevelFile(data, size)) return false;
    ByteCursor cursor(data, size);
    if (!ReadHeader(cursor)) return false;
    if (m_out.m_version > kLevelFileNewestVersion) {
        m_tooNew = true;
        Logger::Get()->Log(
            5, u"Level file '%S' is newer than the client understands. Please re-patch your client.",
            m_path.c_str());
        return false;
    }
    for (int section = 1; section <= 6 && !cursor.Failed(); ++section) ReadSection(section, cursor, false);
    return !cursor.Failed();
}

bool LevelFileReader::SkipSections(int count, const std::uint8_t* data, std::size_t size) {
    if (!data) {
        Logger::Get()->Log(5, u"Level file '%S' not found. Please close your client and re-patch.",
                           m_path.c_str());
        return false;
    }
    ByteCursor cursor(data, size);
    if (!ReadHeader(cursor)) return false;
    for (int section = 1; section <= count && section <= 6 && !cursor.Failed(); ++section)
        ReadSection(section, cursor, true);
    return !cursor.Failed();
}

void LevelFileReader::ReadLightingSection(ByteCursor& cursor, bool skip) {
    const std::uint16_t version = m_out.m_version;
    LevelLighting lighting;
    if (version >= 45) lighting.m_leadValue = cursor.F32();
    lighting.m_colourA = ReadPoint(cursor);
    lighting.m_colourB = ReadPoint(cursor);
    lighting.m_colourC = ReadPoint(cursor);
    for (std::uint32_t& word : lighting.m_vectorD) word = cursor.U32();
    if (version >= 39) {
        for (float& distance : lighting.m_distances) distance = cursor.F32();
    } else if (version >= 31) {
        const float first = cursor.F32();
        const float second = cursor.F32();
        lighting.m_distances[0] = lighting.m_distances[6] = first;
        lighting.m_distances[1] = lighting.m_distances[7] = second;
    }
    if (version >= 40) {
        const std::uint32_t count = cursor.U32();
        if (static_cast<std::uint64_t>(count) * 12 > cursor.Left()) cursor.Fail();
        for (std::uint32_t index = 0; index < count && !cursor.Failed(); ++index) {
            LevelLightingEntry entry;
            entry.m_id = cursor.U32();
            entry.m_first = cursor.F32();
            entry.m_second = cursor.F32();
            lighting.m_entries.push_back(entry);
        }
    }
    if (version >= 31) lighting.m_colourE = ReadPoint(cursor);
    if (version >= 36) lighting.m_colourF = ReadPoint(cursor);
    if (version < 33) {
        if (version < 42) ReadPoint(cursor);  // replaced by the fixed default
        lighting.m_spawnPosition = NiPoint3(347.0f, 284.0f, -325.0f);
        lighting.m_spawnRotation = NiQuaternion(0.9708225f, 0.0f, 0.23979919f, 0.0f);
    } else if (version < 42) {
        lighting.m_spawnPosition = ReadPoint(cursor);
        lighting.m_spawnRotation = ReadRotation(cursor);
    }
    if (skip || cursor.Failed()) return;
    lighting.m_set = true;
    m_out.m_lighting = std::move(lighting);
}

void LevelFileReader::ReadSkySection(ByteCursor& cursor, bool skip) {
    std::string sky = ReadNarrowString(cursor);
    if (m_out.m_version >= 34)
        for (int unused = 0; unused < 5; ++unused) ReadNarrowString(cursor);
    if (!skip && !cursor.Failed()) m_out.m_skyModel = LevelSkyModelPath(sky);
}

void LevelFileReader::ReadPointsSection(ByteCursor& cursor, bool skip) {
    if (m_out.m_version < 37 || m_out.m_pointsAbsent) return;
    const std::uint32_t byteSize = cursor.U32();
    if (skip) {
        cursor.Skip(byteSize);
        return;
    }
    const std::uint32_t count = cursor.U32();
    if (static_cast<std::uint64_t>(count) * 12 > cursor.Left()) {
        cursor.Fail();
        return;
    }
    for (std::uint32_t index = 0; index < count; ++index) {
        const NiPoint3 point = ReadPoint(cursor);
        if (m_out.m_points.size() < kMaxLevelPoints) m_out.m_points.push_back(point);
    }
}

bool LevelFileReader::ReadObjectRecord(ByteCursor& cursor, LevelObjectRecord& record) {
    const std::uint16_t version = m_out.m_version;
    record.m_id = cursor.U64();
    record.m_templateNumber = cursor.U32();
    if (version >= 38) {
        const std::uint32_t placement = cursor.U32();
        record.m_placementType = placement <= 10 ? placement : 1;
    }
    if (version >= 32) record.m_secondNumber = cursor.U32();
    record.m_position = ReadPoint(cursor);
    record.m_rotation = ReadRotation(cursor);
    record.m_scale = cursor.F32();
    record.m_configuration = ReadWideString(cursor);
    if (version >= 7) record.m_renderOverride = ReadRenderOverride(cursor);
    return !cursor.Failed();
}

void LevelFileReader::ReadObjectsSection(ByteCursor& cursor, bool skip) {
    if (m_out.m_version < 3) {
        Logger::Get()->Log(5, u"Level file is unsupported. Please repatch your client.");
        return;
    }
    const std::uint32_t count = cursor.U32();
    for (std::uint32_t index = 0; index < count && !cursor.Failed(); ++index) {
        LevelObjectRecord record;
        if (ReadObjectRecord(cursor, record) && !skip) m_out.m_objects.push_back(std::move(record));
    }
}

void LevelFileReader::ReadSoundsSection(ByteCursor& cursor, bool skip) {
    if (m_out.m_version < 5) return;
    constexpr std::size_t kFixedNameUnits = 260;
    const std::uint32_t count = cursor.U32();
    for (std::uint32_t index = 0; index < count && !cursor.Failed(); ++index) {
        LevelSound sound;
        sound.m_position = ReadPoint(cursor);
        if (m_out.m_version < 35) {
            sound.m_soundName = ReadUnits(cursor, kFixedNameUnits);
            sound.m_soundName.resize(sound.m_soundName.find(u'\0') == std::u16string::npos
                                         ? sound.m_soundName.size()
                                         : sound.m_soundName.find(u'\0'));
        } else {
            sound.m_configuration = ReadWideString(cursor);
        }
        if (!skip && !cursor.Failed()) m_out.m_sounds.push_back(std::move(sound));
    }
}

void LevelFileReader::ReadEffectsSection(ByteCursor& cursor, bool skip) {
    const std::uint16_t version = m_out.m_version;
    if (version < 5 || (version < 44 && cursor.Left() == 0)) return;
    const std::uint32_t count = cursor.U32();
    for (std::uint32_t index = 0; index < count && !cursor.Failed(); ++index) {
        LevelEffect effect;
        if (version >= 43) effect.m_priority = cursor.U16();
        effect.m_position = ReadPoint(cursor);
        effect.m_rotation = ReadRotation(cursor);
        effect.m_name = ReadWideString(cursor);
        if (version < 46) cursor.U16();
        if (version >= 46) effect.m_configuration = ReadWideString(cursor);
        if (cursor.Failed() || effect.m_name.empty()) return;  // an empty name ends the section
        if (!skip) m_out.m_effects.push_back(std::move(effect));
    }
}
