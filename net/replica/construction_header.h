#pragma once
// The head of an object construction as the world server writes it: object
// id, template, name, age, settings and the optional fields behind presence
// bits. The object's own construction data follows it in the stream.
#include <cstdint>
#include <string>

#include "client/core/namevalue/namevalue.h"

class ResMgrRequest11005;

namespace net {
class BitStream;
}

namespace zatnet {

struct ConstructionHeader {
    std::uint64_t objectId = 0;
    std::uint32_t templateId = 0;
    std::uint8_t nameLength = 0;  // as sent; the name keeps at most kMaxNameUnits of it
    std::u16string name;
    std::uint32_t timeSinceCreated = 0;
    NameValue config;
    bool trigger = false;
    std::uint64_t spawnerId = 0;
    std::int32_t spawnerNodeId = -1;
    float scale = 1.0f;
    std::uint8_t objectWorldState = 0;
    std::uint8_t gmLevel = 0;

    static constexpr std::size_t kMaxNameUnits = 32;
    static constexpr std::uint32_t kNoTemplate = 0xFFFFFFFF;
};

// The object id and the template. False (nothing more to do) when either
// cannot be read, the id is 0 or the template is kNoTemplate.
bool ReadConstructionStart(net::BitStream& stream, ConstructionHeader& header);
// The rest of the head; a field that cannot be read keeps its default. A
// name longer than kMaxNameUnits is cut, the stream still passing all of it.
void ReadConstructionRest(net::BitStream& stream, ConstructionHeader& header);
// Writes a head in the same layout (the fake world server's and the tests').
void WriteConstructionHeader(net::BitStream& stream, const ConstructionHeader& header);

// The load-object request for an object that does not exist yet.
void FillLoadObjectRequest(const ConstructionHeader& header, ResMgrRequest11005& request);

}  // namespace zatnet
