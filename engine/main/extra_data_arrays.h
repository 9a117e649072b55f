// Extra data holding an owned array: floats, integers, a byte block, or
// character strings (a plain list and a list with a selected index). Arrays
// are engine-allocated and freed by the destructors; clones copy them.
// Equality asks for exactly the same class and the same contents; the names
// are not compared.
#pragma once

#include "engine/main/extra_data.h"

#include <cstdint>

class NiFloatsExtraData : public NiExtraData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiFloatsExtraData() = default;
    // Copies the values.
    NiFloatsExtraData(std::uint32_t uiSize, const float* pfValues);
    ~NiFloatsExtraData() override;

    std::uint32_t GetSize() const { return m_uiSize; }
    const float* GetArray() const { return m_pfValue; }
    // Frees the old array and copies the new one; a null array or size 0
    // leaves no array.
    void SetArray(std::uint32_t uiSize, const float* pfValues);
    // 0.0 at or past the size.
    float GetValue(std::uint32_t uiIndex) const { return uiIndex < m_uiSize ? m_pfValue[uiIndex] : 0.0f; }
    // False at or past the size.
    bool SetValue(std::uint32_t uiIndex, float fValue);

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    std::uint32_t m_uiSize = 0;
    float* m_pfValue = nullptr;
};

class NiIntegersExtraData : public NiExtraData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiIntegersExtraData() = default;
    ~NiIntegersExtraData() override;

    std::uint32_t GetSize() const { return m_uiSize; }
    const std::int32_t* GetArray() const { return m_piValue; }
    void SetArray(std::uint32_t uiSize, const std::int32_t* piValues);

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    std::uint32_t m_uiSize = 0;
    std::int32_t* m_piValue = nullptr;
};

class NiBinaryExtraData : public NiExtraData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiBinaryExtraData() = default;
    ~NiBinaryExtraData() override;

    std::uint32_t GetSize() const { return m_uiSize; }
    const std::uint8_t* GetData() const { return m_pucData; }
    void SetData(std::uint32_t uiSize, const void* pvData);

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    std::uint8_t* m_pucData = nullptr;
    std::uint32_t m_uiSize = 0;
};

class NiStringsExtraData : public NiExtraData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiStringsExtraData() = default;
    ~NiStringsExtraData() override;

    std::uint32_t GetSize() const { return m_uiSize; }
    // Null past the size or for a null element.
    const char* GetValue(std::uint32_t uiIndex) const {
        return uiIndex < m_uiSize ? m_ppcValue[uiIndex] : nullptr;
    }
    // Copies every string (null elements stay null).
    void SetArray(std::uint32_t uiSize, const char* const* ppcValues);

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    void FreeStrings();
    bool EqualStrings(const NiStringsExtraData& kOther) const;

    std::uint32_t m_uiSize = 0;
    char** m_ppcValue = nullptr;
};

class NiSwitchStringExtraData : public NiStringsExtraData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiSwitchStringExtraData() = default;

    std::int32_t GetIndex() const { return m_iIndex; }
    void SetIndex(std::int32_t iIndex) { m_iIndex = iIndex; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    std::int32_t m_iIndex = -1;
};
