#include <cstdarg>

#include "client/core/log/logger.h"
#include "client/core/net/mail_message.h"
#include "client/core/util/wide_format.h"

namespace {

constexpr std::int32_t kMailLevel = 6;

}  // namespace

bool Logger::LogMail(std::int32_t level, const char* mailServer, const char16_t* format, ...) {
    if (IsDisabled() || format == nullptr || format[0] == u'\0') return false;
    char16_t message[kLogMessageCapacity];
    va_list args;
    va_start(args, format);
    FormatWideNV(message, kLogMessageCapacity, format, args);
    va_end(args);
    return LogMailText(message, level, mailServer);
}

bool Logger::LogMailText(const char16_t* message, std::int32_t level, const char* mailServer) {
    if (IsDisabled()) return false;
    if (level == kMailLevel) {
        SendNotificationMail(mailServer, NotificationSenderAddress().c_str(),
                             NotificationRecipientAddress().c_str(), "Live team email", message);
    }
    return Write(message, level, 1);
}
