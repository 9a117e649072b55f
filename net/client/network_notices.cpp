#include "net/client/network_notices.h"

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/interface/interface_message.h"
#include "client/core/locale/localizer.h"
#include "client/core/requests/requests_14000.h"

namespace zatnet {

bool DispatchTo(std::uint32_t slot, InterfaceMessage& message) {
    return ZatInterfaceManager::Get()->Dispatch(slot, &message);
}

std::uint64_t LocalCharacterObjectId() {
    GetLocalCharacterIDRequest request;
    DispatchTo(ZAT_MAIN_INTERFACE_GAMEOBJ, request);
    return request.m_objectId;
}

void PostTo(std::uint32_t slot, float priority, InterfaceMessage* message) {
    if (message != nullptr) ZatInterfaceManager::Get()->PostMessage(slot, priority, message);
}

void PostUINetworkState(int state, const std::u16string& text) {
    PostTo(ZAT_MAIN_INTERFACE_UI, 1.0f, NewUINetworkStateRequest(state, text));
}

void PostUINetworkResult(int result) {
    PostTo(ZAT_MAIN_INTERFACE_UI, 1.0f, NewUINetworkResultRequest(result));
}

void PostUIPopup(const std::u16string& text) {
    auto* popup = new (std::nothrow) UIMessage14083();
    if (popup == nullptr) return;
    popup->m_text = text;
    popup->m_buttonLabel = u"Ok";
    PostTo(ZAT_MAIN_INTERFACE_UI, 1.0f, popup);
}

void PostUIOpenScene(const char* scene, float priority) {
    PostTo(ZAT_MAIN_INTERFACE_UI, priority, NewUIOpenSceneRequest(scene));
}

void PostUICloseScene(const char* scene, float priority) {
    UIMessage14003* close = NewUIMessage14003();
    if (close == nullptr) return;
    close->m_scene = scene;
    PostTo(ZAT_MAIN_INTERFACE_UI, priority, close);
}

std::u16string LocalizedText(const char16_t* key) {
    const char16_t* text = Localizer::Get()->GetText(key, nullptr, nullptr);
    return text != nullptr ? std::u16string(text) : std::u16string(key);
}

namespace {
bool IsConversionLetter(char16_t c) {
    switch (c) {
        case u'd':
        case u'i':
        case u'u':
        case u'x':
        case u'X':
        case u'o':
        case u'c':
        case u'C':
        case u's':
        case u'S':
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G':
        case u'p':
            return true;
        default:
            return false;
    }
}
}  // namespace

std::u16string FillPhrase(const std::u16string& phrase, std::initializer_list<std::u16string> values,
                          std::size_t maxChars) {
    std::u16string out;
    auto next = values.begin();
    for (std::size_t i = 0; i < phrase.size(); ++i) {
        if (phrase[i] != u'%') {
            out.push_back(phrase[i]);
            continue;
        }
        if (i + 1 < phrase.size() && phrase[i + 1] == u'%') {
            out.push_back(u'%');
            ++i;
            continue;
        }
        // Flags, width, precision and length letters up to the conversion.
        std::size_t end = i + 1;
        while (end < phrase.size() && !IsConversionLetter(phrase[end]) && end - i < 16) ++end;
        if (end >= phrase.size() || !IsConversionLetter(phrase[end])) {
            out.append(phrase, i, std::u16string::npos);
            break;
        }
        if (next != values.end()) out += *next++;
        i = end;
    }
    if (out.size() > maxChars) out.resize(maxChars);
    return out;
}

}  // namespace zatnet
