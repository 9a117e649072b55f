// The element handlers of primitive files: they check the document's
// structure while expat streams it and fill the operation's primitive.
#include <cstdlib>
#include <cstring>

#include "BKR/Source/Bricks/load_xml_operation.h"
#include "BKR/Source/Bricks/placement.h"
#include "BKR/Source/Connectivity/connection_field_gear.h"
#include "BKR/Source/Connectivity/connection_field_line.h"
#include "BKR/Source/Connectivity/connection_field_point.h"
#include "BKR/Source/Connectivity/connection_field_rail.h"
#include "BKR/Source/Foundation/text_conversions.h"
#include "BKR/Source/Storage/xml_dom.h"

namespace Orvo {
namespace {

using Operation = BrickDatabase::LoadXMLOperation;
using State = Operation::ParseState;
using Context = Operation::ParseContext;

bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

void Reject(Context& c) {
    c.ok = false;
    if (c.parser != nullptr) XML_StopParser(c.parser, XML_FALSE);
}

bool Flag(const char* value) { return ReadUnsignedText(value) != 0; }

// A comma-separated list of `count` numbers read by `read`; false when a
// comma is missing. The text after the last number is not examined.
template <class T>
bool ReadList(const char* value, T* out, int count, T (*read)(const char*, const char**)) {
    const char* p = value;
    for (int i = 0; i < count; ++i) {
        const char* end = nullptr;
        out[i] = read(p, &end);
        if (i + 1 < count) {
            const char* comma = std::strchr(end, ',');
            if (comma == nullptr) return false;
            p = comma + 1;
        }
    }
    return true;
}

bool ReadFloatList(const char* value, float* out, int count) {
    return ReadList(value, out, count, &ReadFloatText);
}

bool ReadUnsignedList(const char* value, std::uint32_t* out, int count) {
    return ReadList(value, out, count, &ReadUnsignedText);
}

String Utf8(const char* value) {
    String out;
    ToStringFromUTF8(value, static_cast<std::uint32_t>(std::strlen(value)), out);
    return out;
}

bool RootOrBone(const Context& c) { return c.state == (c.currentBone >= 0 ? State::Bone : State::Root); }

State BoneOrRoot(const Context& c) { return c.currentBone >= 0 ? State::Bone : State::Root; }

Primitive::Bone& CurrentBone(Context& c) {
    return c.primitive->bones[c.currentBone >= 0 ? static_cast<std::size_t>(c.currentBone) : 0];
}

void StartCharacterData(Context& c) {
    c.characterBuffer = AString();
    XML_SetCharacterDataHandler(c.parser, &Operation::OnCharacterData);
}

void ReadBox(Context& c, const char** attributes) {
    Box3D scratch(0, 0, 0, 0, 0, 0);
    Box3D* target = &scratch;
    if (c.state == State::GeometryBounding) {
        target = &c.primitive->geometryBounding;
    } else if (c.currentBone >= 0) {
        target = &CurrentBone(c).bounding;
    }
    for (const char** a = attributes; *a != nullptr; a += 2) {
        const float v = ReadFloatText(a[1]);
        if (Is(a[0], "minX"))
            target->minX = v;
        else if (Is(a[0], "minY"))
            target->minY = v;
        else if (Is(a[0], "minZ"))
            target->minZ = v;
        else if (Is(a[0], "maxX"))
            target->maxX = v;
        else if (Is(a[0], "maxY"))
            target->maxY = v;
        else if (Is(a[0], "maxZ"))
            target->maxZ = v;
    }
    if (target != &scratch) return;
    if (c.primitive->bones.Size() == 1) c.primitive->bones[0].bounding = scratch;
    const Box3D& g = c.primitive->geometryBounding;
    if (g.minX == 0 && g.minY == 0 && g.minZ == 0 && g.maxX == 0 && g.maxY == 0 && g.maxZ == 0)
        c.primitive->geometryBounding = scratch;
}

void ReadCollision(Context& c, std::uint32_t type, const char** attributes) {
    Primitive::CollisionVolume volume;
    volume.type = type;
    Placement placement;
    for (const char** a = attributes; *a != nullptr; a += 2) {
        const char* n = a[0];
        bool taken = true;
        switch (type) {
            case 0:
                taken = ReadVectorAttribute(n, a[1], volume.size, "sX", "sY", "sZ");
                break;
            case 1:
                taken = Is(n, "radius");
                if (taken) volume.size.x = ReadFloatText(a[1]);
                break;
            case 2:
            case 3:
                if (Is(n, "radius"))
                    volume.size.x = ReadFloatText(a[1]);
                else if (Is(n, "length"))
                    volume.size.y = ReadFloatText(a[1]);
                else
                    taken = false;
                break;
            default:
                taken = ReadVectorAttribute(n, a[1], volume.size, "outerRadius", "innerRadius", "length");
                break;
        }
        if (!taken) placement.ReadAttribute(n, a[1]);
    }
    placement.ToMatrix(volume.transform);
    CurrentBone(c).collisionVolumes.PushBack(volume);
}

// The connection-field elements: attributes, then the factory of the kind.
void ReadField(Context& c, const char* name, const char** attributes) {
    Placement placement;
    String tag;
    std::uint32_t type = 0, width = 0, height = 0, axes = 0, toothCount = 4;
    float length = 0, radius = 1.0f;
    bool oriented = false, hasLimits = false, grabbing = false, requireGrabbing = false;
    bool startCapped = false, endCapped = false, hasSpring = false, hasFlex = false;
    float limits[4] = {0, 0, 0, 0};
    float spring[3] = {0, 0, 0};
    float flex[5] = {-kFilePi, kFilePi, kFilePi, 0, 0};
    for (const char** a = attributes; *a != nullptr; a += 2) {
        const char* n = a[0];
        const char* v = a[1];
        if (Is(n, "type"))
            type = ReadUnsignedText(v);
        else if (Is(n, "tag"))
            tag = Utf8(v);
        else if (Is(n, "width"))
            width = ReadUnsignedText(v);
        else if (Is(n, "height"))
            height = ReadUnsignedText(v);
        else if (Is(n, "axes"))
            axes = ReadUnsignedText(v);
        else if (Is(n, "toothCount"))
            toothCount = ReadUnsignedText(v);
        else if (Is(n, "radius"))
            radius = ReadFloatText(v);
        else if (Is(n, "length"))
            length = ReadFloatText(v);
        else if (Is(n, "oriented"))
            oriented = Flag(v);
        else if (Is(n, "grabbing"))
            grabbing = Flag(v);
        else if (Is(n, "requireGrabbing"))
            requireGrabbing = Flag(v);
        else if (Is(n, "startCapped"))
            startCapped = Flag(v);
        else if (Is(n, "endCapped"))
            endCapped = Flag(v);
        else if (Is(n, "LimMin")) {
            limits[0] = ReadFloatText(v);
            hasLimits = true;
        } else if (Is(n, "LimMax"))
            limits[1] = ReadFloatText(v);
        else if (Is(n, "FlipLimMin"))
            limits[2] = ReadFloatText(v);
        else if (Is(n, "FlipLimMax"))
            limits[3] = ReadFloatText(v);
        else if (Is(n, "spring")) {
            hasSpring = true;
            if (!ReadFloatList(v, spring, 3)) return Reject(c);
        } else if (Is(n, "flexAttributes")) {
            hasFlex = true;
            if (!ReadFloatList(v, flex, 5)) return Reject(c);
            for (int i = 0; i < 3; ++i) flex[i] = flex[i] * kFilePi / 180.0f;
        } else {
            placement.ReadAttribute(n, v);
        }
    }
    Matrix3D m;
    placement.ToMatrix(m);
    RefPointer<ConnectionField> field;
    const bool custom = Is(name, "Custom2DField");
    if (custom || Is(name, "Simple2DField")) {
        // Only the custom kinds have a cell grid, and the text must be able
        // to hold an entry of at least three characters per cell.
        if (width >= Operation::kMaxPlanarPointsPerFile || height >= Operation::kMaxPlanarPointsPerFile)
            return Reject(c);
        const std::uint64_t cells = (std::uint64_t{width} + 1) * (std::uint64_t{height} + 1);
        if (custom) {
            if (type != 22 && type != 23) return Reject(c);
            c.claimedText += 3 * cells;
            if (c.claimedText > c.textLength) return Reject(c);
        }
        c.planarPoints += cells;
        if (c.planarPoints > Operation::kMaxPlanarPointsPerFile) return Reject(c);
        ConnectionFieldPlanar* planar = ConnectionFieldPlanar::CreateFromDescription(m, type, width, height);
        field = planar;
        if (custom) c.gridField = planar;
    } else if (Is(name, "Hinge")) {
        field = ConnectionFieldHinge::CreateFromDescription(m, type, oriented, hasLimits, limits[0],
                                                            limits[1], limits[2], limits[3]);
    } else if (Is(name, "Axel")) {
        field = ConnectionFieldAxle::CreateFromDescription(m, type, length, startCapped, endCapped, grabbing,
                                                           requireGrabbing);
    } else if (Is(name, "Slider")) {
        field = ConnectionFieldSlider::CreateFromDescription(m, type, length, startCapped, endCapped,
                                                             hasSpring, spring[0], spring[1], spring[2]);
    } else if (Is(name, "Ball")) {
        ConnectionFieldBall* ball = ConnectionFieldBall::CreateFromDescription(m, type);
        field = ball;
        if (ball != nullptr && type >= 999000 && hasFlex &&
            !ball->SetFlexLimits(flex[0], flex[1], flex[2], flex[3], flex[4])) {
            return Reject(c);
        }
    } else if (Is(name, "Fixed")) {
        field = ConnectionFieldFixed::CreateFromDescription(m, type, axes);
    } else if (Is(name, "Rail")) {
        field = ConnectionFieldRail::CreateFromDescription(m, type, length);
    } else {
        field = ConnectionFieldGear::CreateFromDescription(m, type, toothCount, radius);
    }
    if (field.IsNull()) {
        c.gridField = nullptr;
        return Reject(c);
    }
    field->SetTag(tag);
    CurrentBone(c).connectionFields.PushBack(field);
    if (custom) StartCharacterData(c);
}

void ReadDecoration(Context& c, const char** attributes) {
    Primitive& p = *c.primitive;
    const char* table = nullptr;
    for (const char** a = attributes; *a != nullptr; a += 2) {
        if (Is(a[0], "faces"))
            p.decorationFaceCount = ReadUnsignedText(a[1]);
        else if (Is(a[0], "subMaterialRedirectLookupTable"))
            table = a[1];
    }
    if (p.decorationFaceCount > Operation::kMaxDecorationFaces) return Reject(c);
    if (table != nullptr) {
        const char* end = table + std::strlen(table);
        for (const char* at = table; at < end;) {
            const char* stop = nullptr;
            const std::uint32_t value = ReadUnsignedText(at, &stop);
            p.subMaterialRedirectTable.PushBack(value);
            if (p.subMaterialRedirectTable.Size() > p.decorationFaceCount) return Reject(c);
            at = stop + 1;
        }
    }
    if (p.subMaterialRedirectTable.Size() > p.decorationFaceCount) return Reject(c);
    while (p.subMaterialRedirectTable.Size() < p.decorationFaceCount)
        p.subMaterialRedirectTable.PushBack(static_cast<std::uint32_t>(p.subMaterialRedirectTable.Size()));
}

void ReadPath(Context& c, const char** attributes) {
    bool hasType = false, hasPoints = false;
    std::uint32_t type = 0, points = 0;
    for (const char** a = attributes; *a != nullptr; a += 2) {
        if (Is(a[0], "type")) {
            hasType = true;
            type = ReadUnsignedText(a[1]);
        } else if (Is(a[0], "points")) {
            hasPoints = true;
            points = ReadUnsignedText(a[1]);
        }
    }
    // Each point takes at least six characters of text: a digit and a separator per number.
    if (!hasType || (type != 1 && type != 2) || !hasPoints || points < 2) return Reject(c);
    c.claimedText += std::uint64_t{points} * 6;
    if (c.claimedText > c.textLength) return Reject(c);
    Primitive::Path path;
    path.type = type;
    path.points.Resize(points);
    c.primitive->paths.PushBack(path);
    StartCharacterData(c);
}

void ReadBone(Context& c, const char** attributes) {
    c.state = State::Bone;
    std::uint32_t boneId = 0;
    std::uint32_t triple[3] = {0, 0, 0};
    Placement placement;
    for (const char** a = attributes; *a != nullptr; a += 2) {
        if (Is(a[0], "boneId")) {
            boneId = ReadUnsignedText(a[1]);
        } else if (Is(a[0], "flexCheckConnection")) {
            if (!ReadUnsignedList(a[1], triple, 3)) return Reject(c);
        } else {
            placement.ReadAttribute(a[0], a[1]);
        }
    }
    if (boneId > Operation::kMaxBoneId) return Reject(c);
    Matrix3D m;
    placement.ToMatrix(m);
    Primitive& p = *c.primitive;
    if (p.bones.Size() <= boneId) p.bones.Resize(boneId + 1);
    p.bones[boneId].transform = m;
    for (int i = 0; i < 3; ++i) p.bones[boneId].flexCheckConnection[i] = triple[i];
    if (p.inverseBoneTransforms.Size() <= boneId) p.inverseBoneTransforms.Resize(boneId + 1);
    p.inverseBoneTransforms[boneId].Invert(m);
    c.currentBone = static_cast<std::int32_t>(boneId);
}

void ReadPhysics(Context& c, const char** attributes) {
    Primitive::Bone& bone = CurrentBone(c);
    for (const char** a = attributes; *a != nullptr; a += 2) {
        if (Is(a[0], "inertiaTensor")) {
            float values[9];
            if (!ReadFloatList(a[1], values, 9)) return Reject(c);
            for (int r = 0; r < 3; ++r)
                for (int col = 0; col < 3; ++col) bone.inertiaTensor.m[4 * r + col] = values[3 * r + col];
        } else if (Is(a[0], "centerOfMass")) {
            float values[3];
            if (!ReadFloatList(a[1], values, 3)) return Reject(c);
            bone.centerOfMass = Vector3(values[0], values[1], values[2]);
        } else if (Is(a[0], "mass")) {
            bone.mass = ReadFloatText(a[1]);
        } else if (Is(a[0], "frictionType")) {
            bone.frictionType = ReadUnsignedText(a[1]);
        }
    }
}

// Three floats per point, one character skipped after each number.
bool ReadPoints(Context& c) {
    if (c.primitive->paths.IsEmpty()) return false;
    Primitive::Path& path = c.primitive->paths.Back();
    const char* s = c.characterBuffer.CStr();
    const std::size_t length = c.characterBuffer.Length();
    std::size_t at = 0;
    for (Vector3& point : path.points) {
        float* xyz[3] = {&point.x, &point.y, &point.z};
        for (int k = 0; k < 3; ++k) {
            const char* end = nullptr;
            *xyz[k] = ReadFloatText(s + at, &end);
            at = static_cast<std::size_t>(end - s) + 1;
            if (k < 2 ? at >= length : at > length) return false;
        }
    }
    return true;
}

// A grid number: an unsigned integer of which anything above 255 reads as 255.
std::uint32_t ReadGridNumber(const char* s, std::size_t& at) {
    const char* end = nullptr;
    const std::uint32_t value = ReadUnsignedText(s + at, &end);
    at = static_cast<std::size_t>(end - s);
    return value > 255 ? 255 : value;
}

bool OnlySpaceFrom(const char* s, std::size_t at, std::size_t length) {
    for (; at < length; ++at) {
        if (!IsSpace(s[at])) return false;
    }
    return true;
}

// The "Custom2DField" text: one entry k:v[:f[:d]] per cell, row after row.
bool ReadGrid(Context& c) {
    ConnectionFieldPlanar* field = c.gridField;
    if (field == nullptr) return false;
    const char* s = c.characterBuffer.CStr();
    const std::size_t length = c.characterBuffer.Length();
    std::size_t at = 0;
    const std::uint32_t width = field->GetWidth();
    const std::uint32_t height = field->GetHeight();
    for (std::uint32_t y = 0; y <= height; ++y) {
        for (std::uint32_t x = 0; x <= width; ++x) {
            const bool last = x == width && y == height;
            std::uint32_t numbers[4] = {0, 0, 0, 0};
            numbers[0] = ReadGridNumber(s, at);
            if (at >= length || s[at] != ':') return false;
            ++at;
            if (at >= length) return false;
            for (int n = 1;; ++n) {
                numbers[n] = ReadGridNumber(s, at);
                if (at >= length) break;
                if (s[at] == ',') {
                    ++at;
                    break;
                }
                if (s[at] == ':' && n < 3) {
                    ++at;
                    continue;
                }
                if (last && OnlySpaceFrom(s, at, length)) break;
                return false;
            }
            if (!field->SetCell(x, y, numbers[0], numbers[1], numbers[2], numbers[3])) return false;
        }
    }
    return true;
}

void Start(Context& c, const char* name, const char** attributes) {
    Primitive& p = *c.primitive;
    if (Is(name, "OrvoPrimitive")) {
        if (c.state != State::Document) return Reject(c);
        c.state = State::Root;
        for (const char** a = attributes; *a != nullptr; a += 2) {
            if (Is(a[0], "versionMajor"))
                c.versionMajor = ReadUnsignedText(a[1]);
            else if (Is(a[0], "versionMinor"))
                c.versionMinor = ReadUnsignedText(a[1]);
        }
        if (c.versionMajor != 1 || c.versionMinor != 0) return Reject(c);
        p.bones.Clear();
        p.bones.Resize(1);
        c.sawRoot = true;
    } else if (Is(name, "Bounding")) {
        if (!RootOrBone(c)) return Reject(c);
        c.state = State::Bounding;
    } else if (Is(name, "GeometryBounding")) {
        if (c.state != State::Root) return Reject(c);
        c.state = State::GeometryBounding;
    } else if (Is(name, "AABB")) {
        if (c.state != State::Bounding && c.state != State::GeometryBounding) return Reject(c);
        ReadBox(c, attributes);
    } else if (Is(name, "Collision") || Is(name, "CollisionAdd")) {
        if (!RootOrBone(c)) return Reject(c);
        c.state = State::Collision;
    } else if (Is(name, "Box") || Is(name, "Sphere") || Is(name, "Capsule") || Is(name, "Cylinder") ||
               Is(name, "Tube")) {
        if (c.state != State::Collision) return Reject(c);
        const std::uint32_t type = Is(name, "Box")        ? 0
                                   : Is(name, "Sphere")   ? 1
                                   : Is(name, "Capsule")  ? 2
                                   : Is(name, "Cylinder") ? 3
                                                          : 4;
        ReadCollision(c, type, attributes);
    } else if (Is(name, "Connectivity")) {
        if (!RootOrBone(c)) return Reject(c);
        c.state = State::Connectivity;
    } else if (Is(name, "Simple2DField") || Is(name, "Custom2DField") || Is(name, "Hinge") ||
               Is(name, "Axel") || Is(name, "Slider") || Is(name, "Ball") || Is(name, "Fixed") ||
               Is(name, "Rail") || Is(name, "Gear")) {
        if (c.state != State::Connectivity) return Reject(c);
        ReadField(c, name, attributes);
    } else if (Is(name, "Decoration")) {
        if (c.state != State::Root) return Reject(c);
        ReadDecoration(c, attributes);
    } else if (Is(name, "Paths")) {
        if (c.state != State::Root) return Reject(c);
        c.state = State::Paths;
    } else if (Is(name, "Path")) {
        if (c.state != State::Paths) return Reject(c);
        ReadPath(c, attributes);
    } else if (Is(name, "DefaultOrientation")) {
        if (c.state != State::Root) return Reject(c);
        Placement placement;
        for (const char** a = attributes; *a != nullptr; a += 2) placement.ReadAttribute(a[0], a[1]);
        placement.ToMatrix(c.defaultOrientation);
    } else if (Is(name, "DefaultCamera")) {
        if (c.state != State::Root) return Reject(c);
        for (const char** a = attributes; *a != nullptr; a += 2) {
            if (Is(a[0], "lat"))
                c.defaultCamera.x = ReadFloatText(a[1]);
            else if (Is(a[0], "lon"))
                c.defaultCamera.y = ReadFloatText(a[1]);
        }
    } else if (Is(name, "Flex")) {
        if (c.state != State::Root) return Reject(c);
        c.state = State::Flex;
    } else if (Is(name, "Bone")) {
        if (c.state != State::Flex) return Reject(c);
        ReadBone(c, attributes);
    } else if (Is(name, "Annotations")) {
        if (c.state != State::Root) return Reject(c);
        c.state = State::Annotations;
    } else if (Is(name, "Annotation")) {
        if (c.state != State::Annotations) return Reject(c);
        for (const char** a = attributes; *a != nullptr; a += 2)
            p.annotations[String(a[0], static_cast<std::uint32_t>(std::strlen(a[0])))] = Utf8(a[1]);
    } else if (Is(name, "PhysicsAttributes")) {
        if (!RootOrBone(c)) return Reject(c);
        ReadPhysics(c, attributes);
    }
}

void End(Context& c, const char* name) {
    struct Rule {
        const char* name;
        State needs;
    };
    static constexpr Rule kRules[] = {
        {"OrvoPrimitive", State::Root},
        {"Bounding", State::Bounding},
        {"GeometryBounding", State::GeometryBounding},
        {"Collision", State::Collision},
        {"CollisionAdd", State::Collision},
        {"Connectivity", State::Connectivity},
        {"Custom2DField", State::Connectivity},
        {"Paths", State::Paths},
        {"Path", State::Paths},
        {"Flex", State::Flex},
        {"Bone", State::Bone},
        {"Annotations", State::Annotations},
    };
    const Rule* rule = nullptr;
    for (const Rule& r : kRules) {
        if (Is(name, r.name)) {
            rule = &r;
            break;
        }
    }
    if (rule == nullptr) return;
    if (!c.ok || c.state != rule->needs) return Reject(c);
    if (Is(name, "OrvoPrimitive")) {
        c.state = State::Document;
    } else if (Is(name, "Bounding") || Is(name, "Collision") || Is(name, "CollisionAdd") ||
               Is(name, "Connectivity")) {
        c.state = BoneOrRoot(c);
    } else if (Is(name, "GeometryBounding") || Is(name, "Paths") || Is(name, "Flex") ||
               Is(name, "Annotations")) {
        c.state = State::Root;
    } else if (Is(name, "Custom2DField")) {
        XML_SetCharacterDataHandler(c.parser, nullptr);
        const bool read = ReadGrid(c);
        c.gridField = nullptr;
        if (!read) return Reject(c);
    } else if (Is(name, "Path")) {
        XML_SetCharacterDataHandler(c.parser, nullptr);
        if (!ReadPoints(c)) return Reject(c);
    } else if (Is(name, "Bone")) {
        c.state = State::Flex;
        c.currentBone = -1;
    }
}

}  // namespace

void XMLCALL BrickDatabase::LoadXMLOperation::OnStartElement(void* userData, const XML_Char* name,
                                                             const XML_Char** attributes) {
    Context& c = *static_cast<Context*>(userData);
    if (!c.ok) return;
    try {
        Start(c, name, attributes);
    } catch (...) {
        Reject(c);
    }
}

void XMLCALL BrickDatabase::LoadXMLOperation::OnEndElement(void* userData, const XML_Char* name) {
    Context& c = *static_cast<Context*>(userData);
    try {
        End(c, name);
    } catch (...) {
        Reject(c);
    }
}

void XMLCALL BrickDatabase::LoadXMLOperation::OnCharacterData(void* userData, const XML_Char* bytes,
                                                              int length) {
    Context& c = *static_cast<Context*>(userData);
    if (!c.ok || length <= 0) return;
    if (length == 1 && bytes[0] == '\n') return;
    try {
        c.characterBuffer.Append(bytes, static_cast<std::uint32_t>(length));
    } catch (...) {
        Reject(c);
    }
}

}  // namespace Orvo
