#include "BKR/Source/Bricks/model_loader_storage_scene.h"

#include <algorithm>
#include <utility>

namespace Orvo {
namespace {

void ConvertDecorations(const StorageScene::Part& part, StorageScene2::Part& converted) {
    for (const StorageScene::Decoration& decoration : part.decorations) {
        if (decoration.surfaceID >= StorageScene::kIndexLimit) continue;
        if (decoration.surfaceID >= converted.decoration.Size())
            converted.decoration.Resize(decoration.surfaceID + 1, 0);
        converted.decoration[decoration.surfaceID] = decoration.decorationID;
    }
}

RefPointer<StorageScene2::Part> NewConvertedPart(std::uint32_t designID, const StorageScene::Part& part,
                                                 std::size_t boneCount) {
    RefPointer<StorageScene2::Part> converted(new StorageScene2::Part(designID));
    converted->materials = part.materials;
    ConvertDecorations(part, *converted);
    converted->bones.Resize(boneCount);
    return converted;
}

StorageScene2::Brick* AppendBrick(StorageScene2& target, std::uint32_t designID, const String& itemNos) {
    RefPointer<StorageScene2::Brick> brick(new StorageScene2::Brick(designID));
    brick->itemNos = itemNos;
    target.bricks.PushBack(brick);
    return brick.Get();
}

}  // namespace

bool ModelLoaderStorageScene::Load(const AString& text, StorageScene2& scene, std::uint32_t flags) {
    RefPointer<StorageScene> source(new StorageScene);
    if (!Parse(text, *source, flags)) return false;
    // The target may hold an earlier model: the converted one replaces it.
    scene.Clear();
    Convert(*source, scene);
    return true;
}

void ModelLoaderStorageScene::Convert(StorageScene& source, StorageScene2& target) {
    target.name = source.name;
    std::swap(target.cameras, source.cameras);
    target.camera = source.camera;
    std::swap(target.meta, source.meta);

    assemblyBricks.clear();
    flexParts.clear();
    convertedParts.clear();
    usedFlexes.Clear();

    for (StorageScene::Model& model : source.models) ConvertModel(model, target);

    for (const StorageScene::BI& instruction : source.buildingInstructions) {
        target.buildingInstructions.PushBack(StorageScene2::BI());
        StorageScene2::BI& converted = target.buildingInstructions.Back();
        converted.name = instruction.name;
        ConvertSteps(instruction.steps, converted.events);
    }
}

void ModelLoaderStorageScene::ConvertModel(StorageScene::Model& model, StorageScene2& target) {
    target.rigidSystems.PushBack(StorageScene2::RigidSystem());
    StorageScene2::RigidSystem& system = target.rigidSystems.Back();
    BasicMap<StorageScene::Rigid*, StorageScene2::Rigid*> rigids;
    for (const RefPointer<StorageScene::Rigid>& group : model.rigids) {
        RefPointer<StorageScene2::Rigid> rigid(new StorageScene2::Rigid);
        rigid->transformation = group->transformation;
        system.rigids.PushBack(rigid);
        rigids[group.Get()] = rigid.Get();
        for (const RefPointer<StorageScene::Part>& part : group->parts)
            ConvertPart(*group, *part, *rigid, target);
    }
    const auto convertedRigid = [&rigids](StorageScene::Rigid* group) -> StorageScene2::Rigid* {
        const auto found = rigids.find(group);
        return found == rigids.end() ? nullptr : found->second;
    };
    for (const StorageScene::Joint& joint : model.joints) {
        StorageScene2::Joint converted;
        converted.name = joint.name;
        converted.a1 = joint.a1;
        converted.z1 = joint.z1;
        converted.t1 = joint.t1;
        converted.a2 = joint.a2;
        converted.z2 = joint.z2;
        converted.t2 = joint.t2;
        converted.rigid1 = convertedRigid(joint.rigid1.Get());
        converted.rigid2 = convertedRigid(joint.rigid2.Get());
        converted.type = joint.type != 0 ? 1 : 0;
        system.joints.PushBack(converted);
    }
}

void ModelLoaderStorageScene::ConvertPart(StorageScene::Rigid& group, StorageScene::Part& part,
                                          StorageScene2::Rigid& rigid, StorageScene2& target) {
    StorageScene2::Brick* brick = nullptr;
    StorageScene2::Part* converted = nullptr;
    if (part.assembly) {
        const auto found = assemblyBricks.find(part.assembly.Get());
        if (found != assemblyBricks.end()) {
            brick = found->second;
        } else {
            brick = AppendBrick(target, part.assembly->assemblyID, part.itemNos);
            assemblyBricks[part.assembly.Get()] = brick;
        }
    }
    std::size_t boneIndex = 0;
    StorageScene::Flex* flex = part.flex.Get();
    if (flex != nullptr) {
        const auto found = flexParts.find(flex);
        if (found != flexParts.end()) {
            converted = found->second;
            brick = converted->brick;
        } else {
            RefPointer<StorageScene2::Part> made = NewConvertedPart(flex->designID, part, flex->parts.Size());
            flexParts[flex] = made.Get();
            if (brick == nullptr) brick = AppendBrick(target, flex->designID, part.itemNos);
            made->brick = brick;
            brick->parts.PushBack(made);
            converted = made.Get();
        }
        const auto slot = std::find(flex->parts.begin(), flex->parts.end(), &part);
        boneIndex = static_cast<std::size_t>(slot - flex->parts.begin());
    }
    if (brick == nullptr) brick = AppendBrick(target, part.designID, part.itemNos);
    if (converted == nullptr) {
        RefPointer<StorageScene2::Part> made = NewConvertedPart(part.designID, part, 1);
        made->brick = brick;
        brick->parts.PushBack(made);
        converted = made.Get();
    }
    convertedParts[&part] = converted;
    // A control-point part whose point a later part took has no bone slot:
    // its bone is left out rather than overwrite the later part's.
    if (boneIndex >= converted->bones.Size()) return;
    RefPointer<StorageScene2::Bone> bone(new StorageScene2::Bone);
    bone->transformation.SetProduct(group.transformation, part.transformation);
    bone->part = converted;
    converted->bones[boneIndex] = bone;
    rigid.bones.PushBack(bone);
}

void ModelLoaderStorageScene::ConvertSteps(const BasicArray<RefPointer<StorageScene::BIStep>>& steps,
                                           BasicArray<RefPointer<StorageScene2::BIEvent>>& events) {
    for (const RefPointer<StorageScene::BIStep>& step : steps) {
        if (step->camera)
            events.PushBack(RefPointer<StorageScene2::BIEvent>(new StorageScene2::BICamera(step->camera)));
        RefPointer<StorageScene2::BIStep> converted(new StorageScene2::BIStep);
        converted->name = step->name;
        converted->exploded = step->exploded;
        converted->a = step->a;
        events.PushBack(RefPointer<StorageScene2::BIEvent>(converted.Get()));
        ConvertSteps(step->steps, converted->events);
        for (const StorageScene::BIPart& reference : step->parts) {
            const auto found = convertedParts.find(reference.part.Get());
            if (found == convertedParts.end()) continue;
            StorageScene::Flex* flex = reference.part->flex.Get();
            if (flex != nullptr) {
                if (std::find(usedFlexes.begin(), usedFlexes.end(), flex) != usedFlexes.end()) continue;
                usedFlexes.PushBack(flex);
            }
            RefPointer<StorageScene2::BIPart> part(new StorageScene2::BIPart(found->second));
            part->exploded = reference.exploded;
            part->transformation = reference.transformation;
            converted->events.PushBack(RefPointer<StorageScene2::BIEvent>(part.Get()));
        }
    }
}

}  // namespace Orvo
