// Extra data holding one value each: a colour, a string, an integer, a float,
// a boolean or a four-float vector. Equality asks for exactly the same class
// and the same value; the names are not compared.
#pragma once

#include "engine/main/extra_data.h"
#include "engine/main/ni_color.h"

#include <cstdint>

class NiColorExtraData : public NiExtraData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiColorExtraData() : m_kColor(0.0f, 0.0f, 0.0f, 1.0f) {}
    NiColorExtraData(float fR, float fG, float fB) : m_kColor(fR, fG, fB, 1.0f) {}
    NiColorExtraData(float fR, float fG, float fB, float fA) : m_kColor(fR, fG, fB, fA) {}

    const NiColorA& GetColorA() const { return m_kColor; }
    // Keeps alpha.
    void SetColor(float fR, float fG, float fB) { m_kColor = NiColorA(fR, fG, fB, m_kColor.a); }
    void SetColorA(float fR, float fG, float fB, float fA) { m_kColor = NiColorA(fR, fG, fB, fA); }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    NiColorA m_kColor;
};

class NiStringExtraData : public NiExtraData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiStringExtraData() = default;
    explicit NiStringExtraData(const NiSharedString& kString) : m_kString(kString) {}

    const NiSharedString& GetValue() const { return m_kString; }
    void SetValue(const NiSharedString& kString) { m_kString = kString; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    NiSharedString m_kString;
};

class NiIntegerExtraData : public NiExtraData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiIntegerExtraData() = default;
    explicit NiIntegerExtraData(std::int32_t iValue) : m_iValue(iValue) {}

    std::int32_t GetValue() const { return m_iValue; }
    void SetValue(std::int32_t iValue) { m_iValue = iValue; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    std::int32_t m_iValue = 0;
};

class NiFloatExtraData : public NiExtraData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiFloatExtraData() = default;
    explicit NiFloatExtraData(float fValue) : m_fValue(fValue) {}

    float GetValue() const { return m_fValue; }
    void SetValue(float fValue) { m_fValue = fValue; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    float m_fValue = 0.0f;
};

class NiBooleanExtraData : public NiExtraData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiBooleanExtraData() = default;
    explicit NiBooleanExtraData(bool bValue) : m_bValue(bValue) {}

    bool GetValue() const { return m_bValue; }
    void SetValue(bool bValue) { m_bValue = bValue; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    bool m_bValue = false;
};

class NiVectorExtraData : public NiExtraData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiVectorExtraData() = default;

    const float* GetValue() const { return m_afVector; }
    void SetValue(float fX, float fY, float fZ, float fW) {
        m_afVector[0] = fX;
        m_afVector[1] = fY;
        m_afVector[2] = fZ;
        m_afVector[3] = fW;
    }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    float m_afVector[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};
