// Depth buffering (type code 11). Flags: bit 0 depth test, bit 1 depth write,
// bits 2-5 test function.
#pragma once

#include "engine/main/property.h"

class NiZBufferProperty : public NiProperty {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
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

    static constexpr std::uint16_t ZBUFFER_TEST_MASK = 0x0001;
    static constexpr std::uint16_t ZBUFFER_WRITE_MASK = 0x0002;
    static constexpr std::uint16_t TEST_FUNCTION_MASK = 0x003C;
    static constexpr std::uint32_t TEST_FUNCTION_POS = 2;
    static constexpr std::uint16_t DEFAULT_FLAGS = 0x000F;

    NiZBufferProperty() : NiProperty(DEFAULT_FLAGS) {}

    std::uint32_t Type() const override { return ZBUFFER; }

    void SetZBufferTest(bool b) { SetBit(b, ZBUFFER_TEST_MASK); }
    bool GetZBufferTest() const { return GetBit(ZBUFFER_TEST_MASK); }
    void SetZBufferWrite(bool b) { SetBit(b, ZBUFFER_WRITE_MASK); }
    bool GetZBufferWrite() const { return GetBit(ZBUFFER_WRITE_MASK); }
    void SetTestFunction(TestFunction e) { SetField(e, TEST_FUNCTION_MASK, TEST_FUNCTION_POS); }
    TestFunction GetTestFunction() const {
        return static_cast<TestFunction>(GetField(TEST_FUNCTION_MASK, TEST_FUNCTION_POS));
    }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
};

using NiZBufferPropertyPtr = NiRefPtr<NiZBufferProperty>;
