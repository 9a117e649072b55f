#include "BKR/Source/Bricks/material_manual.h"

#include "BKR/Source/Storage/directory.h"
#include "BKR/Source/Storage/file.h"
#include "BKR/Source/Storage/xml_dom.h"

namespace Orvo {
namespace {

// An unsigned decimal at the start of the value; false for no digits or a
// value beyond 32 bits.
bool ReadMaterialId(const AString& value, std::uint32_t& id) {
    std::uint64_t number = 0;
    std::uint32_t i = 0;
    for (; i < value.Length() && value.CStr()[i] >= '0' && value.CStr()[i] <= '9'; ++i) {
        number = number * 10 + static_cast<std::uint32_t>(value.CStr()[i] - '0');
        if (number > 0xFFFFFFFFull) return false;
    }
    if (i == 0) return false;
    id = static_cast<std::uint32_t>(number);
    return true;
}

// A colour byte: missing or empty keeps `channel`; a negative value or one of
// 256 or more gives 255; no leading digits gives 0.
void ReadChannel(const XMLDOMNodeAString& node, const char* name, std::uint32_t& channel) {
    AString value;
    if (!node.GetAttribute(AString(name), value) || value.Length() == 0) return;
    const char* p = value.CStr();
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    std::uint32_t number = 0;
    bool digits = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        digits = true;
        number = number * 10 + static_cast<std::uint32_t>(*p - '0');
        if (number > 255) number = 256;
    }
    if (!digits) {
        channel = 0;
    } else if (negative && number != 0) {
        channel = 255;
    } else {
        channel = number > 255 ? 255 : number;
    }
}

MaterialManual::MaterialType ReadMaterialType(const XMLDOMNodeAString& node) {
    static constexpr const char16_t* kNames[] = {u"shinyPlastic", u"mattePlastic", u"shinySteel",
                                                 u"brushedSteel", u"glitter",      u"matteSteel"};
    String value;
    if (!GetAttribute(node, AString("MaterialType"), value)) return MaterialManual::kShinyPlastic;
    for (std::uint32_t i = 0; i < 6; ++i) {
        std::uint32_t position = 0;
        if (ExpectWord(String(kNames[i]), value, position, u','))
            return static_cast<MaterialManual::MaterialType>(i);
    }
    return MaterialManual::kShinyPlastic;
}

}  // namespace

MaterialManual::MaterialManual(Directory* folder) {
    if (folder != nullptr) {
        Path path(folder);
        if (path.Change(u"Materials.xml")) {
            LoadMaterials(path);
        } else {
            AddBuiltInColours(materials_);
        }
        LoadCurrentMaterials(folder);
    } else {
        AddBuiltInColours(materials_);
    }
}

void MaterialManual::AddBuiltInColours(Table& table) {
    for (const BuiltInEntry& entry : kBuiltInTable) {
        table[entry.id] = Pair<Color, MaterialType>{
            Color::FromBytes(entry.red, entry.green, entry.blue, entry.alpha), entry.type};
    }
}

bool MaterialManual::LoadMaterials(const Path& path) {
    Path local(path);
    RefPointer<File> file = local.Open(OpenMode::kRead | OpenMode::kShareRead, false);
    RefPointer<XMLDOMAString> document(new XMLDOMAString);
    // A malformed file is treated as a missing one.
    if (file.IsNull() || !document->Load(file, nullptr)) {
        AddBuiltInColours(materials_);
        return false;
    }
    materials_.clear();
    for (const auto& child : document->children) {
        if (child->name != AString("Material")) continue;
        AString idText;
        std::uint32_t id = 0;
        if (!child->GetAttribute(AString("MatID"), idText) || !ReadMaterialId(idText, id)) continue;
        std::uint32_t red = 0, green = 0, blue = 0, alpha = 255;
        ReadChannel(*child, "Red", red);
        ReadChannel(*child, "Green", green);
        ReadChannel(*child, "Blue", blue);
        ReadChannel(*child, "Alpha", alpha);
        materials_[id] = Pair<Color, MaterialType>{
            Color::FromBytes(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                             static_cast<std::uint8_t>(blue), static_cast<std::uint8_t>(alpha)),
            ReadMaterialType(*child)};
    }
    return true;
}

void MaterialManual::LoadCurrentMaterials(Directory* folder) {
    RefPointer<File> file = folder->OpenFileAtPath(u"CurrentMaterials.xml",
                                                   OpenMode::kRead | OpenMode::kShareRead, false, nullptr);
    if (file.IsNull()) return;
    RefPointer<XMLDOMAString> document(new XMLDOMAString);
    if (!document->Load(file, nullptr)) return;
    for (const auto& child : document->children) {
        if (child->name != AString("Material")) continue;
        AString idText;
        std::uint32_t id = 0;
        if (child->GetAttribute(AString("MatID"), idText) && ReadMaterialId(idText, id))
            currentMaterials_.insert(id);
    }
}

bool MaterialManual::GetMaterialType(std::uint32_t id, MaterialType& type) const {
    const auto found = materials_.find(id);
    if (found == materials_.end()) return false;
    type = found->second.second;
    return true;
}

bool MaterialManual::GetMaterial(std::uint32_t id, MaterialRecord& record) const {
    const auto found = materials_.find(id);
    if (found == materials_.end()) return false;
    const Color& c = found->second.first;
    const double tenth = static_cast<double>(0.1f);
    record.color = c;
    record.ambient = Color(static_cast<float>(c.r * tenth), static_cast<float>(c.g * tenth),
                           static_cast<float>(c.b * tenth), 1.0f);
    record.specular = Color(1.0f, 1.0f, 1.0f, 1.0f);
    record.emission = Color(0.0f, 0.0f, 0.0f, 0.0f);
    record.shininess = 100.0f;
    return true;
}

}  // namespace Orvo
