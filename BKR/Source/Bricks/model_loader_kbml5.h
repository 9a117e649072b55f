#pragma once
// Reads a KBML 5 document into a StorageScene2: the root is checked while the
// parser runs, then the sections are read by name, reference numbers turned
// into pointers, and every problem recorded as an error.
#include <cstdint>

#include "BKR/Source/Bricks/kbml5_upgrades.h"
#include "BKR/Source/Bricks/model_loader.h"
#include "BKR/Source/Bricks/storage_scene.h"
#include "BKR/Source/Bricks/uuid_version.h"
#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Storage/xml_dom.h"

namespace Orvo {

class BrickDatabase;

class ModelLoaderKBML5 : public ModelLoader {
public:
    explicit ModelLoaderKBML5(BrickDatabase* brickDatabase = nullptr);
    // flags bit 0: joints are not read.
    bool Load(const AString& text, StorageScene2& scene, std::uint32_t flags) override;
    // The root check: "KBML" of version 5.0; records its error and gives false otherwise.
    bool CheckRoot(const XMLDOMNodeAString& root);

    // Renamings and bone corrections for older brick sets; the catalogue unless a caller sets another.
    const KBML5Upgrades* upgrades = &KBML5Upgrades::Catalogue();
    Version version;
    RefPointer<BrickDatabase> database;
    BasicMap<std::uint32_t, StorageScene2::Camera*> cameras;
    BasicMap<std::uint32_t, StorageScene2::Brick*> bricks;
    BasicMap<std::uint32_t, StorageScene2::Part*> parts;
    BasicMap<std::uint32_t, StorageScene2::Bone*> bones;
    BasicMap<std::uint32_t, StorageScene2::Rigid*> rigids;

private:
    bool ReadCamera(const XMLDOMNodeAString& node, StorageScene2& scene);
    bool ReadBehaviors(const XMLDOMNodeAString& node, BasicArray<StorageScene2::Behavior>& out);
    bool ReadBrick(const XMLDOMNodeAString& node, StorageScene2& scene);
    std::uint32_t Rename(std::uint32_t designID) const;
    void Upgrade(StorageScene2::Part& part);
    bool ReadPart(const XMLDOMNodeAString& node, StorageScene2::Brick& brick);
    bool ReadGroup(const XMLDOMNodeAString& node, BasicArray<RefPointer<StorageScene2::Group>>& out);
    bool ReadRigidSystem(const XMLDOMNodeAString& node, StorageScene2& scene, std::uint32_t flags);
    bool ReadJoint(const XMLDOMNodeAString& node, StorageScene2::RigidSystem& system);
    bool ReadEvents(const XMLDOMNodeAString& node, BasicArray<RefPointer<StorageScene2::BIEvent>>& events,
                    bool inStep);
};

class KBML5Tester : public XMLDOMNodeAStringTester {
public:
    explicit KBML5Tester(ModelLoaderKBML5* reader) : loader(reader) {}
    bool Test(XMLDOMNodeAString* root) override { return root != nullptr && loader->CheckRoot(*root); }
    RefPointer<ModelLoaderKBML5> loader;
};

}  // namespace Orvo
