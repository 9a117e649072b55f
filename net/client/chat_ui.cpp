#include "net/client/chat_ui.h"

#include "client/core/interface/interface_manager.h"
#include "client/core/ui/ui_requests.h"
#include "client/core/util/text_convert.h"
#include "net/client/chat_object_hooks.h"

namespace zatnet {
namespace {

ChatObjectHooks g_chatObjectHooks;

UIValue ChatNumber(ui::Movie* movie, double number) {
    UIValue value(movie);
    value = number;
    return value;
}

UIValue ChatWide(ui::Movie* movie, const std::u16string& text) {
    UIValue value(movie);
    value.SetWString(text.c_str());
    return value;
}

UIValue ChatNarrow(ui::Movie* movie, const std::string& text) {
    UIValue value(movie);
    value.SetString(text.c_str());
    return value;
}

}  // namespace

void SetChatObjectHooks(const ChatObjectHooks& hooks) { g_chatObjectHooks = hooks; }
const ChatObjectHooks& GetChatObjectHooks() { return g_chatObjectHooks; }

void SendChatToUI(const ChatUILine& line) {
    UISendMessageRequest request("SendChat");
    ui::Movie* movie = request.m_movie;
    request.m_argument.SetMember("chatChannel", ChatNumber(movie, line.channel));
    if (line.sender) request.m_argument.SetMember("chatSender", ChatWide(movie, *line.sender));
    if (line.senderId)
        request.m_argument.SetMember("chatSenderID", ChatNarrow(movie, std::to_string(*line.senderId)));
    if (line.receiver) request.m_argument.SetMember("chatReceiver", ChatWide(movie, *line.receiver));
    request.m_argument.SetMember(
        "chatVal", line.narrowText ? ChatNarrow(movie, *line.narrowText) : ChatWide(movie, line.text));
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_UI, &request);
}

void SendChatSourceToUI(const char* function, std::uint16_t source) {
    UISendMessageRequest request(function);
    request.m_argument.SetMember("source", ChatNumber(request.m_movie, source));
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_UI, &request);
}

void SendChatInvalidToUI(std::uint16_t source, const std::vector<std::u16string>& words) {
    UISendMessageRequest request("ChatMessageInvalid");
    ui::Movie* movie = request.m_movie;
    request.m_argument.SetMember("source", ChatNumber(movie, source));
    ui::KitValue list = ui::KitValue::MakeArray();
    for (const std::u16string& word : words) {
        ui::KitValue element;
        element.SetString(WideToUtf8(word));
        list.PushBack(element);
    }
    UIValue array(movie);
    array.Kit() = list;
    request.m_argument.SetMember("words", array);
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_UI, &request);
}

void SendTooltipToUI(int timeMs, const std::u16string& text) {
    UISendMessageRequest request("ToggleTooltip");
    ui::Movie* movie = request.m_movie;
    UIValue show(movie);
    show.SetBool(true);
    request.m_argument.SetMember("bShow", show);
    request.m_argument.SetMember("iTime", ChatNumber(movie, timeMs));
    request.m_argument.SetMember("strDialogText", ChatWide(movie, text));
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_UI, &request);
}

}  // namespace zatnet
