#include "BKR/Source/Bricks/model_loader.h"

#include <cstddef>
#include <iterator>

namespace Orvo {
namespace {

struct ModelLoaderKindWord {
    std::uint32_t kind;
    const char* word;
};

// The word that starts every error text; any kind not listed is "unknown".
constexpr ModelLoaderKindWord kModelLoaderKindWords[] = {
    {0, "noError"},
    {ModelLoader::kPathError, "pathError"},
    {ModelLoader::kVersionError, "versionError"},
    {ModelLoader::kJointError, "jointError"},
    {ModelLoader::kCameraError, "cameraError"},
    {ModelLoader::kBrickError, "brickError"},
    {ModelLoader::kPartError, "partError"},
    {ModelLoader::kBoneError, "boneError"},
    {ModelLoader::kRigidError, "rigidError"},
    {ModelLoader::kBIError, "biError"},
    {ModelLoader::kParserError, "parserError"},
    {ModelLoader::kMiscError, "miscError"},
};

struct ModelLoaderDetailWords {
    std::uint32_t kind;
    const char* const* words;
    std::size_t count;
};

constexpr const char* kCameraDetailWords[] = {"nonExistingCamera", "missingRefID", "reusedRefID"};
constexpr const char* kBrickDetailWords[] = {"missingRefID", "reusedRefID", "missingDesignID"};
constexpr const char* kRefDetailWords[] = {"missingRefID", "reusedRefID"};
constexpr const char* kBIDetailWords[] = {"nonExistingCamera", "nonExistingPart"};
constexpr const char* kContentDetailWords[] = {"empty", "missingKBMLTag"};
constexpr const char* kPartDetailWords[] = {"missingRefID",
                                            "reusedRefID",
                                            "missingDesignID",
                                            "missingMaterial",
                                            "wrongMaterial",
                                            "wrongDecoration",
                                            "notOneMaterial",
                                            "assembly",
                                            "flex",
                                            "misc"};

constexpr ModelLoaderDetailWords kModelLoaderDetailWords[] = {
    {ModelLoader::kCameraError, kCameraDetailWords, std::size(kCameraDetailWords)},
    {ModelLoader::kBrickError, kBrickDetailWords, std::size(kBrickDetailWords)},
    {ModelLoader::kBoneError, kRefDetailWords, std::size(kRefDetailWords)},
    {ModelLoader::kRigidError, kRefDetailWords, std::size(kRefDetailWords)},
    {ModelLoader::kBIError, kBIDetailWords, std::size(kBIDetailWords)},
    {ModelLoader::kContentError, kContentDetailWords, std::size(kContentDetailWords)},
    {ModelLoader::kPartError, kPartDetailWords, std::size(kPartDetailWords)},
};

const char* ModelLoaderKindWordOf(std::uint32_t kind) {
    for (const ModelLoaderKindWord& entry : kModelLoaderKindWords) {
        if (entry.kind == kind) return entry.word;
    }
    return "unknown";
}

const char* ModelLoaderDetailWordOf(std::uint32_t kind, std::uint32_t detail) {
    for (const ModelLoaderDetailWords& entry : kModelLoaderDetailWords) {
        if (entry.kind == kind) return detail < entry.count ? entry.words[detail] : "unknown";
    }
    return "unknown";
}

}  // namespace

void ModelLoader::Error::GetText(String& out) const {
    out.Append(ModelLoaderKindWordOf(kind));
    if (!description.IsEmpty()) {
        out.Append(" Description: ");
        out.Append(description);
    }
}

void ModelLoader::DetailError::GetText(String& out) const {
    Error::GetText(out);
    out.Append(" error detail ");
    out.Append(ModelLoaderDetailWordOf(kind, detail));
}

void ModelLoader::VersionError::GetText(String& out) const {
    Error::GetText(out);
    out.Append(" expected Version ");
    ToString(expected, out);
    out.Append(" actual Version ");
    ToString(actual, out);
}

void ModelLoader::PartError::GetText(String& out) const {
    DetailError::GetText(out);
    if (part) {
        out.Append(" design id ");
        out.AppendNumber(part->designID);
    }
}

void ModelLoader::Record(Error* error) {
    errors.PushBack(RefPointer<Error>(error));
    errorMask |= error->kind;
}

void ModelLoader::ClearErrors() {
    errors.Clear();
    errorMask = 0;
}

}  // namespace Orvo
