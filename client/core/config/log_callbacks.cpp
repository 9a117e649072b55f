#include "client/core/config/log_callbacks.h"

#include <cstdio>

#include "client/core/log/logger.h"
#include "client/core/util/text_convert.h"

void UIKitLogHandler(int type, const char* format, va_list arguments) {
    std::int32_t level = 1;
    switch (type) {
        case 1:
            level = 2;
            break;
        case 2:
            level = 3;
            break;
        case 3:
            level = 5;
            break;
        default:
            level = 1;
            break;
    }
    char text[1024] = {};
    if (format != nullptr) std::vsnprintf(text, sizeof text, format, arguments);
    Logger::Get()->Write(WidenAsciiString(text), level, kLogChannelGeneral);
}

int EngineNotificationHandler(const char* first, const char* second) {
    Logger::Get()->Log(3, u"RiruDeze notification: %S:%S", first, second);
    return 0;
}
