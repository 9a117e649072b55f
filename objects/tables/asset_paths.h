#pragma once
// File paths of the assets game objects are drawn from: engine meshes of
// single bricks, brick-model files of render components, and the folder of
// localised files.
#include <cstdint>
#include <string>

// The folder and file prefix of single-brick meshes.
std::string& BrickMeshPrefix();

// BrickMeshPrefix() + the id in decimal + ".nif".
void GetBrickMeshPath(std::int32_t id, std::string& path);

// The brick-model file of the "RenderComponent" row of the object template
// (request 5029): its "render_asset" and "KBMLFolder" (a field the row lacks
// leaves what `assetPath` held, and no folder). An empty asset stands for
// "default". A path that begins with "BrickModels\TkMade" (exact case) keeps
// its folder and gets the extension ".kbml"; any other becomes
// "brickModels/" [+ folder + "/"] + its bare name + ".kbml".
void GetBrickModelPath(std::int32_t templateId, std::string& assetPath);

// The code of a locale number 0..12 ("en_US", "de_DE", ...); null outside.
const char* LocaleCode(std::int32_t locale);

// "_loc/" + code + "/" for the locales 1..12; empty for 0 (the base locale,
// whose files sit in the resource root) and for any other number.
void GetLocaleFolder(std::string& folder, std::int32_t locale);
