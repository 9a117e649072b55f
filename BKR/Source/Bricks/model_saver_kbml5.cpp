#include "BKR/Source/Bricks/model_saver_kbml5.h"

#include "BKR/Source/Bricks/uuid_version.h"
#include "BKR/Source/Foundation/encodings.h"
#include "BKR/Source/Storage/file.h"

namespace Orvo {
namespace {

bool KBML5NameStart(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c == u':' || c >= 0x80;
}

// A meta element or attribute name that the document can carry.
bool KBML5IsXmlName(const String& name) {
    if (name.IsEmpty() || !KBML5NameStart(name.CStr()[0])) return false;
    for (std::uint32_t i = 1; i < name.Length(); ++i) {
        const char16_t c = name.CStr()[i];
        if (!KBML5NameStart(c) && !(c >= u'0' && c <= u'9') && c != u'.' && c != u'-') return false;
    }
    return true;
}

}  // namespace

String KBML5Escape(const String& value) {
    String out;
    const char16_t* units = value.CStr();
    for (std::uint32_t i = 0; i < value.Length(); ++i) {
        const char16_t c = units[i];
        switch (c) {
            case u'&':
                out.Append("&amp;");
                break;
            case u'<':
                out.Append("&lt;");
                break;
            case u'>':
                out.Append("&gt;");
                break;
            case u'\'':
                out.Append("&apos;");
                break;
            case u'"':
                out.Append("&quot;");
                break;
            case u'\t':
                out.Append("&#9;");
                break;
            case u'\n':
                out.Append("&#10;");
                break;
            case u'\r':
                out.Append("&#13;");
                break;
            default:
                if (c < 0x20 || c == 0xFFFE || c == 0xFFFF) break;  // not allowed in XML 1.0
                if (c >= 0xD800 && c <= 0xDBFF) {
                    // A high surrogate passes only with its low half.
                    if (i + 1 < value.Length() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
                        out.Append(c);
                        out.Append(units[++i]);
                    }
                    break;
                }
                if (c >= 0xDC00 && c <= 0xDFFF) break;
                out.Append(c);
        }
    }
    return out;
}

void ModelSaverKBML5::Indent(std::uint32_t depth) { text.Append(depth, u' '); }

void ModelSaverKBML5::OpenNamed(std::uint32_t depth, const char* name) {
    Indent(depth);
    text.Append("<");
    text.Append(name);
}

void ModelSaverKBML5::Open(std::uint32_t depth, KBML5Word word) { OpenNamed(depth, KBML5WordText(word)); }

void ModelSaverKBML5::AttributeNamed(const char* name, const String& value) {
    text.Append(" ");
    text.Append(name);
    text.Append("=\"");
    text.Append(KBML5Escape(value));
    text.Append("\"");
}

void ModelSaverKBML5::Attribute(KBML5Word word, const String& value) {
    AttributeNamed(KBML5WordText(word), value);
}

void ModelSaverKBML5::Number(KBML5Word word, std::uint32_t value) {
    String number;
    number.AppendNumber(value);
    Attribute(word, number);
}

void ModelSaverKBML5::Float(const char* name, float value) {
    String number;
    number.AppendNumber(value);
    AttributeNamed(name, number);
}

void ModelSaverKBML5::Vector(const char* name, const Vector3& value) {
    String joined;
    joined.AppendNumber(value.x);
    joined.Append(",");
    joined.AppendNumber(value.y);
    joined.Append(",");
    joined.AppendNumber(value.z);
    AttributeNamed(name, joined);
}

void ModelSaverKBML5::Transformation(const Matrix3D& value) {
    static constexpr int kElements[] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14};
    String joined;
    for (int index : kElements) {
        if (index != 0) joined.Append(",");
        joined.AppendNumber(value[index]);
    }
    AttributeNamed("transformation", joined);
}

void ModelSaverKBML5::NumberList(KBML5Word word, const BasicArray<std::uint32_t>& values) {
    String joined;
    for (std::size_t i = 0; i < values.Size(); ++i) {
        if (i != 0) joined.Append(",");
        joined.AppendNumber(values[i]);
    }
    Attribute(word, joined);
}

void ModelSaverKBML5::Reference(KBML5Word word, const BasicMap<const Object*, std::uint32_t>& numbers,
                                const Object* record) {
    const auto found = numbers.find(record);
    if (found != numbers.end()) Number(word, found->second);
}

std::uint32_t ModelSaverKBML5::Number(BasicMap<const Object*, std::uint32_t>& numbers, const Object* record) {
    const auto number = static_cast<std::uint32_t>(numbers.size());
    numbers.emplace(record, number);
    return number;
}

void ModelSaverKBML5::EndEmpty() { text.Append("/>\r\n"); }
void ModelSaverKBML5::EndStart() { text.Append(">\r\n"); }

void ModelSaverKBML5::Close(std::uint32_t depth, KBML5Word word) {
    Indent(depth);
    text.Append("</");
    text.Append(KBML5WordText(word));
    text.Append(">\r\n");
}

void ModelSaverKBML5::Behaviors(std::uint32_t depth, const BasicArray<StorageScene2::Behavior>& behaviors) {
    for (const StorageScene2::Behavior& behavior : behaviors) {
        Open(depth, KBML5Word::Behavior);
        Attribute(KBML5Word::BehaviorName, behavior.name);
        EndStart();
        for (const StorageScene2::Attribute& attribute : behavior.attributes) {
            Open(depth + 2, KBML5Word::Attribute);
            Attribute(KBML5Word::Key, attribute.key);
            Attribute(KBML5Word::Value, attribute.value);
            EndEmpty();
        }
        Close(depth, KBML5Word::Behavior);
    }
}

void ModelSaverKBML5::Group(std::uint32_t depth, const StorageScene2::Group& group) {
    Open(depth, KBML5Word::Group);
    if (!group.name.IsEmpty()) Attribute(KBML5Word::name, group.name);
    Transformation(group.transformation);
    Vector("pivot", group.pivot);
    BasicArray<std::uint32_t> refs;
    for (const RefPointer<StorageScene2::Part>& part : group.partRefs) {
        const auto found = partNumbers.find(part.Get());
        if (found != partNumbers.end()) refs.PushBack(found->second);
    }
    NumberList(KBML5Word::partRefs, refs);
    if (group.behaviors.IsEmpty() && group.groups.IsEmpty()) {
        EndEmpty();
        return;
    }
    EndStart();
    Behaviors(depth + 2, group.behaviors);
    for (const RefPointer<StorageScene2::Group>& nested : group.groups) Group(depth + 2, *nested);
    Close(depth, KBML5Word::Group);
}

void ModelSaverKBML5::Events(std::uint32_t depth,
                             const BasicArray<RefPointer<StorageScene2::BIEvent>>& events) {
    for (const RefPointer<StorageScene2::BIEvent>& event : events) {
        if (const auto* step = dynamic_cast<const StorageScene2::BIStep*>(event.Get())) {
            Open(depth, KBML5Word::Step);
            if (!step->name.IsEmpty()) Attribute(KBML5Word::name, step->name);
            if (step->exploded) {
                Attribute(KBML5Word::exploded, u"true");
                Vector("a", step->a);
            }
            EndStart();
            Events(depth + 2, step->events);
            Close(depth, KBML5Word::Step);
        } else if (const auto* camera = dynamic_cast<const StorageScene2::BICamera*>(event.Get())) {
            Open(depth, KBML5Word::Camera);
            if (camera->camera) Reference(KBML5Word::cameraRef, cameraNumbers, camera->camera.Get());
            EndEmpty();
        } else if (const auto* part = dynamic_cast<const StorageScene2::BIPart*>(event.Get())) {
            // A part event without a written part would name another part: it is left out.
            const auto found = partNumbers.find(part->part.Get());
            if (found == partNumbers.end()) continue;
            Open(depth + 2, KBML5Word::PartRef);
            Number(KBML5Word::partRef, found->second);
            if (part->exploded) {
                Attribute(KBML5Word::exploded, u"true");
                Transformation(part->transformation);
            }
            EndEmpty();
        }
    }
}

void ModelSaverKBML5::BuildText(StorageScene2& source) {
    message = String();
    text = String();
    cameraNumbers.clear();
    brickNumbers.clear();
    partNumbers.clear();
    boneNumbers.clear();
    rigidNumbers.clear();
    scene = &source;

    text.Append("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n");
    Open(0, KBML5Word::KBML);
    Number(KBML5Word::versionMajor, 5);
    Number(KBML5Word::versionMinor, 0);
    if (!source.name.IsEmpty()) Attribute(KBML5Word::name, source.name);
    EndStart();

    if (!source.meta.IsEmpty()) {
        Open(2, KBML5Word::Meta);
        EndStart();
        for (const StorageScene2::Meta& meta : source.meta) {
            if (!KBML5IsXmlName(meta.name)) continue;
            Indent(4);
            text.Append("<");
            text.Append(meta.name);
            for (const StorageScene2::Meta::Attribute& attribute : meta.attributes) {
                if (!KBML5IsXmlName(attribute.name)) continue;
                text.Append(" ");
                text.Append(attribute.name);
                text.Append("=\"");
                text.Append(KBML5Escape(attribute.value));
                text.Append("\"");
            }
            if (meta.text.IsEmpty()) {
                EndEmpty();
                continue;
            }
            EndStart();
            text.Append(KBML5Escape(meta.text));
            text.Append("</");
            text.Append(meta.name);
            text.Append(">\r\n");
        }
        Close(2, KBML5Word::Meta);
    }

    if (!source.cameras.IsEmpty()) {
        Open(2, KBML5Word::Cameras);
        EndStart();
        for (const RefPointer<StorageScene2::Camera>& camera : source.cameras) {
            Open(4, KBML5Word::Camera);
            Number(KBML5Word::refID, Number(cameraNumbers, camera.Get()));
            if (!camera->name.IsEmpty()) Attribute(KBML5Word::name, camera->name);
            Float("fieldOfView", camera->fieldOfView);
            if (camera->orthographic) Attribute(KBML5Word::orthographic, u"true");
            if (camera->distance > 0.00001f) Float("distance", camera->distance);
            Transformation(camera->transformation);
            EndEmpty();
        }
        Close(2, KBML5Word::Cameras);
    }

    if (!source.behaviors.IsEmpty()) {
        Open(2, KBML5Word::Behaviors);
        EndStart();
        Behaviors(4, source.behaviors);
        Close(2, KBML5Word::Behaviors);
    }

    Open(2, KBML5Word::Bricks);
    if (source.camera) Reference(KBML5Word::cameraRef, cameraNumbers, source.camera.Get());
    EndStart();
    for (const RefPointer<StorageScene2::Brick>& brick : source.bricks) {
        Open(4, KBML5Word::Brick);
        Number(KBML5Word::refID, Number(brickNumbers, brick.Get()));
        Number(KBML5Word::designID, brick->designID);
        if (!brick->itemNos.IsEmpty()) Attribute(KBML5Word::itemNos, brick->itemNos);
        if (brick->uuid.IsSet()) {
            String uuid;
            ToString(brick->uuid, uuid);
            Attribute(KBML5Word::uuid, uuid);
        }
        EndStart();
        Behaviors(6, brick->behaviors);
        for (const RefPointer<StorageScene2::Part>& part : brick->parts) {
            Open(6, KBML5Word::Part);
            Number(KBML5Word::refID, Number(partNumbers, part.Get()));
            Number(KBML5Word::designID, part->designID);
            NumberList(KBML5Word::materials, part->materials);
            if (part->decoration.Size() > 1) {
                BasicArray<std::uint32_t> decoration;
                for (std::size_t i = 1; i < part->decoration.Size(); ++i)
                    decoration.PushBack(part->decoration[i]);
                NumberList(KBML5Word::decoration, decoration);
            }
            EndStart();
            Behaviors(8, part->behaviors);
            for (const RefPointer<StorageScene2::Bone>& bone : part->bones) {
                if (!bone) continue;
                Open(8, KBML5Word::Bone);
                Number(KBML5Word::refID, Number(boneNumbers, bone.Get()));
                Transformation(bone->transformation);
                EndStart();
                Behaviors(10, bone->behaviors);
                Close(8, KBML5Word::Bone);
            }
            Close(6, KBML5Word::Part);
        }
        Close(4, KBML5Word::Brick);
    }
    Close(2, KBML5Word::Bricks);

    if (!source.rigidSystems.IsEmpty()) {
        Open(2, KBML5Word::RigidSystems);
        EndStart();
        for (const StorageScene2::RigidSystem& system : source.rigidSystems) {
            Open(4, KBML5Word::RigidSystem);
            EndStart();
            for (const RefPointer<StorageScene2::Rigid>& rigid : system.rigids) {
                Open(6, KBML5Word::Rigid);
                Number(KBML5Word::refID, Number(rigidNumbers, rigid.Get()));
                Transformation(rigid->transformation);
                BasicArray<std::uint32_t> refs;
                for (const RefPointer<StorageScene2::Bone>& bone : rigid->bones) {
                    const auto found = boneNumbers.find(bone.Get());
                    if (found != boneNumbers.end()) refs.PushBack(found->second);
                }
                NumberList(KBML5Word::boneRefs, refs);
                EndEmpty();
            }
            for (const StorageScene2::Joint& joint : system.joints) {
                Open(6, KBML5Word::Joint);
                if (!joint.name.IsEmpty()) Attribute(KBML5Word::name, joint.name);
                if (joint.type == 0) Attribute(KBML5Word::type, KBML5WordText(KBML5Word::hinge));
                if (joint.type == 1) Attribute(KBML5Word::type, KBML5WordText(KBML5Word::ball));
                EndStart();
                const struct {
                    const StorageScene2::Rigid* rigid;
                    const Vector3* a;
                    const Vector3* z;
                    const Vector3* t;
                } sides[] = {{joint.rigid1.Get(), &joint.a1, &joint.z1, &joint.t1},
                             {joint.rigid2.Get(), &joint.a2, &joint.z2, &joint.t2}};
                for (const auto& side : sides) {
                    Open(8, KBML5Word::RigidRef);
                    Reference(KBML5Word::rigidRef, rigidNumbers, side.rigid);
                    Vector("a", *side.a);
                    Vector("z", *side.z);
                    Vector("t", *side.t);
                    EndEmpty();
                }
                Close(6, KBML5Word::Joint);
            }
            Close(4, KBML5Word::RigidSystem);
        }
        Close(2, KBML5Word::RigidSystems);
    }

    if (!source.groupSystems.IsEmpty()) {
        Open(2, KBML5Word::GroupSystems);
        EndStart();
        for (const StorageScene2::GroupSystem& system : source.groupSystems) {
            Open(4, KBML5Word::GroupSystem);
            if (!system.name.IsEmpty()) Attribute(KBML5Word::name, system.name);
            EndStart();
            for (const RefPointer<StorageScene2::Group>& group : system.groups) Group(6, *group);
            Close(4, KBML5Word::GroupSystem);
        }
        Close(2, KBML5Word::GroupSystems);
    }

    if (!source.buildingInstructions.IsEmpty()) {
        Open(2, KBML5Word::BuildingInstructions);
        EndStart();
        std::uint32_t unnamed = 0;
        for (const StorageScene2::BI& instruction : source.buildingInstructions) {
            if (instruction.events.IsEmpty()) continue;
            Open(4, KBML5Word::BuildingInstruction);
            String name = instruction.name;
            if (name.IsEmpty()) {
                name = u"BuildingGuide";
                name.AppendNumber(++unnamed);
            }
            Attribute(KBML5Word::name, name);
            EndStart();
            Events(6, instruction.events);
            Close(4, KBML5Word::BuildingInstruction);
        }
        Close(2, KBML5Word::BuildingInstructions);
    }

    Close(0, KBML5Word::KBML);
}

bool ModelSaverKBML5::Save(Path path, StorageScene2& source) {
    BuildText(source);
    const AString bytes = ToUTF8(text);
    Directory* directory = path.GetDirectory();
    const String name = path.GetName();
    String temporary = name;
    temporary.Append(".saving");
    Path beside(temporary, directory);
    bool written = false;
    if (directory != nullptr && !name.IsEmpty()) {
        RefPointer<File> file = beside.Open(OpenMode::kWrite, true);
        if (!file) {
            message = u"Unable to open file: ";
            message.Append(path.GetString(true));
            return false;
        }
        std::uint64_t done = 0;
        written = file->LockedWrite(bytes.Length(), bytes.CStr(), &done) && done == bytes.Length() &&
                  file->LockedSetSize(bytes.Length());
    } else {
        message = u"Unable to open file: ";
        message.Append(path.GetString(true));
        return false;
    }
    if (written) written = directory->Move(temporary, directory, name, true, false);
    if (!written) {
        directory->Remove(temporary, true);
        message = u"Unable to write to file: ";
        message.Append(path.GetString(true));
        return false;
    }
    return true;
}

}  // namespace Orvo
