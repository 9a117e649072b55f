#include "BKR/Source/Bricks/load_xml_operation.h"

#include <climits>
#include <exception>

namespace Orvo {

BrickDatabase::LoadXMLOperation::LoadXMLOperation(BrickDatabase* database, std::uint32_t designId,
                                                  OperationManager* manager)
    : Operation(manager), primitive(new Primitive(database, designId)), parser(XML_ParserCreate(nullptr)) {
    context.primitive = primitive.Get();
    context.parser = parser;
    context.ok = true;
    if (parser != nullptr) {
        XML_SetUserData(parser, &context);
        XML_SetElementHandler(parser, &OnStartElement, &OnEndElement);
    }
}

BrickDatabase::LoadXMLOperation::~LoadXMLOperation() {
    if (parser != nullptr) XML_ParserFree(parser);
}

void BrickDatabase::LoadXMLOperation::Execute() {
    if (parser == nullptr) {
        succeeded = false;
        text = AString();
        return;
    }
    bool parsed = false;
    if (text.Length() <= static_cast<std::uint32_t>(INT_MAX)) {
        context.textLength = text.Length();
        try {
            parsed =
                XML_Parse(parser, text.CStr(), static_cast<int>(text.Length()), XML_TRUE) == XML_STATUS_OK;
        } catch (...) {
            // Out of memory or a string range error inside a handler: the
            // file is refused like any other bad file.
            parsed = false;
        }
    }
    XML_ParserFree(parser);
    parser = nullptr;
    context.parser = nullptr;
    text = AString();
    // A document without the root element leaves a primitive without bones.
    succeeded = parsed && context.ok && context.sawRoot && !primitive->bones.IsEmpty();
}

}  // namespace Orvo
