#include "engine/main/bit_properties.h"

#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiDitherProperty, NiProperty);
NiImplementCreateObject(NiDitherProperty);
NiImplementPropertyDefault(NiDitherProperty);

NiObject* NiDitherProperty::CreateClone(NiCloningProcess& kCloning) {
    NiDitherProperty* pkClone = new NiDitherProperty;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiDitherProperty::LoadBinary(NiStream& kStream) {
    NiProperty::LoadBinary(kStream);
    LoadFlags(kStream);
}

void NiDitherProperty::SaveBinary(NiStream& kStream) {
    NiProperty::SaveBinary(kStream);
    SaveFlags(kStream);
}

bool NiDitherProperty::IsEqual(NiObject* pkObject) {
    return NiProperty::IsEqual(pkObject) &&
           GetDither() == static_cast<NiDitherProperty*>(pkObject)->GetDither();
}

void NiDitherProperty::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiProperty::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiDitherProperty::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringBool("m_bDither", GetDither()));
}

NiImplementRTTI(NiShadeProperty, NiProperty);
NiImplementCreateObject(NiShadeProperty);
NiImplementPropertyDefault(NiShadeProperty);

NiObject* NiShadeProperty::CreateClone(NiCloningProcess& kCloning) {
    NiShadeProperty* pkClone = new NiShadeProperty;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiShadeProperty::LoadBinary(NiStream& kStream) {
    NiProperty::LoadBinary(kStream);
    LoadFlags(kStream);
}

void NiShadeProperty::SaveBinary(NiStream& kStream) {
    NiProperty::SaveBinary(kStream);
    SaveFlags(kStream);
}

bool NiShadeProperty::IsEqual(NiObject* pkObject) {
    return NiProperty::IsEqual(pkObject) &&
           GetSmooth() == static_cast<NiShadeProperty*>(pkObject)->GetSmooth();
}

void NiShadeProperty::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiProperty::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiShadeProperty::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringBool("m_bSmooth", GetSmooth()));
}

NiImplementRTTI(NiSpecularProperty, NiProperty);
NiImplementCreateObject(NiSpecularProperty);
NiImplementPropertyDefault(NiSpecularProperty);

NiObject* NiSpecularProperty::CreateClone(NiCloningProcess& kCloning) {
    NiSpecularProperty* pkClone = new NiSpecularProperty;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiSpecularProperty::LoadBinary(NiStream& kStream) {
    NiProperty::LoadBinary(kStream);
    LoadFlags(kStream);
}

void NiSpecularProperty::SaveBinary(NiStream& kStream) {
    NiProperty::SaveBinary(kStream);
    SaveFlags(kStream);
}

bool NiSpecularProperty::IsEqual(NiObject* pkObject) {
    return NiProperty::IsEqual(pkObject) &&
           GetSpecular() == static_cast<NiSpecularProperty*>(pkObject)->GetSpecular();
}

void NiSpecularProperty::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiProperty::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiSpecularProperty::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringBool("m_bSpec", GetSpecular()));
}

NiImplementRTTI(NiWireframeProperty, NiProperty);
NiImplementCreateObject(NiWireframeProperty);
NiImplementPropertyDefault(NiWireframeProperty);

NiObject* NiWireframeProperty::CreateClone(NiCloningProcess& kCloning) {
    NiWireframeProperty* pkClone = new NiWireframeProperty;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiWireframeProperty::LoadBinary(NiStream& kStream) {
    NiProperty::LoadBinary(kStream);
    LoadFlags(kStream);
}

void NiWireframeProperty::SaveBinary(NiStream& kStream) {
    NiProperty::SaveBinary(kStream);
    SaveFlags(kStream);
}

bool NiWireframeProperty::IsEqual(NiObject* pkObject) {
    return NiProperty::IsEqual(pkObject) &&
           GetWireframe() == static_cast<NiWireframeProperty*>(pkObject)->GetWireframe();
}

void NiWireframeProperty::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiProperty::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiWireframeProperty::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringBool("m_bWireframe", GetWireframe()));
}
