#include "engine/main/stencil_property.h"

#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiStencilProperty, NiProperty);
NiImplementCreateObject(NiStencilProperty);
NiImplementPropertyDefault(NiStencilProperty);

namespace ni_stencil_property {
const char* const g_apcTestFunctions[] = {
    "TEST_NEVER",   "TEST_LESS",     "TEST_EQUAL",        "TEST_LESSEQUAL",
    "TEST_GREATER", "TEST_NOTEQUAL", "TEST_GREATEREQUAL", "TEST_ALWAYS",
};
const char* const g_apcActions[] = {
    "ACTION_KEEP", "ACTION_ZERO", "ACTION_REPLACE", "ACTION_INCREMENT", "ACTION_DECREMENT", "ACTION_INVERT",
};
const char* const g_apcDrawModes[] = {"DRAW_CCW_OR_BOTH", "DRAW_CCW", "DRAW_CW", "DRAW_BOTH"};
}  // namespace ni_stencil_property

NiObject* NiStencilProperty::CreateClone(NiCloningProcess& kCloning) {
    NiStencilProperty* pkClone = new NiStencilProperty;
    CopyMembers(pkClone, kCloning);
    pkClone->m_uiRef = m_uiRef;
    pkClone->m_uiMask = m_uiMask;
    return pkClone;
}

void NiStencilProperty::LoadBinary(NiStream& kStream) {
    NiProperty::LoadBinary(kStream);
    if (kStream.GetFileVersion() >= NiStream::GetVersion(20, 1, 0, 2)) {
        LoadFlags(kStream);
        NiStreamLoadBinary(kStream, m_uiRef);
        NiStreamLoadBinary(kStream, m_uiMask);
        return;
    }
    // The old record keeps each field in a word of its own; each is merged
    // into the flags word as it is read.
    std::uint8_t ucEnabled = 0;
    std::uint32_t uiValue = 0;
    NiStreamLoadBinary(kStream, ucEnabled);
    SetBit(ucEnabled != 0, ENABLE_MASK);
    NiStreamLoadBinary(kStream, uiValue);
    SetField(uiValue, TESTFUNC_MASK, TESTFUNC_POS);
    NiStreamLoadBinary(kStream, m_uiRef);
    NiStreamLoadBinary(kStream, m_uiMask);
    NiStreamLoadBinary(kStream, uiValue);
    SetField(uiValue, FAIL_MASK, FAIL_POS);
    NiStreamLoadBinary(kStream, uiValue);
    SetField(uiValue, ZFAIL_MASK, ZFAIL_POS);
    NiStreamLoadBinary(kStream, uiValue);
    SetField(uiValue, PASS_MASK, PASS_POS);
    NiStreamLoadBinary(kStream, uiValue);
    SetField(uiValue, DRAWMODE_MASK, DRAWMODE_POS);
}

void NiStencilProperty::SaveBinary(NiStream& kStream) {
    NiProperty::SaveBinary(kStream);
    SaveFlags(kStream);
    NiStreamSaveBinary(kStream, m_uiRef);
    NiStreamSaveBinary(kStream, m_uiMask);
}

bool NiStencilProperty::IsEqual(NiObject* pkObject) {
    if (!NiProperty::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiStencilProperty*>(pkObject);
    return m_usFlags == pkOther->m_usFlags && m_uiRef == pkOther->m_uiRef && m_uiMask == pkOther->m_uiMask;
}

void NiStencilProperty::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    using namespace ni_stencil_property;
    NiProperty::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiStencilProperty::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringBool("Enabled", GetStencilOn()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiRef", m_uiRef));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiMask", m_uiMask));
    pkStrings->Add(NiGetViewerStringEnum("Test Funtion", GetStencilFunction(), g_apcTestFunctions, TEST_MAX));
    pkStrings->Add(
        NiGetViewerStringEnum("Test Fail Action", GetStencilFailAction(), g_apcActions, ACTION_MAX));
    pkStrings->Add(
        NiGetViewerStringEnum("Depth Fail Action", GetStencilPassZFailAction(), g_apcActions, ACTION_MAX));
    pkStrings->Add(
        NiGetViewerStringEnum("Test Pass Action", GetStencilPassAction(), g_apcActions, ACTION_MAX));
    pkStrings->Add(NiGetViewerStringEnum("Draw Mode", GetDrawMode(), g_apcDrawModes, DRAW_MAX));
}
