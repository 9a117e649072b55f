// The configuration interface's start-up step that loads the player's locale.
#include <string>

#include "client/core/config/zat_cfg_interface.h"
#include "client/core/locale/localizer.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_4000.h"
#include "platform/win/shell_folders.h"

void ZatCFGInterface::LoadLocale() {
    CFGGetValueRequest request;
    request.m_values.SetWString(u"LOCALE", u"en_US");
    request.m_values.SetBool(u"LOCALIZE_DB_STRINGS", true);
    HandleMessage(&request);
    const std::u16string locale = request.m_values.GetWStringValue(u"LOCALE");

    char16_t folder[260] = {};
    win::GetCurrentDirectoryW(260, folder);
    const std::u16string path = std::u16string(folder) + u"\\locale\\locale.xml";
    Localizer* localizer = Localizer::Get();
    if (!localizer->LoadLocaleFile(path.c_str(), locale.c_str())) {
        Logger::Get()->Log(3, u"Could not find locale data for '%s', defaulting to 'en_US'", locale.c_str());
        localizer->LoadLocaleFile(path.c_str(), u"en_US");
    }
    localizer->SetLocalizeDBStrings(request.m_values.GetBoolValue(u"LOCALIZE_DB_STRINGS"));
}
