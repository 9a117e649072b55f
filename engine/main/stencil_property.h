// Stencil test (type code 7). Flags: bit 0 enabled, bits 1-3 fail action,
// bits 4-6 depth-fail action, bits 7-9 pass action, bits 10-11 draw mode,
// bits 12-15 test function (an order of its own: 0 is TEST_NEVER).
#pragma once

#include "engine/main/property.h"

class NiStencilProperty : public NiProperty {
    NiDeclareRTTI;
    NiDeclareCreateObject;
    NiDeclarePropertyDefault(NiStencilProperty);

public:
    enum TestFunc : std::uint32_t {
        TEST_NEVER = 0,
        TEST_LESS,
        TEST_EQUAL,
        TEST_LESSEQUAL,
        TEST_GREATER,
        TEST_NOTEQUAL,
        TEST_GREATEREQUAL,
        TEST_ALWAYS,
        TEST_MAX,
    };
    enum Action : std::uint32_t {
        ACTION_KEEP = 0,
        ACTION_ZERO,
        ACTION_REPLACE,
        ACTION_INCREMENT,
        ACTION_DECREMENT,
        ACTION_INVERT,
        ACTION_MAX,
    };
    enum DrawMode : std::uint32_t {
        DRAW_CCW_OR_BOTH = 0,
        DRAW_CCW,
        DRAW_CW,
        DRAW_BOTH,
        DRAW_MAX,
    };

    static constexpr std::uint16_t ENABLE_MASK = 0x0001;
    static constexpr std::uint16_t FAIL_MASK = 0x000E;
    static constexpr std::uint32_t FAIL_POS = 1;
    static constexpr std::uint16_t ZFAIL_MASK = 0x0070;
    static constexpr std::uint32_t ZFAIL_POS = 4;
    static constexpr std::uint16_t PASS_MASK = 0x0380;
    static constexpr std::uint32_t PASS_POS = 7;
    static constexpr std::uint16_t DRAWMODE_MASK = 0x0C00;
    static constexpr std::uint32_t DRAWMODE_POS = 10;
    static constexpr std::uint16_t TESTFUNC_MASK = 0xF000;
    static constexpr std::uint32_t TESTFUNC_POS = 12;
    static constexpr std::uint16_t DEFAULT_FLAGS = 0x4180;

    NiStencilProperty() : NiProperty(DEFAULT_FLAGS) {}

    std::uint32_t Type() const override { return STENCIL; }

    void SetStencilOn(bool b) { SetBit(b, ENABLE_MASK); }
    bool GetStencilOn() const { return GetBit(ENABLE_MASK); }
    void SetStencilFunction(TestFunc e) { SetField(e, TESTFUNC_MASK, TESTFUNC_POS); }
    TestFunc GetStencilFunction() const {
        return static_cast<TestFunc>(GetField(TESTFUNC_MASK, TESTFUNC_POS));
    }
    void SetStencilFailAction(Action e) { SetField(e, FAIL_MASK, FAIL_POS); }
    Action GetStencilFailAction() const { return static_cast<Action>(GetField(FAIL_MASK, FAIL_POS)); }
    void SetStencilPassZFailAction(Action e) { SetField(e, ZFAIL_MASK, ZFAIL_POS); }
    Action GetStencilPassZFailAction() const { return static_cast<Action>(GetField(ZFAIL_MASK, ZFAIL_POS)); }
    void SetStencilPassAction(Action e) { SetField(e, PASS_MASK, PASS_POS); }
    Action GetStencilPassAction() const { return static_cast<Action>(GetField(PASS_MASK, PASS_POS)); }
    void SetDrawMode(DrawMode e) { SetField(e, DRAWMODE_MASK, DRAWMODE_POS); }
    DrawMode GetDrawMode() const { return static_cast<DrawMode>(GetField(DRAWMODE_MASK, DRAWMODE_POS)); }
    void SetStencilReference(std::uint32_t ui) { m_uiRef = ui; }
    std::uint32_t GetStencilReference() const { return m_uiRef; }
    void SetStencilMask(std::uint32_t ui) { m_uiMask = ui; }
    std::uint32_t GetStencilMask() const { return m_uiMask; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    std::uint32_t m_uiRef = 0;
    std::uint32_t m_uiMask = 0xFFFFFFFFu;
};

using NiStencilPropertyPtr = NiRefPtr<NiStencilProperty>;
