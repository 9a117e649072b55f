#pragma once
// The base of the readers that fill a version-1 StorageScene: Load parses
// into a fresh one and converts it into the caller's StorageScene2.
#include <cstdint>

#include "BKR/Source/Bricks/model_loader.h"
#include "BKR/Source/Bricks/storage_scene.h"
#include "BKR/Source/Bricks/storage_scene1.h"
#include "BKR/Source/Foundation/containers.h"

namespace Orvo {

class ModelLoaderStorageScene : public ModelLoader {
public:
    // Parses `text` into a new version-1 scene; on success empties `scene`
    // and converts into it. On failure `scene` is left as it was.
    bool Load(const AString& text, StorageScene2& scene, std::uint32_t flags) override;
    // Fills `source` from `text`.
    virtual bool Parse(const AString& text, StorageScene& source, std::uint32_t flags) = 0;

    // Moves and converts `source` into `target`; records nothing, cannot fail.
    void Convert(StorageScene& source, StorageScene2& target);
    void ConvertSteps(const BasicArray<RefPointer<StorageScene::BIStep>>& steps,
                      BasicArray<RefPointer<StorageScene2::BIEvent>>& events);

    BasicMap<StorageScene::Assembly*, StorageScene2::Brick*> assemblyBricks;
    BasicMap<StorageScene::Flex*, StorageScene2::Part*> flexParts;
    BasicMap<StorageScene::Part*, StorageScene2::Part*> convertedParts;
    BasicArray<StorageScene::Flex*> usedFlexes;

private:
    void ConvertModel(StorageScene::Model& model, StorageScene2& target);
    void ConvertPart(StorageScene::Rigid& group, StorageScene::Part& part, StorageScene2::Rigid& rigid,
                     StorageScene2& target);
};

}  // namespace Orvo
