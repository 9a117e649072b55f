#include "engine/main/zbuffer_property.h"

#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiZBufferProperty, NiProperty);
NiImplementCreateObject(NiZBufferProperty);

namespace ni_zbuffer_property {
const char* const g_apcTestFunctions[] = {
    "TEST_ALWAYS",  "TEST_LESS",     "TEST_EQUAL",        "TEST_LESSEQUAL",
    "TEST_GREATER", "TEST_NOTEQUAL", "TEST_GREATEREQUAL", "TEST_NEVER",
};
}  // namespace ni_zbuffer_property

NiObject* NiZBufferProperty::CreateClone(NiCloningProcess& kCloning) {
    NiZBufferProperty* pkClone = new NiZBufferProperty;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiZBufferProperty::LoadBinary(NiStream& kStream) {
    NiProperty::LoadBinary(kStream);
    LoadFlags(kStream);
    if (kStream.GetFileVersion() < NiStream::GetVersion(20, 1, 0, 2)) {
        std::uint32_t uiFunction = 0;
        NiStreamLoadBinary(kStream, uiFunction);
        SetField(uiFunction, TEST_FUNCTION_MASK, TEST_FUNCTION_POS);
    }
}

void NiZBufferProperty::SaveBinary(NiStream& kStream) {
    NiProperty::SaveBinary(kStream);
    SaveFlags(kStream);
}

bool NiZBufferProperty::IsEqual(NiObject* pkObject) {
    if (!NiProperty::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiZBufferProperty*>(pkObject);
    return GetZBufferTest() == pkOther->GetZBufferTest() && GetZBufferWrite() == pkOther->GetZBufferWrite() &&
           GetTestFunction() == pkOther->GetTestFunction();
}

void NiZBufferProperty::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiProperty::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiZBufferProperty::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringBool("m_bZTest", GetZBufferTest()));
    pkStrings->Add(NiGetViewerStringBool("m_bZWrite", GetZBufferWrite()));
    pkStrings->Add(NiGetViewerStringEnum("Test Function", GetTestFunction(),
                                         ni_zbuffer_property::g_apcTestFunctions, TEST_MAX_MODES));
}
