#include "BKR/Source/Bricks/kbml5_vocabulary.h"

namespace Orvo {
namespace {

constexpr const char* kKBML5Words[] = {
    "KBML",
    "versionMajor",
    "versionMinor",
    "name",
    "Meta",
    "Cameras",
    "Bricks",
    "Brick",
    "BuildingInstructions",
    "Camera",
    "distance",
    "orthographic",
    "refID",
    "fieldOfView",
    "Group",
    "GroupSystem",
    "GroupSystems",
    "Joint",
    "type",
    "hinge",
    "ball",
    "Part",
    "partRef",
    "partRefs",
    "PartRef",
    "Bone",
    "boneRefs",
    "designID",
    "materials",
    "itemNos",
    "uuid",
    "RigidSystem",
    "RigidSystems",
    "Rigid",
    "rigidRef",
    "RigidRef",
    "decoration",
    "BuildingInstruction",
    "cameraRef",
    "Step",
    "exploded",
    "Behavior",
    "Behaviors",
    "BehaviorName",
    "Attribute",
    "Key",
    "Value",
};
static_assert(sizeof(kKBML5Words) / sizeof(kKBML5Words[0]) == static_cast<std::uint32_t>(KBML5Word::kCount));

}  // namespace

const char* KBML5WordText(KBML5Word word) {
    const auto index = static_cast<std::uint32_t>(word);
    return index < static_cast<std::uint32_t>(KBML5Word::kCount) ? kKBML5Words[index] : "";
}

}  // namespace Orvo
