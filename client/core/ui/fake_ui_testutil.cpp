#include "client/core/ui/fake_ui_testutil.h"

#include "client/core/requests/requests_14000.h"
#include "client/core/ui/ui_requests.h"

FakeUIInterface::FakeUIInterface() : hud(new ui::Movie("HUD")) {}

FakeUIInterface::~FakeUIInterface() { hud->Release(); }

bool FakeUIInterface::HandleMessage(InterfaceMessage* message) {
    switch (message->m_id) {
        case 14110: {
            auto* paste = static_cast<UIPasteRequest*>(message);
            pastes.emplace_back(paste->m_text != nullptr ? paste->m_text : u"");
            return true;
        }
        case 14122: {
            auto* send = static_cast<UISendMessageRequest*>(message);
            calls.push_back({send->m_function, send->m_movie != nullptr ? send->m_movie->Name() : "",
                             send->m_argument.Kit()});
            return true;
        }
        case 14129: {
            auto* lookup = static_cast<UIRequest14129*>(message);
            if (lookup->m_objectId == 0 && (lookup->m_name == "HUD" || lookup->m_name.empty())) {
                lookup->m_movie = hud;
            }
            return true;
        }
        default: return false;
    }
}
