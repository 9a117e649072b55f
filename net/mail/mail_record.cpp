#include "net/mail/mail_record.h"

#include <algorithm>

namespace zatnet {
namespace {

template <std::size_t N>
void CopyMailText(std::array<char16_t, N>& field, const char16_t* text) {
    field.fill(u'\0');
    if (text == nullptr) return;
    for (std::size_t i = 0; i + 1 < N && text[i] != u'\0'; ++i) field[i] = text[i];
}

template <std::size_t N>
std::u16string MailText(const std::array<char16_t, N>& field) {
    const auto end = std::find(field.begin(), field.end(), u'\0');
    return std::u16string(field.begin(), end);
}

}  // namespace

void MailRecord::SetSubject(const char16_t* text) { CopyMailText(subject, text); }
void MailRecord::SetBody(const char16_t* text) { CopyMailText(body, text); }
void MailRecord::SetSenderName(const char16_t* text) { CopyMailText(senderName, text); }
void MailRecord::SetRecipientName(const char16_t* text) { CopyMailText(recipientName, text); }

std::u16string MailRecord::Subject() const { return MailText(subject); }
std::u16string MailRecord::Body() const { return MailText(body); }
std::u16string MailRecord::SenderName() const { return MailText(senderName); }
std::u16string MailRecord::RecipientName() const { return MailText(recipientName); }

}  // namespace zatnet
