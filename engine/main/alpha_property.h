// Alpha blending and alpha testing (type code 0). Flags: bit 0 blending,
// bits 1-4 source factor, bits 5-8 destination factor, bit 9 testing,
// bits 10-12 test function, bit 13 no-sorter.
#pragma once

#include "engine/main/property.h"

class NiAlphaProperty : public NiProperty {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    enum AlphaFunction : std::uint32_t {
        ALPHA_ONE = 0,
        ALPHA_ZERO,
        ALPHA_SRCCOLOR,
        ALPHA_INVSRCCOLOR,
        ALPHA_DESTCOLOR,
        ALPHA_INVDESTCOLOR,
        ALPHA_SRCALPHA,
        ALPHA_INVSRCALPHA,
        ALPHA_DESTALPHA,
        ALPHA_INVDESTALPHA,
        ALPHA_SRCALPHASAT,
        ALPHA_MAX_MODES,
    };
    enum TestFunction : std::uint32_t {
        TEST_ALWAYS = 0,
        TEST_LESS,
        TEST_EQUAL,
        TEST_LESSEQUAL,
        TEST_GREATER,
        TEST_NOTEQUAL,
        TEST_GREATEREQUAL,
        TEST_NEVER,
        TEST_MAX_MODES,
    };

    static constexpr std::uint16_t ALPHA_BLEND_MASK = 0x0001;
    static constexpr std::uint16_t SRC_BLEND_MASK = 0x001E;
    static constexpr std::uint32_t SRC_BLEND_POS = 1;
    static constexpr std::uint16_t DEST_BLEND_MASK = 0x01E0;
    static constexpr std::uint32_t DEST_BLEND_POS = 5;
    static constexpr std::uint16_t TEST_ENABLE_MASK = 0x0200;
    static constexpr std::uint16_t TEST_FUNC_MASK = 0x1C00;
    static constexpr std::uint32_t TEST_FUNC_POS = 10;
    static constexpr std::uint16_t NO_SORTER_MASK = 0x2000;
    static constexpr std::uint16_t DEFAULT_FLAGS = 0x00EC;

    NiAlphaProperty() : NiProperty(DEFAULT_FLAGS) {}

    std::uint32_t Type() const override { return ALPHA; }

    void SetAlphaBlending(bool b) { SetBit(b, ALPHA_BLEND_MASK); }
    bool GetAlphaBlending() const { return GetBit(ALPHA_BLEND_MASK); }
    void SetSrcBlendMode(AlphaFunction e) { SetField(e, SRC_BLEND_MASK, SRC_BLEND_POS); }
    AlphaFunction GetSrcBlendMode() const {
        return static_cast<AlphaFunction>(GetField(SRC_BLEND_MASK, SRC_BLEND_POS));
    }
    void SetDestBlendMode(AlphaFunction e) { SetField(e, DEST_BLEND_MASK, DEST_BLEND_POS); }
    AlphaFunction GetDestBlendMode() const {
        return static_cast<AlphaFunction>(GetField(DEST_BLEND_MASK, DEST_BLEND_POS));
    }
    void SetAlphaTesting(bool b) { SetBit(b, TEST_ENABLE_MASK); }
    bool GetAlphaTesting() const { return GetBit(TEST_ENABLE_MASK); }
    void SetTestMode(TestFunction e) { SetField(e, TEST_FUNC_MASK, TEST_FUNC_POS); }
    TestFunction GetTestMode() const {
        return static_cast<TestFunction>(GetField(TEST_FUNC_MASK, TEST_FUNC_POS));
    }
    void SetNoSorter(bool b) { SetBit(b, NO_SORTER_MASK); }
    bool GetNoSorter() const { return GetBit(NO_SORTER_MASK); }
    void SetTestRef(std::uint8_t uc) { m_ucTestRef = uc; }
    std::uint8_t GetTestRef() const { return m_ucTestRef; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    std::uint8_t m_ucTestRef = 0;
};

using NiAlphaPropertyPtr = NiRefPtr<NiAlphaProperty>;
