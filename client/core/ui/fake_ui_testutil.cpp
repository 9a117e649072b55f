#include "client/core/ui/fake_ui_testutil.h"

#include <algorithm>

#include "client/core/requests/requests_14000.h"
#include "client/core/ui/ui_requests.h"

namespace {

// Objects and arrays are shared between copies of a value: a call is
// recorded with a copy of its own, as the argument looked at that moment.
ui::KitValue DeepCopyOfKitValue(const ui::KitValue& value, int depth = 0) {
    const ui::KitObjectData* payload = value.Payload();
    if (payload == nullptr || depth > 32) return value;
    ui::KitValue copy =
        value.GetType() == ui::ValueType::Array ? ui::KitValue::MakeArray() : ui::KitValue::MakeObject();
    for (const auto& [name, member] : payload->members)
        copy.SetMember(name, DeepCopyOfKitValue(member, depth + 1));
    for (const auto& element : payload->elements) copy.PushBack(DeepCopyOfKitValue(element, depth + 1));
    return copy;
}

}  // namespace

FakeUIInterface::FakeUIInterface() : hud(new ui::Movie("HUD")) {}

FakeUIInterface::~FakeUIInterface() { hud->Release(); }

bool FakeUIInterface::CallMethod(const std::string& name, const UIValue& args, UIValue& result) {
    auto it = methods.find(name);
    if (it == methods.end()) return false;
    it->second(args, result);
    return true;
}

bool FakeUIInterface::HandleMessage(InterfaceMessage* message) {
    requests.push_back(message->m_id);
    switch (message->m_id) {
        case 14079:
            static_cast<UILoadingScreenRequest*>(message)->m_screen = loadingScreen;
            return true;
        case 14081:
            return answer14081;
        case 14087:
            mouseInside.push_back(static_cast<UIMouseInsideRequest*>(message)->m_inside);
            return true;
        case 14106:
            return true;
        case 14110: {
            auto* paste = static_cast<UIPasteRequest*>(message);
            pastes.emplace_back(paste->m_text != nullptr ? paste->m_text : u"");
            return true;
        }
        case 14122: {
            auto* send = static_cast<UISendMessageRequest*>(message);
            calls.push_back({send->m_function, send->m_movie != nullptr ? send->m_movie->Name() : "",
                             DeepCopyOfKitValue(send->m_argument.Kit())});
            return true;
        }
        case 14124: {
            auto* listen = static_cast<RegisterUIListenerMessage*>(message);
            const std::pair<std::string, MemberCallback> entry{listen->m_listenerName, listen->m_callback};
            listen->m_result = std::find(listeners.begin(), listeners.end(), entry) == listeners.end();
            if (listen->m_result) listeners.push_back(entry);
            return true;
        }
        case 14125: {
            auto* listen = static_cast<UnregisterUIListenerMessage*>(message);
            const std::pair<std::string, MemberCallback> entry{listen->m_listenerName, listen->m_callback};
            const auto kept = std::remove(listeners.begin(), listeners.end(), entry);
            listen->m_result = kept != listeners.end();
            listeners.erase(kept, listeners.end());
            return true;
        }
        case 14126: {
            auto* reg = static_cast<UIRequest14126*>(message);
            reg->m_answer = methods.emplace(reg->m_name, reg->m_callback).second;
            return true;
        }
        case 14127: {
            auto* reg = static_cast<UIRequest14126*>(message);
            auto it = methods.find(reg->m_name);
            reg->m_answer = it != methods.end() && it->second == reg->m_callback;
            if (reg->m_answer) methods.erase(it);
            return true;
        }
        case 14129: {
            auto* lookup = static_cast<UIRequest14129*>(message);
            if (lookup->m_objectId == 0 && (lookup->m_name == "HUD" || lookup->m_name.empty())) {
                lookup->m_movie = hud;
            }
            return true;
        }
        default:
            return false;
    }
}
