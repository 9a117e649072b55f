// The generated request classes: ids, defaults, constructors and the
// allocation functions of posted requests.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_13000.h"
#include "client/core/requests/requests_14000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/requests/requests_6000.h"
#include "client/core/requests/requests_7000.h"
#include "client/core/requests/requests_8000.h"
#include "client/core/ui/ui_value.h"

namespace {

struct RequestIdCase {
    std::unique_ptr<InterfaceMessage> request;
    std::uint32_t id;
};

TEST(GeneratedRequests, EachClassCarriesItsId) {
    std::vector<RequestIdCase> cases;
    cases.push_back({std::make_unique<GameObjRequest5000>(), 5000});
    cases.push_back({std::make_unique<GetLocalCharacterIDRequest>(), 5004});
    cases.push_back({std::make_unique<InputPollRequest>(), 6000});
    cases.push_back({std::make_unique<InputFocusRequest>(), 6001});
    cases.push_back({std::make_unique<InputEventRequest>(), 6002});
    cases.push_back({std::make_unique<InputMouseInsideRequest>(), 6004});
    cases.push_back({std::make_unique<InputMouseButtonRequest>(), 6006});
    cases.push_back({std::make_unique<InputActiveRequest>(), 6018});
    cases.push_back({std::make_unique<InputRequest6022>(), 6022});
    cases.push_back({std::make_unique<InputRequest6023>(), 6023});
    cases.push_back({std::make_unique<LevelRequest7039>(true), 7039});
    cases.push_back({std::make_unique<NetworkRequest8006>(), 8006});
    cases.push_back({std::make_unique<NetworkShutdownRequest>(), 8027});
    cases.push_back({std::make_unique<NetworkRequest8058>(), 8058});
    cases.push_back({std::make_unique<RenderRequest10016>(), 10016});
    cases.push_back({std::make_unique<RenderWindowSizeRequest>(), 10033});
    cases.push_back({std::make_unique<RenderRequest10040>(), 10040});
    cases.push_back({std::make_unique<RenderDisplayModeRequest>(), 10043});
    cases.push_back({std::make_unique<DownloadProgressRequest>(), 11031});
    cases.push_back({std::make_unique<SoundCategoryRequest>(0u, "master"), 13034});
    cases.push_back({std::make_unique<UILoadingScreenRequest>(), 14079});
    cases.push_back({std::make_unique<UIRequest14081>(), 14081});
    cases.push_back({std::make_unique<UIMouseInsideRequest>(), 14087});
    cases.push_back({std::make_unique<UIRequest14106>(), 14106});
    cases.push_back({std::make_unique<UIPasteRequest>(), 14110});
    cases.push_back({std::make_unique<UIRequest14126>(14126), 14126});
    cases.push_back({std::make_unique<UIRequest14126>(14127), 14127});
    for (const RequestIdCase& c : cases) EXPECT_EQ(c.request->m_id, c.id);

    static_assert(GetLocalCharacterIDRequest::kId == 5004);
    static_assert(UIPasteRequest::kId == 14110);
}

TEST(GeneratedRequests, DefaultsAreTheCatalogueDefaults) {
    EXPECT_EQ(GetLocalCharacterIDRequest().m_objectId, 0u);
    EXPECT_FALSE(LevelRequest7039().m_flag);
    NetworkRequest8006 network;
    EXPECT_TRUE(network.m_flag);
    EXPECT_TRUE(network.m_text.empty());
    EXPECT_EQ(DownloadProgressRequest().m_progress, 0.0f);
    SoundCategoryRequest sound;
    EXPECT_EQ(sound.m_value, 0u);
    EXPECT_TRUE(sound.m_category.empty());
    EXPECT_EQ(UIPasteRequest().m_text, nullptr);

    EXPECT_TRUE(InputFocusRequest().m_focus);
    EXPECT_TRUE(InputActiveRequest().m_active);
    InputEventRequest event;
    EXPECT_EQ(event.m_eventType, 14u);
    EXPECT_EQ(event.m_scanCode, 0);
    EXPECT_EQ(event.m_extraByte, 0);
    EXPECT_EQ(event.m_systemKey, 0);
    EXPECT_EQ(event.m_extraWord, 0u);
    EXPECT_EQ(event.m_lParam, 0u);
    EXPECT_EQ(event.m_wParam, 0u);
    EXPECT_EQ(event.m_last, 0);
    InputMouseInsideRequest inside;
    EXPECT_EQ(inside.m_value, -1);
    EXPECT_FALSE(inside.m_flag);
    InputMouseButtonRequest button;
    EXPECT_EQ(button.m_button, 0u);
    EXPECT_EQ(button.m_action, 0u);
    NetworkRequest8058 packet;
    EXPECT_EQ(packet.m_data, nullptr);
    EXPECT_EQ(packet.m_size, 0u);
    EXPECT_EQ(packet.m_value1, -1);
    EXPECT_EQ(packet.m_value2, -1);
    RenderWindowSizeRequest size;
    EXPECT_EQ(size.m_width, 100);
    EXPECT_EQ(size.m_height, 100);
    EXPECT_EQ(RenderRequest10040().m_value, 0u);
    RenderDisplayModeRequest mode;
    EXPECT_EQ(mode.m_index, 0u);
    EXPECT_EQ(mode.m_width, 0u);
    EXPECT_EQ(mode.m_height, 0u);
    EXPECT_EQ(UILoadingScreenRequest().m_screen, 0u);
    EXPECT_FALSE(UIMouseInsideRequest().m_inside);
    UIRequest14126 callback(14126);
    EXPECT_TRUE(callback.m_name.empty());
    EXPECT_EQ(callback.m_callback.m_object, nullptr);
    EXPECT_EQ(callback.m_callback.m_function, nullptr);
    EXPECT_FALSE(callback.m_answer);
}

TEST(GeneratedRequests, UICallbacksCompareByObjectAndFunction) {
    struct Counter {
        int calls = 0;
        static void Call(void* object, const UIValue&, UIValue& result) {
            ++static_cast<Counter*>(object)->calls;
            result.SetBool(true);
        }
    };
    Counter counter, other;
    const UICallback callback{&counter, &Counter::Call};
    UIRequest14126 registration(14126, "GetGameState", callback);
    EXPECT_EQ(registration.m_name, "GetGameState");
    EXPECT_TRUE(registration.m_callback == callback);
    EXPECT_FALSE(registration.m_callback == (UICallback{&other, &Counter::Call}));

    UIValue argument(nullptr), result(nullptr);
    registration.m_callback(argument, result);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_TRUE(result.GetBool());
    UICallback{}(argument, result);  // no function: nothing happens
}

TEST(GeneratedRequests, ConstructorsTakeTheSenderSetFields) {
    EXPECT_TRUE(LevelRequest7039(true).m_flag);

    NetworkRequest8006 idle(true, u"away");
    EXPECT_TRUE(idle.m_flag);
    EXPECT_EQ(idle.m_text, u"away");

    SoundCategoryRequest sound(0, "master");
    EXPECT_EQ(sound.m_category, "master");

    const char16_t text[] = u"pasted";
    UIPasteRequest paste(text);
    EXPECT_EQ(paste.m_text, text);
}

TEST(GeneratedRequests, PostedRequestsHaveAllocationFunctions) {
    std::unique_ptr<InterfaceMessage> plain(NewNetworkRequest8006());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->m_id, 8006u);
    EXPECT_TRUE(static_cast<NetworkRequest8006&>(*plain).m_flag);

    std::unique_ptr<NetworkRequest8006> filled(NewNetworkRequest8006(false, u"disk full"));
    ASSERT_NE(filled, nullptr);
    EXPECT_FALSE(filled->m_flag);
    EXPECT_EQ(filled->m_text, u"disk full");
}

}  // namespace
