#include "BKR/Source/Bricks/brick_database.h"

#include "BKR/Source/Bricks/load_xml_operation.h"
#include "BKR/Source/Connectivity/connection_tables.h"
#include "BKR/Source/Foundation/operations.h"
#include "BKR/Source/Foundation/trace.h"
#include "BKR/Source/Storage/file.h"
#include "BKR/Source/Storage/xml_dom.h"

namespace Orvo {
namespace {

void TraceWithNumber(const char16_t* text, std::uint32_t number) {
    String line(text);
    line.AppendNumber(number);
    Trace(line);
}

// The decimal number at the start of a file name; false when it has no
// leading digits or the number passes 32 bits.
bool LeadingDesignId(const String& name, std::uint32_t& id) {
    std::uint64_t value = 0;
    std::uint32_t i = 0;
    for (; i < name.Length() && name.CStr()[i] >= u'0' && name.CStr()[i] <= u'9'; ++i) {
        value = value * 10 + static_cast<std::uint32_t>(name.CStr()[i] - u'0');
        if (value > 0xFFFFFFFFull) return false;
    }
    if (i == 0) return false;
    id = static_cast<std::uint32_t>(value);
    return true;
}

}  // namespace

BrickDatabase::BrickDatabase(Directory* root) : rootFolder(root) {
    InitializePlanarConnectionTable();
    InitializeAxleConnectionTable();
    if (root != nullptr) {
        RefPointer<File> info =
            root->OpenFileAtPath(u"info.xml", OpenMode::kRead | OpenMode::kShareRead, false, nullptr);
        RefPointer<XMLDOMAString> document(new XMLDOMAString);
        if (!info.IsNull() && document->Load(info, nullptr)) {
            const XMLDOMNodeAString* bricksNode = document->FindChild(AString("Bricks"));
            String text;
            if (bricksNode != nullptr && GetAttribute(*bricksNode, AString("version"), text)) {
                Version read;
                std::uint32_t position = 0;
                FromString(read, text, position);
                version = read;
            }
        }
    }
    materialManual = new MaterialManual(root);
}

bool BrickDatabase::Load(bool releaseSources, bool /*loadAssemblies*/, OperationManager* manager) {
    if (!rootFolder.IsNull()) primitivesFolder = rootFolder->OpenDirectoryAtPath(u"Primitives", false);
    if (primitivesFolder.IsNull()) {
        Trace(u"BrickDatabase: Could not open Primitives directory.");
        return false;
    }
    BasicArray<RefPointer<LoadXMLOperation>> operations;
    RefPointer<OperationQueue> queue(new OperationQueue(manager));
    {
        Directory* folder = primitivesFolder.Get();
        ScopedDirectoryWalk walk(folder);
        for (; !folder->IsWalkDone(); folder->FindNext()) {
            RefPointer<File> file = folder->OpenCurrent(OpenMode::kRead | OpenMode::kShareRead, nullptr);
            if (file.IsNull()) continue;
            const String name = file->GetName(false);
            if (!MatchWildcard(name, u"*.xml")) continue;
            std::uint32_t id = 0;
            if (!LeadingDesignId(name, id)) {
                String line(u"BrickDatabase: Skipped Primitive file without a design number: ");
                line.Append(name);
                Trace(line);
                continue;
            }
            RefPointer<LoadXMLOperation> operation(new LoadXMLOperation(this, id, manager));
            if (!ReadFileToString(file, operation->text)) {
                TraceWithNumber(u"BrickDatabase: Could not load file for Primitive ", id);
                continue;
            }
            operations.PushBack(operation);
            queue->Add(operation);
        }
    }
    queue->Wait();
    for (std::size_t i = 0; i < operations.Size();) {
        LoadXMLOperation* operation = operations[i].Get();
        if (!operation->succeeded) {
            TraceWithNumber(u"BrickDatabase: Could not parse Primitive ", operation->primitive->designId);
            operations[i] = operations.Back();
            operations.Erase(operations.end() - 1);
            continue;
        }
        Primitive* primitive = operation->primitive.Get();
        primitives[primitive->designId] = primitive;
        RegisterAliases(primitive->designId, primitive->annotations);
        ++i;
    }
    for (const RefPointer<LoadXMLOperation>& operation : operations) {
        const Primitive& primitive = *operation->primitive;
        Brick brick;
        brick.designId = primitive.designId;
        brick.defaultOrientation = operation->context.defaultOrientation;
        brick.defaultCamera = operation->context.defaultCamera;
        brick.annotations = primitive.annotations;
        Part part;
        part.designId = primitive.designId;
        if (primitive.bones.Size() >= 2) {
            for (const Primitive::Bone& bone : primitive.bones) part.boneTransforms.PushBack(bone.transform);
        } else {
            part.boneTransforms.PushBack(Matrix3D());
        }
        brick.parts.PushBack(part);
        bricks[brick.designId] = brick;
    }
    if (releaseSources) {
        rootFolder = nullptr;
        primitivesFolder = nullptr;
    }
    return true;
}

void BrickDatabase::RegisterAliases(std::uint32_t designId, const BasicMap<String, String>& annotations) {
    aliases[designId] = designId;
    for (const auto& [key, value] : annotations) {
        if (key != String(u"aliases")) continue;
        const std::uint32_t length = value.Length();
        const char16_t* text = value.CStr();
        for (std::uint32_t position = 0; position < length; ++position) {
            std::uint64_t number = 0;
            for (; position < length && text[position] >= u'0' && text[position] <= u'9'; ++position) {
                number = number * 10 + static_cast<std::uint32_t>(text[position] - u'0');
                if (number > 0xFFFFFFFFull) number = 0xFFFFFFFFull;
            }
            if (number != 0) aliases[static_cast<std::uint32_t>(number)] = designId;
        }
    }
}

Primitive* BrickDatabase::GetPrimitive(std::uint32_t designId) const {
    const auto found = primitives.find(designId);
    return found == primitives.end() ? nullptr : found->second.Get();
}

const BrickDatabase::Brick* BrickDatabase::GetBrick(std::uint32_t designId) const {
    const auto found = bricks.find(designId);
    return found == bricks.end() ? nullptr : &found->second;
}

std::uint32_t BrickDatabase::ResolveAlias(std::uint32_t designId) const {
    const auto found = aliases.find(designId);
    return found == aliases.end() ? 0 : found->second;
}

bool BrickDatabase::GetMaterial(std::uint32_t id, MaterialRecord& record) const {
    return !materialManual.IsNull() && materialManual->GetMaterial(id, record);
}

bool BrickDatabase::GetMaterialType(std::uint32_t id, MaterialManual::MaterialType& type) const {
    return !materialManual.IsNull() && materialManual->GetMaterialType(id, type);
}

bool BrickDatabase::ValidateBrick(const StorageScene2::Brick& stored) const {
    const Brick* brick = GetBrick(stored.designID);
    if (brick == nullptr || stored.parts.Size() != brick->parts.Size()) return false;
    BasicMap<std::uint32_t, ValidateBrickAccumulator> tally;
    for (const Part& part : brick->parts) {
        auto found = tally.find(part.designId);
        if (found != tally.end()) {
            ++found->second.expected;
            continue;
        }
        const Primitive* primitive = GetPrimitive(part.designId);
        if (primitive == nullptr) return false;
        tally[part.designId] = ValidateBrickAccumulator{primitive, 0, 1};
    }
    for (const RefPointer<StorageScene2::Part>& part : stored.parts) {
        auto found = tally.find(part->designID);
        if (found == tally.end()) return false;
        const Primitive& primitive = *found->second.primitive;
        const std::size_t materials = primitive.decorationFaceCount == 0 ? 1 : primitive.decorationFaceCount;
        if (part->bones.Size() != primitive.bones.Size() || part->materials.Size() != materials ||
            part->decoration.Size() > primitive.decorationFaceCount) {
            return false;
        }
        ++found->second.found;
    }
    for (const auto& entry : tally) {
        if (entry.second.found != entry.second.expected) return false;
    }
    return true;
}

bool BrickDatabase::ConformBrick(StorageScene2::Brick& stored) const {
    // Every change is worked out first and made only once all steps succeed.
    const Brick* brick = GetBrick(ResolveAlias(stored.designID));
    if (brick == nullptr) return false;
    struct PartChange {
        std::uint32_t designId;
        BasicArray<std::uint32_t> materials;
        BasicArray<std::uint32_t> decoration;
    };
    BasicArray<PartChange> changes;
    for (const RefPointer<StorageScene2::Part>& part : stored.parts) {
        const Primitive* primitive = GetPrimitive(ResolveAlias(part->designID));
        if (primitive == nullptr) return false;
        PartChange change{primitive->designId, part->materials, part->decoration};
        const std::size_t count = primitive->decorationFaceCount == 0 ? 1 : primitive->decorationFaceCount;
        change.materials.Resize(count, 0);
        if (change.decoration.Size() > primitive->decorationFaceCount)
            change.decoration.Resize(primitive->decorationFaceCount);
        changes.PushBack(change);
    }
    BasicArray<std::size_t> order;  // for each slot of the database's parts, the stored part's index
    if (stored.parts.Size() >= 2) {
        if (stored.parts.Size() != brick->parts.Size()) return false;
        const std::size_t none = stored.parts.Size();
        order.Resize(brick->parts.Size(), none);
        for (std::size_t i = 0; i < changes.Size(); ++i) {
            std::size_t slot = 0;
            while (slot < order.Size() &&
                   (order[slot] != none || brick->parts[slot].designId != changes[i].designId))
                ++slot;
            if (slot == order.Size()) return false;
            order[slot] = i;
        }
    }
    stored.designID = brick->designId;
    for (std::size_t i = 0; i < changes.Size(); ++i) {
        StorageScene2::Part& part = *stored.parts[i];
        part.designID = changes[i].designId;
        part.materials = changes[i].materials;
        part.decoration = changes[i].decoration;
    }
    if (!order.IsEmpty()) {
        BasicArray<RefPointer<StorageScene2::Part>> reordered;
        for (std::size_t index : order) reordered.PushBack(stored.parts[index]);
        stored.parts = reordered;
    }
    return true;
}

void BrickDatabase::ConformScene(StorageScene2& scene) const {
    for (const RefPointer<StorageScene2::Brick>& brick : scene.bricks) ConformBrick(*brick);
}

}  // namespace Orvo
