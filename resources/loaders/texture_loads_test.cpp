// Texture search folders, the texture loaders and their caches, and the
// magenta stand-in of an empty texture request.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "client/core/interface/test_interface_testutil.h"
#include "client/core/log/global_log_capture_testutil.h"
#include "client/core/util/file_catalog.h"
#include "client/core/util/resource_path.h"
#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_11000.h"
#include "engine/engine_testutil.h"
#include "engine/main/source_texture.h"
#include "engine/main/texturing_property.h"
#include "platform/win/win_testutil.h"
#include "resources/front/asset_caches.h"
#include "resources/loaders/texture_loads.h"

namespace {

struct FolderCase {
    std::uint32_t kind;
    const char* path;
    std::uint32_t resolution;
    bool mipmapVisualization;
    bool viaRenderer;
    const char* wantedPath;
    std::vector<std::string> wantedFolders;
};

TEST(TextureLoadsTest, SearchFoldersFollowTheTextureResolution) {
    const FolderCase cases[] = {
        {0, "trees\\oak.dds", 0, false, false, "oak.dds", {"trees\\", "trees\\medium\\", "trees\\low\\"}},
        {0, "trees\\oak.dds", 1, false, false, "oak.dds", {"trees\\medium\\", "trees\\", "trees\\low\\"}},
        {0, "trees\\oak.dds", 2, false, false, "oak.dds", {"trees\\low\\", "trees\\medium\\", "trees\\"}},
        {0, "trees\\oak.dds", 7, false, false, "oak.dds", {"trees\\", "trees\\medium\\", "trees\\low\\"}},
        {0, "oak.dds", 2, false, false, "oak.dds", {"low\\", "medium\\", ""}},
        {14, "terrain/layer0", 0, false, false, "layer0", {"terrain/", "terrain/medium\\", "terrain/low\\"}},
        {0,
         "trees\\oak.dds",
         0,
         true,
         false,
         kDebugTexturePath,
         {"trees\\", "trees\\medium\\", "trees\\low\\"}},
        {5, "trees\\oak.dds", 0, true, true, "oak.dds", {"trees\\", "trees\\medium\\", "trees\\low\\"}},
        {0, "anim\\hero_walk.kf", 2, true, false, "anim\\hero_walk.kf", {}},
        {3, "trees\\oak.dds", 0, false, false, "trees\\oak.dds", {}},
    };
    for (const FolderCase& entry : cases) {
        std::string path = entry.path;
        std::vector<std::string> folders;
        GetTextureSearchFolders(entry.kind, path, folders, entry.viaRenderer, entry.resolution,
                                entry.mipmapVisualization);
        EXPECT_EQ(path, entry.wantedPath) << entry.path << " " << entry.resolution;
        EXPECT_EQ(folders, entry.wantedFolders) << entry.path << " " << entry.resolution;
    }
}

// The engine runs for each test; the caches are emptied before it stops.
TEST(TextureLoadsTest, CatalogLookUpTriesThePathThenEachFolder) {
    FileCatalog catalog;
    for (const char* path : {"trees\\low\\oak.dds", "trees\\medium\\oak.dds", "rock.dds"}) {
        ManifestRecord record;
        record.m_path = NormalizeResourcePath(path);
        catalog.m_index.m_records[record.m_path] = record;
    }
    const std::vector<std::string> folders{"trees\\", "trees\\medium\\", "trees\\low\\"};
    std::string found = "unchanged";
    const ManifestRecord* entry = nullptr;
    EXPECT_TRUE(FindCatalogFile(catalog, "oak.dds", found, &folders, &entry));
    EXPECT_EQ(found, "trees\\medium\\oak.dds");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_path, NormalizeResourcePath("trees\\medium\\oak.dds"));
    EXPECT_TRUE(FindCatalogFile(catalog, "rock.dds", found, &folders, &entry));
    EXPECT_EQ(found, "rock.dds");
    found = "unchanged";
    EXPECT_FALSE(FindCatalogFile(catalog, "oak.dds", found, nullptr, &entry));
    EXPECT_EQ(entry, nullptr);
    EXPECT_EQ(found, "unchanged");
    EXPECT_FALSE(FindCatalogFile(catalog, "", found, &folders, &entry));
}

class TextureLoadsCacheTest : public NiEngineTest {
protected:
    void SetUp() override {
        NiEngineTest::SetUp();
        PurgeAssetCaches(true);
    }
    void TearDown() override {
        PurgeAssetCaches(true);
        NiEngineTest::TearDown();
    }
};

TEST_F(TextureLoadsCacheTest, CacheKeepsOneTextureUnderTheNormalisedPath) {
    // Source textures are shared by the engine's cloning, so a clone of a
    // cached texture is the cached texture itself.
    NiRefPtr<NiTexture> first = LoadTexture("trees/oak.dds", false, true, true);
    NiRefPtr<NiTexture> second = LoadTexture("trees\\oak.dds", false, true, false);
    ASSERT_TRUE(first && second);
    AssetCaches::Cache& cache = AssetCaches::Get().loadThread[AssetCaches::kTextureCache];
    ASSERT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.begin()->first, "trees\\oak.dds");
    EXPECT_EQ(second.Get(), cache.begin()->second.object.Get());
    auto* source = NiDynamicCast<NiSourceTexture>(second.Get());
    ASSERT_NE(source, nullptr);
    EXPECT_STREQ(source->GetFilename().c_str(), "trees\\oak.dds");
}

TEST_F(TextureLoadsCacheTest, TooLongPathFailsAndCachesNothing) {
    GlobalLogCapture::Clear();
    const std::string path = std::string(300, 'a') + ".dds";
    EXPECT_EQ(LoadTexture(path, false, true, false).Get(), nullptr);
    EXPECT_EQ(LoadTexturingProperty(path, false, true, false).Get(), nullptr);
    EXPECT_TRUE(AssetCaches::Get().loadThread[AssetCaches::kTextureCache].empty());
    EXPECT_TRUE(AssetCaches::Get().loadThread[AssetCaches::kTexturingPropertyCache].empty());
    if (!GlobalLogCapture::Available()) return;
    bool failedLine = false;
    for (const std::u16string& line : GlobalLogCapture::AtLevel(3))
        failedLine |= line.find(u"failed to load texture for file: ") == 0;
    EXPECT_TRUE(failedLine);
}

TEST_F(TextureLoadsCacheTest, UnreadableImageGivesTheFallBackProperty) {
    wintest::TempFolder folder;
    wintest::ScopedCwd cwd;
    ASSERT_EQ(chdir(folder.Host().c_str()), 0);
    folder.WriteFile("junk.dds", "not an image at all");
    GlobalLogCapture::Clear();
    NiRefPtr<NiTexturingProperty> property = LoadTexturingProperty("junk.dds", false, true, false);
    ASSERT_NE(property.Get(), nullptr);
    EXPECT_EQ(property->GetApplyMode(), NiTexturingProperty::APPLY_REPLACE);
    ASSERT_NE(property->GetBaseMap(), nullptr);
    auto* texture = NiDynamicCast<NiSourceTexture>(property->GetBaseMap()->GetTexture());
    ASSERT_NE(texture, nullptr);
    EXPECT_STREQ(texture->GetFilename().c_str(), "junk.dds");
    EXPECT_EQ(AssetCaches::Get().loadThread[AssetCaches::kTexturingPropertyCache].size(), 1u);
    if (GlobalLogCapture::Available())
        EXPECT_EQ(GlobalLogCapture::AtLevel(3).back(), u"failed to load texturing property file: junk.dds");
}

TEST_F(TextureLoadsCacheTest, MissingPropertyFileGivesNoProperty) {
    GlobalLogCapture::Clear();
    EXPECT_EQ(LoadTexturingProperty("no\\such\\file.dds", false, true, false).Get(), nullptr);
    EXPECT_TRUE(AssetCaches::Get().loadThread[AssetCaches::kTexturingPropertyCache].empty());
}

// Answers request 10017 with a texture and records the paths asked for.
class FakeRenderInterface : public RecordingInterface {
public:
    explicit FakeRenderInterface(std::vector<std::string>& log) : RecordingInterface(15, log) {}
    bool HandleMessage(InterfaceMessage* message) override {
        if (message->m_id != RenderTextureRequest10017::kId) return false;
        auto* request = static_cast<RenderTextureRequest10017*>(message);
        paths.push_back(request->m_path);
        request->m_texture =
            NiSourceTexture::Create(request->m_path.c_str(), NiTexture::GetDefaultFormatPreferences());
        return true;
    }
    std::vector<std::string> paths;
};

TEST_F(TextureLoadsCacheTest, RendererTexturesComeFromRequest10017) {
    std::vector<std::string> log;
    FakeRenderInterface render(log);
    ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(&render));
    NiRefPtr<NiTexture> texture = LoadTexture("ui/a.dds", true, false, false);
    NiRefPtr<NiTexturingProperty> property = LoadTexturingProperty("ui/b.dds", true, false, false);
    ZatInterfaceManager::Get()->RemoveInterface(15);
    EXPECT_NE(texture.Get(), nullptr);
    ASSERT_NE(property.Get(), nullptr);
    ASSERT_NE(property->GetBaseMap(), nullptr);
    EXPECT_EQ(property->GetBaseMap()->GetClampMode(), NiTexturingProperty::WRAP_S_WRAP_T);
    EXPECT_EQ(property->GetBaseMap()->GetFilterMode(), NiTexturingProperty::FILTER_BILERP);
    EXPECT_EQ(render.paths, (std::vector<std::string>{"ui\\a.dds", "ui\\b.dds"}));
}

TEST_F(TextureLoadsCacheTest, CachedPropertyAskedForWithCloneGivesANewObjectEachTime) {
    std::vector<std::string> log;
    FakeRenderInterface render(log);
    ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(&render));
    NiRefPtr<NiTexturingProperty> first = LoadTexturingProperty("ui/c.dds", true, true, true);
    NiRefPtr<NiTexturingProperty> second = LoadTexturingProperty("ui/c.dds", true, true, true);
    ZatInterfaceManager::Get()->RemoveInterface(15);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.Get(), second.Get());
    AssetCaches::Cache& cache = AssetCaches::Get().loadThread[AssetCaches::kTexturingPropertyCache];
    ASSERT_EQ(cache.size(), 1u);
    EXPECT_NE(cache.begin()->second.object.Get(), first.Get());
    EXPECT_NE(cache.begin()->second.object.Get(), second.Get());
    EXPECT_EQ(render.paths.size(), 1u);
}

TEST_F(TextureLoadsCacheTest, EmptyTextureRequestGetsTheMagentaPixel) {
    ResMgrMessage11000 request;
    request.m_path = "missing.dds";
    request.m_texturingProperty = false;
    SubstituteMissingTexture(request);
    auto* texture = NiDynamicCast<NiSourceTexture>(request.m_results[kLoadResultTexture].Get());
    ASSERT_NE(texture, nullptr);
    NiPixelData* pixels = texture->GetSourcePixelData();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->GetWidth(), 1u);
    EXPECT_EQ(pixels->GetHeight(), 1u);
    const std::uint8_t* bytes = pixels->GetPixels();
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 4),
              (std::vector<std::uint8_t>{0xFF, 0x00, 0xFF, 0xFF}));

    ResMgrMessage11000 propertyRequest;
    propertyRequest.m_path = "missing.dds";
    SubstituteMissingTexture(propertyRequest);
    auto* property =
        NiDynamicCast<NiTexturingProperty>(propertyRequest.m_results[kLoadResultTexturingProperty].Get());
    ASSERT_NE(property, nullptr);
    ASSERT_NE(property->GetBaseMap(), nullptr);
    EXPECT_NE(property->GetBaseMap()->GetTexture(), nullptr);
}

TEST_F(TextureLoadsCacheTest, ARequestWithAResultIsLeftAlone) {
    ResMgrMessage11000 request;
    request.m_texturingProperty = false;
    NiRefPtr<NiObject> texture = NiSourceTexture::Create("a.dds", NiTexture::GetDefaultFormatPreferences());
    request.m_results[kLoadResultTexture] = texture;
    SubstituteMissingTexture(request);
    EXPECT_EQ(request.m_results[kLoadResultTexture].Get(), texture.Get());
}

TEST_F(TextureLoadsCacheTest, DependentsAreListedWithTheFolders) {
    DependencyMap dependencies;
    NiRefPtr<NiTexture> texture = LoadTextureWithDependents(
        "t\\base.dds", dependencies, {"t\\a.dds", "", "t\\b.dds"}, {"t\\", "t\\low\\"}, false, false, false);
    EXPECT_NE(texture.Get(), nullptr);
    ASSERT_EQ(dependencies.size(), 2u);
    const LoadDependency& entry = dependencies.at("t\\a.dds");
    EXPECT_EQ(entry.asTexturingProperty, 0);
    EXPECT_EQ(entry.fetchOnly, 0);
    EXPECT_EQ(entry.reportMissing, 1);
    EXPECT_EQ(entry.searchFolders, (std::vector<std::string>{"t\\", "t\\low\\"}));
}

}  // namespace
