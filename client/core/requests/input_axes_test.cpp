// The axis fetchers of the control-input state and the scaling of the cursor
// request 6011.
#include <gtest/gtest.h>

#include <cstdint>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/requests/cursor_scaling.h"
#include "client/core/requests/input_axes.h"
#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_6000.h"

namespace {

TEST(InputAxes, MouseAxesTakeTheAnswerWhateverTheResult) {
    ScopedAnsweringInterface input(ZAT_MAIN_INTERFACE_INPUT, [](InterfaceMessage* message) {
        if (message->m_id != InputMessage6010::kId) return true;
        auto& request = static_cast<InputMessage6010&>(*message);
        EXPECT_FALSE(request.m_force);
        request.m_mouseX = -4;
        request.m_mouseY = 7;
        request.m_mouseWheel = 120;
        return false;
    });
    MouseAxes axes;
    axes.Fetch();
    EXPECT_EQ(axes.m_x, -4.0f);
    EXPECT_EQ(axes.m_y, 7.0f);
    EXPECT_EQ(axes.m_wheel, 120.0f);
}

TEST(InputAxes, WithoutAnInputInterfaceEverythingIsZero) {
    ZatInterfaceManager::Get()->RemoveInterface(ZAT_MAIN_INTERFACE_INPUT);
    MouseAxes mouse;
    mouse.m_x = 5.0f;
    mouse.Fetch();
    EXPECT_EQ(mouse.m_x, 0.0f);
    PadAxes pad;
    pad.m_valid = true;
    pad.m_axes[1] = 3.0f;
    pad.Fetch();
    EXPECT_FALSE(pad.m_valid);
    for (float axis : pad.m_axes) EXPECT_EQ(axis, 0.0f);
}

TEST(InputAxes, PadAxesSwapTheSecondAndThird) {
    ScopedAnsweringInterface input(ZAT_MAIN_INTERFACE_INPUT, [](InterfaceMessage* message) {
        auto& request = static_cast<InputMessage6013&>(*message);
        request.m_padAxes = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f};
        return true;
    });
    PadAxes pad;
    pad.Fetch();
    EXPECT_TRUE(pad.m_valid);
    const float expected[6] = {1.0f, 3.0f, 2.0f, 4.0f, 5.0f, 6.0f};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pad.m_axes[i], expected[i]) << i;
}

struct ScalingCase {
    bool answer;
    std::uint32_t windowWidth, windowHeight, renderWidth, renderHeight;
    bool scaled;
    std::int32_t x, y, wantX, wantY;
};

TEST(CursorScaling, ConvertsWindowPixelsToRenderPixels) {
    const ScalingCase cases[] = {
        {true, 800, 600, 1600, 1200, true, 400, 300, 800, 600},
        {true, 1000, 500, 640, 480, true, 999, 1, 639, 0},  // truncated
        {true, 800, 600, 1600, 1200, false, 400, 300, 400, 300},
        {false, 0, 0, 0, 0, true, 37, 41, 37, 41},  // no render interface: 100 x 100 both
        {true, 0, 0, 0, 0, true, 37, 41, 37, 41},   // no renderer yet: unscaled, no division by 0
        {true, 800, 0, 1600, 1200, true, 37, 41, 37, 41},
        {true, 1, 1, 4000000000u, 4000000000u, true, 5, -5, 2147483647, -2147483647 - 1},
    };
    for (const ScalingCase& c : cases) {
        ScopedAnsweringInterface render(ZAT_MAIN_INTERFACE_RENDER, [&c](InterfaceMessage* message) {
            if (!c.answer) return false;
            if (message->m_id == RenderRequest10041::kId) {
                static_cast<RenderRequest10041&>(*message).m_width = c.windowWidth;
                static_cast<RenderRequest10041&>(*message).m_height = c.windowHeight;
            } else if (message->m_id == RenderMessage10039::kId) {
                static_cast<RenderMessage10039&>(*message).m_width = c.renderWidth;
                static_cast<RenderMessage10039&>(*message).m_height = c.renderHeight;
            }
            return true;
        });
        InputMessage6011 request;
        request.m_scaled = c.scaled;
        request.m_cursorX = c.x;
        request.m_cursorY = c.y;
        ScaleCursorToRender(request);
        EXPECT_EQ(request.m_cursorX, c.wantX) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(request.m_cursorY, c.wantY) << c.windowWidth << "x" << c.windowHeight;
    }
}

}  // namespace
