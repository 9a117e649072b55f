#include "resources/front/timed_task.h"

#include "client/core/interface/interface_manager.h"
#include "client/core/locale/localizer.h"
#include "client/core/ui/ui_requests.h"

namespace timed_task_detail {

constexpr char16_t kOutOfDiskSpaceKey[] = u"UI_OUT_OF_DISK_SPACE";

void SetWideMember(UISendMessageRequest& request, const char* name, const char16_t* text) {
    UIValue value(request.m_movie);
    value.SetWString(text);
    request.m_argument.SetMember(name, value);
}

}  // namespace timed_task_detail

std::uint32_t OutOfDiskSpaceTask::Run() {
    using namespace timed_task_detail;
    UISendMessageRequest request("ToggleMessageBox");
    const std::u16string text = Localizer::Get()->GetText(kOutOfDiskSpaceKey, nullptr, nullptr);
    SetWideMember(request, "text", text.c_str());
    SetWideMember(request, "strIdentifier", kOutOfDiskSpaceKey);
    UIValue visible(request.m_movie);
    visible.SetBool(true);
    request.m_argument.SetMember("visible", visible);
    UIValue callback(request.m_movie);
    callback.SetString("OutOfDiskSpace");
    request.m_argument.SetMember("callbackMessage", callback);
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_UI, &request);
    return 1;
}
