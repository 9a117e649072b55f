#include "BKR/Source/Bricks/storage_scene.h"

namespace Orvo {

void StorageScene2::Clear() {
    name = String();
    cameras.Clear();
    bricks.Clear();
    rigidSystems.Clear();
    groupSystems.Clear();
    buildingInstructions.Clear();
    meta.Clear();
    camera = nullptr;
    behaviors.Clear();
}

}  // namespace Orvo
