#include "zone/level_file/level_file_testutil.h"

#include <cstring>

namespace level_file_writer {
namespace {

class Writer {
public:
    void U8(std::uint8_t value) { m_bytes.push_back(value); }
    void U16(std::uint16_t value) {
        U8(static_cast<std::uint8_t>(value));
        U8(static_cast<std::uint8_t>(value >> 8));
    }
    void U32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    void U64(std::uint64_t value) {
        U32(static_cast<std::uint32_t>(value));
        U32(static_cast<std::uint32_t>(value >> 32));
    }
    void F32(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        U32(bits);
    }
    void Point(const NiPoint3& point) {
        F32(point.x);
        F32(point.y);
        F32(point.z);
    }
    void Rotation(const NiQuaternion& rotation) {
        F32(rotation.m_fW);
        F32(rotation.m_fX);
        F32(rotation.m_fY);
        F32(rotation.m_fZ);
    }
    void Narrow(const std::string& text) {
        U32(static_cast<std::uint32_t>(text.size()));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    }
    void Units(const std::u16string& text) {
        for (char16_t unit : text) U16(static_cast<std::uint16_t>(unit));
    }
    void Wide(const std::u16string& text) {
        U32(static_cast<std::uint32_t>(text.size()));
        Units(text);
    }
    void Fixed(const std::string& text, std::size_t size) {
        for (std::size_t at = 0; at < size; ++at)
            U8(at < text.size() ? static_cast<std::uint8_t>(text[at]) : 0);
    }

    std::vector<std::uint8_t> m_bytes;
};

void WriteLighting(Writer& out, const LevelLighting& lighting, std::uint16_t version) {
    if (version >= 45) out.F32(lighting.m_leadValue);
    out.Point(lighting.m_colourA);
    out.Point(lighting.m_colourB);
    out.Point(lighting.m_colourC);
    for (std::uint32_t word : lighting.m_vectorD) out.U32(word);
    if (version >= 39) {
        for (float distance : lighting.m_distances) out.F32(distance);
    } else if (version >= 31) {
        out.F32(lighting.m_distances[0]);
        out.F32(lighting.m_distances[1]);
    }
    if (version >= 40) {
        out.U32(static_cast<std::uint32_t>(lighting.m_entries.size()));
        for (const LevelLightingEntry& entry : lighting.m_entries) {
            out.U32(entry.m_id);
            out.F32(entry.m_first);
            out.F32(entry.m_second);
        }
    }
    if (version >= 31) out.Point(lighting.m_colourE);
    if (version >= 36) out.Point(lighting.m_colourF);
    if (version < 42) out.Point(lighting.m_spawnPosition);
    if (version >= 33 && version < 42) out.Rotation(lighting.m_spawnRotation);
}

void WriteObject(Writer& out, const LevelObjectRecord& object, std::uint32_t placement,
                 std::uint16_t version) {
    out.U64(object.m_id);
    out.U32(object.m_templateNumber);
    if (version >= 38) out.U32(placement);
    if (version >= 32) out.U32(object.m_secondNumber);
    out.Point(object.m_position);
    out.Rotation(object.m_rotation);
    out.F32(object.m_scale);
    out.Wide(object.m_configuration);
    if (version < 7) return;
    const RenderOverrideBlock* block = object.m_renderOverride.get();
    out.U32(block ? block->m_count : 0);
    if (!block || block->m_count == 0) return;
    out.Fixed(block->m_name, 64);
    for (std::uint32_t index = 0; index < block->m_count; ++index) {
        const LevelRenderOverrideEntry entry =
            index < block->m_entries.size() ? block->m_entries[index] : LevelRenderOverrideEntry{};
        out.Fixed(entry.m_name, 64);
        out.U32(entry.m_value);
        out.U8(entry.m_flag);
        for (std::size_t word = 0; word < 16; ++word) out.U32(word < 4 ? entry.m_values[word] : 0xA5A5A5A5u);
    }
}

}  // namespace
}  // namespace level_file_writer

std::vector<std::uint8_t> WriteLevelFileImage(const LevelFileImage& image) {
    using level_file_writer::Writer;
    const LevelFileData& data = image.data;
    const std::uint16_t version = data.m_version;
    Writer out;
    out.U16(version);
    out.U16(0);
    if (version >= 32) out.U8(data.m_pointsAbsent ? 1 : 0);
    if (version >= 37) out.U32(data.m_revision);
    level_file_writer::WriteLighting(out, data.m_lighting, version);
    out.Narrow(data.m_skyModel);
    if (version >= 34)
        for (int unused = 0; unused < 5; ++unused) out.Narrow("unused");
    if (version >= 37 && !data.m_pointsAbsent) {
        out.U32(static_cast<std::uint32_t>(4 + 12 * image.points.size()));
        out.U32(static_cast<std::uint32_t>(image.points.size()));
        for (const NiPoint3& point : image.points) out.Point(point);
    }
    out.U32(static_cast<std::uint32_t>(data.m_objects.size()));
    for (std::size_t index = 0; index < data.m_objects.size(); ++index) {
        const LevelObjectRecord& object = data.m_objects[index];
        const std::uint32_t placement =
            index < image.rawPlacementTypes.size() ? image.rawPlacementTypes[index] : object.m_placementType;
        level_file_writer::WriteObject(out, object, placement, version);
    }
    if (version >= 5) {
        out.U32(static_cast<std::uint32_t>(data.m_sounds.size()));
        for (const LevelSound& sound : data.m_sounds) {
            out.Point(sound.m_position);
            if (version < 35) {
                std::u16string name = sound.m_soundName;
                name.resize(260, u'\0');
                out.Units(name);
            } else {
                out.Wide(sound.m_configuration);
            }
        }
        out.U32(static_cast<std::uint32_t>(data.m_effects.size()));
        for (const LevelEffect& effect : data.m_effects) {
            if (version >= 43) out.U16(effect.m_priority);
            out.Point(effect.m_position);
            out.Rotation(effect.m_rotation);
            out.Wide(effect.m_name);
            if (version < 46) out.U16(0);
            if (version >= 46) out.Wide(effect.m_configuration);
        }
    }
    return out.m_bytes;
}

std::vector<std::vector<std::uint8_t>> SampleLevelFiles() {
    std::vector<std::vector<std::uint8_t>> files;
    for (std::uint16_t version : {30, 31, 33, 36, 38, 40, 44, 46, 48}) {
        LevelFileImage image;
        image.data.m_version = version;
        image.data.m_revision = 7;
        image.data.m_skyModel = "mesh/env/sky.nif";
        image.data.m_lighting.m_entries.push_back({3, 1.5f, 2.5f});
        image.points = {NiPoint3(1.0f, 2.0f, 3.0f), NiPoint3(4.0f, 5.0f, 6.0f)};
        LevelObjectRecord object;
        object.m_id = 0x1234;
        object.m_templateNumber = 176;
        object.m_configuration = u"spawntemplate=1:14";
        auto block = std::make_shared<RenderOverrideBlock>();
        block->m_name = "block";
        block->m_count = 2;
        block->m_entries.push_back({"first", 1, 1, {1, 2, 3, 4}});
        object.m_renderOverride = block;
        image.data.m_objects.push_back(object);
        LevelSound sound;
        sound.m_position = NiPoint3(1.0f, 1.0f, 1.0f);
        sound.m_soundName = u"ambient";
        sound.m_configuration = u"soundName=0:ambient";
        image.data.m_sounds.push_back(sound);
        LevelEffect effect;
        effect.m_priority = 2;
        effect.m_name = u"fire;smoke";
        effect.m_configuration = u"a=1:2";
        image.data.m_effects.push_back(effect);
        files.push_back(WriteLevelFileImage(image));
    }
    return files;
}
