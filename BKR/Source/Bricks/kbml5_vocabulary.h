#pragma once
// The element and attribute words of KBML 5 documents, shared by the reader
// and the writer.
#include <cstdint>

namespace Orvo {

enum class KBML5Word : std::uint32_t {
    KBML,
    versionMajor,
    versionMinor,
    name,
    Meta,
    Cameras,
    Bricks,
    Brick,
    BuildingInstructions,
    Camera,
    distance,
    orthographic,
    refID,
    fieldOfView,
    Group,
    GroupSystem,
    GroupSystems,
    Joint,
    type,
    hinge,
    ball,
    Part,
    partRef,
    partRefs,
    PartRef,
    Bone,
    boneRefs,
    designID,
    materials,
    itemNos,
    uuid,
    RigidSystem,
    RigidSystems,
    Rigid,
    rigidRef,
    RigidRef,
    decoration,
    BuildingInstruction,
    cameraRef,
    Step,
    exploded,
    Behavior,
    Behaviors,
    BehaviorName,
    Attribute,
    Key,
    Value,
    kCount
};

// The word's text; the table holds exactly `KBML5Word::kCount` (47) words.
const char* KBML5WordText(KBML5Word word);

}  // namespace Orvo
