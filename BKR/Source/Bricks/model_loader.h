#pragma once
// The base of the brick model readers: the list of problems a read found and
// the mask of their kinds, and the error classes that describe each problem in
// one line of text.
#include <cstdint>

#include "BKR/Source/Bricks/storage_scene.h"
#include "BKR/Source/Bricks/uuid_version.h"
#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/object.h"
#include "BKR/Source/Foundation/string.h"

namespace Orvo {

class ModelLoader : public virtual Object {
public:
    // The error kinds, one bit each; a reader ORs them into `errorMask`.
    enum Kind : std::uint32_t {
        kPathError = 1,
        kVersionError = 2,
        kJointError = 4,
        kCameraError = 8,
        kBrickError = 16,
        kPartError = 32,
        kBoneError = 64,
        kRigidError = 128,
        kBIError = 256,
        kParserError = 512,
        kContentError = 1024,
        kMiscError = 2048,
    };

    class Error : public virtual Object {
    public:
        // Appends this error's line to `out` without emptying it first.
        virtual void GetText(String& out) const;

        const std::uint32_t kind;
        String description;

    protected:
        explicit Error(std::uint32_t errorKind) : kind(errorKind) {}
    };

    // An error with a detail number whose word shows in the text.
    class DetailError : public Error {
    public:
        void GetText(String& out) const override;
        const std::uint32_t detail;

    protected:
        DetailError(std::uint32_t errorKind, std::uint32_t errorDetail)
            : Error(errorKind), detail(errorDetail) {}
    };

    class VersionError : public Error {
    public:
        VersionError(const Version& expectedVersion, const Version& actualVersion)
            : Error(kVersionError), expected(expectedVersion), actual(actualVersion) {}
        void GetText(String& out) const override;
        Version expected;
        Version actual;
    };

    class JointError : public Error {
    public:
        explicit JointError(std::uint32_t errorDetail) : Error(kJointError), detail(errorDetail) {}
        const std::uint32_t detail;  // not part of the text
    };

    class CameraError : public DetailError {
    public:
        enum Detail : std::uint32_t { nonExistingCamera = 0, missingRefID = 1, reusedRefID = 2 };
        explicit CameraError(std::uint32_t errorDetail) : DetailError(kCameraError, errorDetail) {}
    };

    class BrickError : public DetailError {
    public:
        enum Detail : std::uint32_t { missingRefID = 0, reusedRefID = 1, missingDesignID = 2 };
        explicit BrickError(std::uint32_t errorDetail) : DetailError(kBrickError, errorDetail) {}
    };

    class PartError : public DetailError {
    public:
        enum Detail : std::uint32_t {
            missingRefID = 0,
            reusedRefID = 1,
            missingDesignID = 2,
            missingMaterial = 3,
            wrongMaterial = 4,
            wrongDecoration = 5,
            notOneMaterial = 6,
            assembly = 7,
            flex = 8,
            misc = 9,
        };
        // Keeps `errorPart` (which may be null) alive while the error lives.
        PartError(StorageScene2::Part* errorPart, std::uint32_t errorDetail)
            : DetailError(kPartError, errorDetail), part(errorPart) {}
        void GetText(String& out) const override;
        RefPointer<StorageScene2::Part> part;
    };

    class BoneError : public DetailError {
    public:
        enum Detail : std::uint32_t { missingRefID = 0, reusedRefID = 1 };
        explicit BoneError(std::uint32_t errorDetail) : DetailError(kBoneError, errorDetail) {}
    };

    class RigidError : public DetailError {
    public:
        enum Detail : std::uint32_t { missingRefID = 0, reusedRefID = 1 };
        explicit RigidError(std::uint32_t errorDetail) : DetailError(kRigidError, errorDetail) {}
    };

    class BIError : public DetailError {
    public:
        enum Detail : std::uint32_t { nonExistingCamera = 0, nonExistingPart = 1 };
        explicit BIError(std::uint32_t errorDetail) : DetailError(kBIError, errorDetail) {}
    };

    class ParserError : public Error {
    public:
        ParserError() : Error(kParserError) {}
    };

    class ContentError : public DetailError {
    public:
        enum Detail : std::uint32_t { empty = 0, missingKBMLTag = 1 };
        explicit ContentError(std::uint32_t errorDetail) : DetailError(kContentError, errorDetail) {}
    };

    // Reads `text` into `scene`; true when every section was read without a
    // failure. Problems land in `errors` and `errorMask` either way.
    virtual bool Load(const AString& text, StorageScene2& scene, std::uint32_t flags) = 0;

    // The readers' common step: keeps the error and ORs its kind into the mask.
    void Record(Error* error);
    // Empties `errors` and `errorMask`; each reader does this as its load starts.
    void ClearErrors();

    BasicArray<RefPointer<Error>> errors;
    std::uint32_t errorMask = 0;
};

}  // namespace Orvo
