#include "net/replica/construction_header.h"

#include "client/core/requests/load_object_flags.h"
#include "client/core/requests/requests_11000.h"
#include "net/fields/bit_stream_fields.h"
#include "platform/net/bit_stream.h"

namespace zatnet {

bool ReadConstructionStart(net::BitStream& stream, ConstructionHeader& header) {
    if (!stream.Read(header.objectId) || header.objectId == 0) return false;
    return stream.Read(header.templateId) && header.templateId != ConstructionHeader::kNoTemplate;
}

void ReadConstructionRest(net::BitStream& stream, ConstructionHeader& header) {
    header.nameLength = 0;
    header.name.clear();
    stream.Read(header.nameLength);
    if (header.nameLength > 0) {
        const std::size_t units = header.nameLength;
        if (units * 16 <= stream.GetNumberOfUnreadBits()) {
            for (std::size_t i = 0; i < units; ++i) {
                std::uint16_t unit = 0;
                stream.Read(unit);
                if (i < ConstructionHeader::kMaxNameUnits) header.name.push_back(static_cast<char16_t>(unit));
            }
        } else {
            stream.IgnoreBits(units * 16);
        }
    }
    stream.Read(header.timeSinceCreated);
    ReadNameValueFromBitStream(stream, header.config, true);
    bool present = false;
    header.trigger = stream.Read(present) && present;
    if (stream.Read(present) && present) stream.Read(header.spawnerId);
    if (stream.Read(present) && present) stream.Read(header.spawnerNodeId);
    if (stream.Read(present) && present) stream.Read(header.scale);
    if (stream.Read(present) && present) stream.Read(header.objectWorldState);
    if (stream.Read(present) && present) stream.Read(header.gmLevel);
}

void WriteConstructionHeader(net::BitStream& stream, const ConstructionHeader& header) {
    stream.Write(header.objectId);
    stream.Write(header.templateId);
    stream.Write(header.nameLength);
    for (std::size_t i = 0; i < header.nameLength; ++i)
        stream.Write(static_cast<std::uint16_t>(i < header.name.size() ? header.name[i] : u' '));
    stream.Write(header.timeSinceCreated);
    WriteNameValueToBitStream(stream, header.config);
    stream.Write(header.trigger);
    stream.Write(header.spawnerId != 0);
    if (header.spawnerId != 0) stream.Write(header.spawnerId);
    stream.Write(header.spawnerNodeId != -1);
    if (header.spawnerNodeId != -1) stream.Write(header.spawnerNodeId);
    stream.Write(header.scale != 1.0f);
    if (header.scale != 1.0f) stream.Write(header.scale);
    stream.Write(header.objectWorldState != 0);
    if (header.objectWorldState != 0) stream.Write(header.objectWorldState);
    stream.Write(header.gmLevel != 0);
    if (header.gmLevel != 0) stream.Write(header.gmLevel);
}

void FillLoadObjectRequest(const ConstructionHeader& header, ResMgrRequest11005& request) {
    request.m_objectId = header.objectId;
    request.m_flags[kLoadObjectLocalPlayer] = 0;
    request.m_template = static_cast<std::int32_t>(header.templateId);
    request.m_scale = header.scale;
    request.m_flags[kLoadObjectDelayedLoad] = 1;
    NameValue& config = request.m_config;
    config.SetUInt64(u"spawnerid", header.spawnerId);
    config.SetInt32(u"spawner_node_id", header.spawnerNodeId);
    if (header.config.Count() > 0) header.config.CopyTo(config);
    if (header.nameLength > 0) config.SetWString(u"name", header.name);
    if (header.trigger) config.SetBool(u"trigger_id", true);
    config.SetUInt32(u"time_since_created_on_server", header.timeSinceCreated);
    config.SetInt32(u"objectWorldState", header.objectWorldState);
    if (header.gmLevel != 0) config.SetInt32(u"gmlevel", header.gmLevel);
}

}  // namespace zatnet
