#include "resources/loaders/texture_path_substitution.h"

#include "engine/main/node.h"
#include "engine/main/source_texture.h"
#include "engine/main/texturing_property.h"

namespace texture_path_substitution {
namespace {

void RenameMapTexture(NiTexturingProperty::Map* map, const std::string& oldPath, const std::string& newPath) {
    if (!map) return;
    auto* texture = NiDynamicCast<NiSourceTexture>(map->GetTexture());
    if (!texture || texture->GetSourcePixelData()) return;
    const char* name = texture->GetFilename();
    if (!name || oldPath != name) return;
    texture->SetFilename(newPath.c_str());
    texture->SetLoadDirectToRendererHint(true);
    texture->CreateRendererData();
}

void RenameTexturingProperty(NiAVObject* object, const std::string& oldPath, const std::string& newPath) {
    auto* texturing = NiDynamicCast<NiTexturingProperty>(object->GetProperty(NiProperty::TEXTURING));
    if (!texturing) return;
    const NiTexturingProperty::NiMapArray& maps = texturing->GetMaps();
    for (std::uint32_t index = 0; index < maps.GetSize(); ++index)
        RenameMapTexture(maps.GetAt(index), oldPath, newPath);
}

}  // namespace
}  // namespace texture_path_substitution

void RenameSceneTextures(NiNode* node, const std::string& oldPath, const std::string& newPath) {
    if (!node) return;
    for (std::uint16_t index = 0; index < node->GetArrayCount(); ++index) {
        NiAVObject* child = node->GetAt(index);
        if (!child) continue;
        texture_path_substitution::RenameTexturingProperty(child, oldPath, newPath);
        if (auto* childNode = NiDynamicCast<NiNode>(child)) RenameSceneTextures(childNode, oldPath, newPath);
    }
}

bool ApplyTexturePathSubstitutions(NiNode* root, std::map<std::string, std::string>& substitutions) {
    if (!root) return false;
    for (const auto& [oldPath, newPath] : substitutions) RenameSceneTextures(root, oldPath, newPath);
    substitutions.clear();
    return true;
}
