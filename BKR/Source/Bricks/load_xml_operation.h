#pragma once
// One primitive file parsed on a worker: the text, its expat parser, the
// parse state of the element handlers and the primitive they fill.
#include <expat.h>

#include <cstdint>

#include "BKR/Source/Bricks/brick_database.h"
#include "BKR/Source/Connectivity/connection_field_planar.h"
#include "BKR/Source/Foundation/operations.h"

namespace Orvo {

class BrickDatabase::LoadXMLOperation : public Operation {
public:
    enum class ParseState : std::uint32_t {
        Document,
        Root,
        Bounding,
        GeometryBounding,
        Collision,
        Connectivity,
        Paths,
        Flex,
        Bone,
        Annotations,
    };

    // Limits on what one file may ask for.
    static constexpr std::uint32_t kMaxBoneId = 1023;
    static constexpr std::uint32_t kMaxDecorationFaces = 65536;
    static constexpr std::uint64_t kMaxPlanarPointsPerFile = std::uint64_t{1} << 20;

    struct ParseContext {
        Primitive* primitive = nullptr;
        XML_Parser parser = nullptr;
        Matrix3D defaultOrientation;
        Vector2 defaultCamera{-0.8004670f, 0.7656627f};
        bool ok = false;
        std::uint32_t versionMajor = 0;
        std::uint32_t versionMinor = 0;
        std::int32_t currentBone = -1;
        ParseState state = ParseState::Document;
        AString characterBuffer;
        // The custom planar field whose grid text is being collected.
        ConnectionFieldPlanar* gridField = nullptr;
        // Whether an "OrvoPrimitive" element was read.
        bool sawRoot = false;
        // The length of the whole text, which bounds point and cell counts:
        // each path point claims six bytes of it and each grid cell three.
        std::uint64_t textLength = 0;
        std::uint64_t claimedText = 0;
        // Grid points of every planar field made so far.
        std::uint64_t planarPoints = 0;
    };

    LoadXMLOperation(BrickDatabase* database, std::uint32_t designId, OperationManager* manager = nullptr);
    ~LoadXMLOperation() override;
    LoadXMLOperation(const LoadXMLOperation&) = delete;
    LoadXMLOperation& operator=(const LoadXMLOperation&) = delete;

    // Parses `text` in one piece; never throws.
    void Execute() override;

    static void XMLCALL OnStartElement(void* userData, const XML_Char* name, const XML_Char** attributes);
    static void XMLCALL OnEndElement(void* userData, const XML_Char* name);
    static void XMLCALL OnCharacterData(void* userData, const XML_Char* bytes, int length);

    AString text;
    RefPointer<Primitive> primitive;
    XML_Parser parser = nullptr;
    ParseContext context;
    bool succeeded = false;
};

}  // namespace Orvo
