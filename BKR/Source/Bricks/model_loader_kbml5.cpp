#include "BKR/Source/Bricks/model_loader_kbml5.h"

#include "BKR/Source/Bricks/brick_database.h"
#include "BKR/Source/Bricks/kbml5_vocabulary.h"
#include "BKR/Source/Bricks/primitive.h"

namespace Orvo {
namespace {

using KNode = XMLDOMNodeAString;

bool KAttr(const KNode& node, const char* name, String& value) {
    return GetAttribute(node, AString(name), value);
}
bool KAttr(const KNode& node, KBML5Word word, String& value) {
    return KAttr(node, KBML5WordText(word), value);
}

bool KIs(const KNode& node, KBML5Word word) { return node.name == AString(KBML5WordText(word)); }

bool KUnsigned(const KNode& node, KBML5Word word, std::uint32_t& value) {
    String text;
    if (!KAttr(node, word, text)) return false;
    std::uint32_t position = 0;
    return FromString(text, value, &position);
}

void KFloat(const KNode& node, const char* name, float& value) {
    String text;
    if (!KAttr(node, name, text) || text.IsEmpty()) return;
    float read = 0.0f;
    std::uint32_t position = 0;
    if (!FromString(text, read, &position)) read = 0.0f;
    value = read;
}

void KString(const KNode& node, KBML5Word word, String& value) {
    String text;
    if (KAttr(node, word, text)) value = text;
}

void KBool(const KNode& node, KBML5Word word, bool& value) {
    String text;
    if (KAttr(node, word, text)) FromString(text, value);
}

// Numbers one after another, each followed by one skipped character.
void KNumbers(const String& text, float* const* out, std::uint32_t count) {
    std::uint32_t position = 0;
    for (std::uint32_t i = 0; i < count && position < text.Length(); ++i) {
        float value = 0.0f;
        if (!FromString(text, value, &position)) value = 0.0f;
        *out[i] = value;
        ++position;
    }
}

void KVector(const KNode& node, const char* name, Vector3& value) {
    String text;
    if (KAttr(node, name, text)) {
        float* const parts[] = {&value.x, &value.y, &value.z};
        KNumbers(text, parts, 3);
        return;
    }
    const AString base(name);
    for (const auto& [suffix, target] : {std::pair{"x", &value.x}, {"y", &value.y}, {"z", &value.z}}) {
        AString full = base;
        full.Append(suffix);
        KFloat(node, full.CStr(), *target);
    }
}

void KTransformation(const KNode& node, Matrix3D& m) {
    String text;
    if (KAttr(node, "transformation", text)) {
        float* const parts[] = {&m[0], &m[1], &m[2],  &m[4],  &m[5],  &m[6],
                                &m[8], &m[9], &m[10], &m[12], &m[13], &m[14]};
        KNumbers(text, parts, 12);
        m[3] = m[7] = m[11] = 0.0f;
        m[15] = 1.0f;
        return;
    }
    float angle = 0.0f;
    Vector3 axis(0, 1, 0);
    Vector3 translation;
    KFloat(node, "angle", angle);
    KVector(node, "a", axis);
    KVector(node, "t", translation);
    m.SetIdentity();
    if (angle != 0.0f && !(axis.x == 0.0f && axis.y == 0.0f && axis.z == 0.0f)) {
        axis.Normalize();
        m.SetRotation(axis, angle * (3.14159265358979f / 180.0f));
    }
    m[12] = translation.x;
    m[13] = translation.y;
    m[14] = translation.z;
}

// Splits at ","; calls `piece` for each piece. An empty text gives no pieces.
template <class Piece>
void KSplit(const String& text, Piece piece) {
    if (text.IsEmpty()) return;
    std::uint32_t start = 0;
    for (std::uint32_t i = 0; i <= text.Length(); ++i) {
        if (i == text.Length() || text.CStr()[i] == u',') {
            piece(String(text, start, i - start));
            start = i + 1;
        }
    }
}

bool KNumberList(const KNode& node, KBML5Word word, BasicArray<std::uint32_t>& out, bool leadingZero) {
    String text;
    if (!KAttr(node, word, text) || text.IsEmpty()) return true;
    if (leadingZero) out.PushBack(0);
    bool ok = true;
    KSplit(text, [&](const String& piece) {
        std::uint32_t value = 0;
        std::uint32_t position = 0;
        if (!FromString(piece, value, &position)) {
            value = 0;
            ok = false;
        }
        out.PushBack(value);
    });
    return ok;
}

template <class Record>
void KReferenceList(const KNode& node, KBML5Word word, const BasicMap<std::uint32_t, Record*>& table,
                    BasicArray<RefPointer<Record>>& out) {
    String text;
    if (!KAttr(node, word, text)) return;
    KSplit(text, [&](const String& piece) {
        std::uint32_t value = 0;
        std::uint32_t position = 0;
        Record* record = nullptr;
        if (FromString(piece, value, &position)) {
            const auto found = table.find(value);
            if (found != table.end()) record = found->second;
        }
        out.PushBack(RefPointer<Record>(record));
    });
}

}  // namespace

ModelLoaderKBML5::ModelLoaderKBML5(BrickDatabase* brickDatabase) : database(brickDatabase) {}

bool ModelLoaderKBML5::CheckRoot(const XMLDOMNodeAString& root) {
    if (!KIs(root, KBML5Word::KBML)) {
        Record(new ContentError(ContentError::missingKBMLTag));
        return false;
    }
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    if (!KUnsigned(root, KBML5Word::versionMajor, major)) major = 0;
    if (!KUnsigned(root, KBML5Word::versionMinor, minor)) minor = 0;
    const Version actual(major, minor, 0, 0);
    const Version expected(5, 0, 0, 0);
    if (!(actual == expected)) {
        Record(new VersionError(expected, actual));
        return false;
    }
    return true;
}

bool ModelLoaderKBML5::Load(const AString& text, StorageScene2& scene, std::uint32_t flags) {
    ClearErrors();
    cameras.clear();
    bricks.clear();
    parts.clear();
    bones.clear();
    rigids.clear();
    // A reused reader must not keep the brick-set version of an earlier document.
    version = Version();
    scene.Clear();

    RefPointer<XMLDOMAString> document(new XMLDOMAString);
    RefPointer<KBML5Tester> tester(new KBML5Tester(this));
    const bool parsed = document->Parse(text, tester.Get());
    tester = nullptr;
    if (!parsed) {
        if (errorMask == 0) Record(new ParserError);
        return false;
    }
    const KNode& root = *document;
    if (!CheckRoot(root)) return false;
    KString(root, KBML5Word::name, scene.name);

    if (const KNode* meta = root.FindChild(AString(KBML5WordText(KBML5Word::Meta)))) {
        for (const RefPointer<KNode>& child : meta->children) {
            StorageScene2::Meta record;
            GetName(*child, record.name);
            GetText(*child, record.text);
            for (const auto& attribute : child->attributes) {
                StorageScene2::Meta::Attribute copy;
                ToString(attribute.first, copy.name);
                ToString(attribute.second, copy.value);
                record.attributes.PushBack(copy);
            }
            if (record.name == String(u"BrickSet")) {
                String value;
                std::uint32_t position = 0;
                if (KAttr(*child, "version", value)) FromString(version, value, position);
            }
            scene.meta.PushBack(record);
        }
    }

    bool ok = true;
    if (const KNode* section = root.FindChild(AString(KBML5WordText(KBML5Word::Cameras)))) {
        for (const RefPointer<KNode>& child : section->children) {
            if (KIs(*child, KBML5Word::Camera) && !ReadCamera(*child, scene)) ok = false;
        }
    }
    if (const KNode* section = root.FindChild(AString(KBML5WordText(KBML5Word::Behaviors)))) {
        if (!ReadBehaviors(*section, scene.behaviors)) ok = false;
    }

    const KNode* brickList = root.FindChild(AString(KBML5WordText(KBML5Word::Bricks)));
    if (brickList == nullptr) return false;
    std::uint32_t cameraRef = 0;
    if (KUnsigned(*brickList, KBML5Word::cameraRef, cameraRef)) {
        const auto found = cameras.find(cameraRef);
        if (found == cameras.end()) {
            Record(new CameraError(CameraError::nonExistingCamera));
        } else {
            scene.camera = found->second;
        }
    }
    bool bricksOk = true;
    for (const RefPointer<KNode>& child : brickList->children) {
        if (KIs(*child, KBML5Word::Brick) && !ReadBrick(*child, scene)) bricksOk = false;
    }
    if (!bricksOk) return false;

    if (const KNode* section = root.FindChild(AString(KBML5WordText(KBML5Word::GroupSystems)))) {
        for (const RefPointer<KNode>& child : section->children) {
            if (!KIs(*child, KBML5Word::GroupSystem)) continue;
            scene.groupSystems.PushBack(StorageScene2::GroupSystem());
            StorageScene2::GroupSystem& system = scene.groupSystems.Back();
            KString(*child, KBML5Word::name, system.name);
            for (const RefPointer<KNode>& group : child->children) {
                if (KIs(*group, KBML5Word::Group) && !ReadGroup(*group, system.groups)) ok = false;
            }
        }
    }
    if (const KNode* section = root.FindChild(AString(KBML5WordText(KBML5Word::RigidSystems)))) {
        for (const RefPointer<KNode>& child : section->children) {
            if (KIs(*child, KBML5Word::RigidSystem) && !ReadRigidSystem(*child, scene, flags)) ok = false;
        }
    }
    if (const KNode* section = root.FindChild(AString(KBML5WordText(KBML5Word::BuildingInstructions)))) {
        for (const RefPointer<KNode>& child : section->children) {
            if (!KIs(*child, KBML5Word::BuildingInstruction)) continue;
            scene.buildingInstructions.PushBack(StorageScene2::BI());
            StorageScene2::BI& instruction = scene.buildingInstructions.Back();
            KString(*child, KBML5Word::name, instruction.name);
            if (!ReadEvents(*child, instruction.events, false)) ok = false;
        }
    }
    return ok;
}

bool ModelLoaderKBML5::ReadCamera(const XMLDOMNodeAString& node, StorageScene2& scene) {
    std::uint32_t refID = 0;
    if (!KUnsigned(node, KBML5Word::refID, refID)) {
        Record(new CameraError(CameraError::missingRefID));
        return false;
    }
    if (cameras.contains(refID)) {
        Record(new CameraError(CameraError::reusedRefID));
        return false;
    }
    RefPointer<StorageScene2::Camera> camera(new StorageScene2::Camera);
    KString(node, KBML5Word::name, camera->name);
    KFloat(node, "distance", camera->distance);
    KFloat(node, "fieldOfView", camera->fieldOfView);
    KBool(node, KBML5Word::orthographic, camera->orthographic);
    KTransformation(node, camera->transformation);
    cameras[refID] = camera.Get();
    scene.cameras.PushBack(camera);
    return true;
}

bool ModelLoaderKBML5::ReadBehaviors(const XMLDOMNodeAString& node,
                                     BasicArray<StorageScene2::Behavior>& out) {
    bool ok = true;
    for (const RefPointer<KNode>& child : node.children) {
        if (!KIs(*child, KBML5Word::Behavior)) continue;
        out.PushBack(StorageScene2::Behavior());
        StorageScene2::Behavior& behavior = out.Back();
        if (!KAttr(*child, KBML5Word::BehaviorName, behavior.name)) {
            ok = false;
            continue;
        }
        for (const RefPointer<KNode>& item : child->children) {
            if (!KIs(*item, KBML5Word::Attribute)) continue;
            StorageScene2::Attribute attribute;
            for (const auto& pair : item->attributes) {
                if (pair.first == AString("Key")) ToString(pair.second, attribute.key = String());
                if (pair.first == AString("Value")) ToString(pair.second, attribute.value = String());
            }
            if (attribute.key.IsEmpty()) {
                ok = false;
                continue;
            }
            behavior.attributes.PushBack(attribute);
        }
    }
    return ok;
}

bool ModelLoaderKBML5::ReadBrick(const XMLDOMNodeAString& node, StorageScene2& scene) {
    std::uint32_t refID = 0;
    std::uint32_t designID = 0;
    if (!KUnsigned(node, KBML5Word::refID, refID)) {
        Record(new BrickError(BrickError::missingRefID));
        return false;
    }
    if (bricks.contains(refID)) {
        Record(new BrickError(BrickError::reusedRefID));
        return false;
    }
    if (!KUnsigned(node, KBML5Word::designID, designID) || designID == 0) {
        Record(new BrickError(BrickError::missingDesignID));
        return false;
    }
    RefPointer<StorageScene2::Brick> brick(new StorageScene2::Brick(designID));
    KString(node, KBML5Word::itemNos, brick->itemNos);
    String uuid;
    if (KAttr(node, KBML5Word::uuid, uuid)) {
        std::uint32_t position = 0;
        FromString(brick->uuid, uuid, position);
    }
    bricks[refID] = brick.Get();
    scene.bricks.PushBack(brick);
    bool ok = ReadBehaviors(node, brick->behaviors);
    for (const RefPointer<KNode>& child : node.children) {
        if (KIs(*child, KBML5Word::Part) && !ReadPart(*child, *brick)) ok = false;
    }
    brick->designID = Rename(brick->designID);
    return ok;
}

bool ModelLoaderKBML5::ReadPart(const XMLDOMNodeAString& node, StorageScene2::Brick& brick) {
    std::uint32_t refID = 0;
    std::uint32_t designID = 0;
    if (!KUnsigned(node, KBML5Word::refID, refID)) {
        Record(new PartError(nullptr, PartError::missingRefID));
        return false;
    }
    if (parts.contains(refID)) {
        Record(new PartError(nullptr, PartError::reusedRefID));
        return false;
    }
    if (!KUnsigned(node, KBML5Word::designID, designID) || designID == 0) {
        Record(new PartError(nullptr, PartError::missingDesignID));
        return false;
    }
    RefPointer<StorageScene2::Part> part(new StorageScene2::Part(designID));
    if (!KNumberList(node, KBML5Word::materials, part->materials, false))
        Record(new PartError(part, PartError::wrongMaterial));
    if (part->materials.IsEmpty()) {
        Record(new PartError(part, PartError::missingMaterial));
        return false;
    }
    if (!KNumberList(node, KBML5Word::decoration, part->decoration, true))
        Record(new PartError(part, PartError::wrongDecoration));
    parts[refID] = part.Get();
    part->brick = &brick;
    brick.parts.PushBack(part);
    bool ok = ReadBehaviors(node, part->behaviors);
    for (const RefPointer<KNode>& child : node.children) {
        if (!KIs(*child, KBML5Word::Bone)) continue;
        std::uint32_t boneID = 0;
        if (!KUnsigned(*child, KBML5Word::refID, boneID)) {
            Record(new BoneError(BoneError::missingRefID));
            ok = false;
            continue;
        }
        if (bones.contains(boneID)) {
            Record(new BoneError(BoneError::reusedRefID));
            ok = false;
            continue;
        }
        RefPointer<StorageScene2::Bone> bone(new StorageScene2::Bone);
        bones[boneID] = bone.Get();
        bone->part = part.Get();
        part->bones.PushBack(bone);
        KTransformation(*child, bone->transformation);
        if (!ReadBehaviors(*child, bone->behaviors)) ok = false;
    }
    part->designID = Rename(part->designID);
    Upgrade(*part);
    return ok;
}

std::uint32_t ModelLoaderKBML5::Rename(std::uint32_t designID) const {
    for (const KBML5Upgrades::Renaming& renaming : upgrades->renamings) {
        if (renaming.from == designID) return renaming.to;
    }
    return designID;
}

void ModelLoaderKBML5::Upgrade(StorageScene2::Part& part) {
    if (version.parts[0] == 0) return;
    if (!part.bones.IsEmpty() && part.bones[0]) {
        Matrix3D& first = part.bones[0]->transformation;
        if (version <= Version(68, 0, 0, 0)) {
            for (std::uint32_t design : upgrades->lowered) {
                if (design != part.designID) continue;
                Matrix3D lower;
                lower.SetTranslationMatrix(0.0f, 0.0f, -0.4f);
                first.PreMultiply(lower);
            }
        }
        if (version <= Version(279, 0, 0, 0)) {
            for (const KBML5Upgrades::Correction& correction : upgrades->corrections) {
                if (correction.designID != part.designID) continue;
                Matrix3D fix;
                if (correction.angleX != 0.0f)
                    fix.SetRotation(Vector3(1, 0, 0), correction.angleX * (3.14159265358979f / 180.0f));
                fix[12] = 0.0f;
                fix[13] = correction.y;
                fix[14] = correction.z;
                first.PreMultiply(fix);
            }
        }
    }
    if (!database || part.bones.Size() != 1 || !part.bones[0]) return;
    const Primitive* primitive = database->GetPrimitive(part.designID);
    if (primitive == nullptr || primitive->bones.Size() <= 1) return;
    const Matrix3D placed = part.bones[0]->transformation;
    part.bones[0]->transformation = Matrix3D::Product(placed, primitive->bones[0].transform);
    for (std::size_t i = 1; i < primitive->bones.Size(); ++i) {
        RefPointer<StorageScene2::Bone> bone(new StorageScene2::Bone);
        bone->transformation = Matrix3D::Product(placed, primitive->bones[i].transform);
        bone->part = &part;
        part.bones.PushBack(bone);
    }
}

bool ModelLoaderKBML5::ReadGroup(const XMLDOMNodeAString& node,
                                 BasicArray<RefPointer<StorageScene2::Group>>& out) {
    RefPointer<StorageScene2::Group> group(new StorageScene2::Group);
    out.PushBack(group);
    KString(node, KBML5Word::name, group->name);
    KTransformation(node, group->transformation);
    KVector(node, "pivot", group->pivot);
    KReferenceList(node, KBML5Word::partRefs, parts, group->partRefs);
    // The document model refuses deep nesting, so this recursion is bounded.
    for (const RefPointer<KNode>& child : node.children) {
        if (KIs(*child, KBML5Word::Group)) ReadGroup(*child, group->groups);
    }
    return ReadBehaviors(node, group->behaviors);
}

bool ModelLoaderKBML5::ReadRigidSystem(const XMLDOMNodeAString& node, StorageScene2& scene,
                                       std::uint32_t flags) {
    scene.rigidSystems.PushBack(StorageScene2::RigidSystem());
    StorageScene2::RigidSystem& system = scene.rigidSystems.Back();
    bool ok = true;
    for (const RefPointer<KNode>& child : node.children) {
        if (!KIs(*child, KBML5Word::Rigid)) continue;
        std::uint32_t refID = 0;
        if (!KUnsigned(*child, KBML5Word::refID, refID)) {
            Record(new RigidError(RigidError::missingRefID));
            ok = false;
            continue;
        }
        if (rigids.contains(refID)) {
            Record(new RigidError(RigidError::reusedRefID));
            ok = false;
            continue;
        }
        RefPointer<StorageScene2::Rigid> rigid(new StorageScene2::Rigid);
        system.rigids.PushBack(rigid);
        rigids[refID] = rigid.Get();
        KTransformation(*child, rigid->transformation);
        KReferenceList(*child, KBML5Word::boneRefs, bones, rigid->bones);
    }
    if ((flags & 1u) != 0) return ok;
    for (const RefPointer<KNode>& child : node.children) {
        if (KIs(*child, KBML5Word::Joint) && !ReadJoint(*child, system)) ok = false;
    }
    return ok;
}

bool ModelLoaderKBML5::ReadJoint(const XMLDOMNodeAString& node, StorageScene2::RigidSystem& system) {
    StorageScene2::Joint joint;
    KString(node, KBML5Word::name, joint.name);
    String type;
    KAttr(node, KBML5Word::type, type);
    if (type == String(KBML5WordText(KBML5Word::hinge))) {
        joint.type = 0;
    } else if (type == String(KBML5WordText(KBML5Word::ball))) {
        joint.type = 1;
    } else {
        Record(new JointError(0));
        return false;
    }
    std::uint32_t side = 0;
    for (const RefPointer<KNode>& child : node.children) {
        if (!KIs(*child, KBML5Word::RigidRef)) continue;
        RefPointer<StorageScene2::Rigid>& rigid = side == 0 ? joint.rigid1 : joint.rigid2;
        std::uint32_t refID = 0;
        if (KUnsigned(*child, KBML5Word::rigidRef, refID)) {
            const auto found = rigids.find(refID);
            if (found == rigids.end()) {
                Record(new JointError(0));
                return false;
            }
            rigid = found->second;
        }
        KVector(*child, "a", side == 0 ? joint.a1 : joint.a2);
        KVector(*child, "z", side == 0 ? joint.z1 : joint.z2);
        KVector(*child, "t", side == 0 ? joint.t1 : joint.t2);
        if (++side == 2) break;
    }
    system.joints.PushBack(joint);
    return true;
}

bool ModelLoaderKBML5::ReadEvents(const XMLDOMNodeAString& node,
                                  BasicArray<RefPointer<StorageScene2::BIEvent>>& events, bool inStep) {
    bool ok = true;
    for (const RefPointer<KNode>& child : node.children) {
        if (KIs(*child, KBML5Word::Step)) {
            RefPointer<StorageScene2::BIStep> step(new StorageScene2::BIStep);
            events.PushBack(RefPointer<StorageScene2::BIEvent>(step.Get()));
            KString(*child, KBML5Word::name, step->name);
            KBool(*child, KBML5Word::exploded, step->exploded);
            if (step->exploded) KVector(*child, "a", step->a);
            if (!ReadEvents(*child, step->events, true)) ok = false;
        } else if (KIs(*child, KBML5Word::Camera)) {
            StorageScene2::Camera* camera = nullptr;
            std::uint32_t refID = 0;
            if (KUnsigned(*child, KBML5Word::cameraRef, refID)) {
                const auto found = cameras.find(refID);
                if (found == cameras.end()) {
                    Record(new BIError(BIError::nonExistingCamera));
                    ok = false;
                    continue;
                }
                camera = found->second;
            }
            events.PushBack(RefPointer<StorageScene2::BIEvent>(new StorageScene2::BICamera(camera)));
        } else if (inStep && KIs(*child, KBML5Word::PartRef)) {
            std::uint32_t refID = 0;
            const bool named = KUnsigned(*child, KBML5Word::partRef, refID);
            const auto found = named ? parts.find(refID) : parts.end();
            if (found == parts.end()) {
                Record(new BIError(BIError::nonExistingPart));
                ok = false;
                continue;
            }
            RefPointer<StorageScene2::BIPart> part(new StorageScene2::BIPart(found->second));
            KBool(*child, KBML5Word::exploded, part->exploded);
            if (part->exploded) KTransformation(*child, part->transformation);
            events.PushBack(RefPointer<StorageScene2::BIEvent>(part.Get()));
        }
    }
    return ok;
}

}  // namespace Orvo
