#pragma once
// One mail, auction or bid of the mail service, as the client keeps it. The
// four texts are fixed arrays with their terminator inside; they are written
// only through the setters, which cut a longer text to the array less one.
#include <array>
#include <cstdint>
#include <string>

namespace zatnet {

enum MailType : std::uint8_t {
    kMailOrdinary = 0,
    kMailOutbid = 1,
    kMailSold = 2,
    kMailWon = 3,
    kMailExpired = 4,
    kMailCancelled = 5,
    kMailLostInMail = 6,
    kMailBidReturned = 7,
};

inline constexpr std::uint64_t kNoMailId = ~std::uint64_t{0};

struct MailRecord {
    static constexpr std::size_t kSubjectUnits = 50;
    static constexpr std::size_t kBodyUnits = 400;
    static constexpr std::size_t kNameUnits = 32;

    std::array<char16_t, kSubjectUnits> subject{};
    std::array<char16_t, kBodyUnits> body{};
    std::array<char16_t, kNameUnits> senderName{};
    std::array<char16_t, kNameUnits> recipientName{};
    std::int64_t currency = 0;
    std::uint64_t attachmentId = kNoMailId;
    std::int32_t attachmentKot = 0;
    std::uint64_t attachmentSubkey = 0;
    std::int16_t attachmentCount = 0;
    std::uint64_t id = kNoMailId;
    std::uint64_t senderId = kNoMailId;
    std::uint64_t ownerId = kNoMailId;
    std::int64_t dateSent = 0;
    std::int64_t expiry = 0;
    std::uint8_t type = kMailOrdinary;
    std::uint8_t read = 0;
    std::uint8_t localized = 0;
    std::uint16_t extra16 = 0;
    std::int64_t refundAmount = 0;
    std::int64_t secondAmount = 0;
    std::int64_t buyoutPrice = 0;
    std::uint64_t linkedId = kNoMailId;
    std::uint8_t changed = 0;

    // Each clears the field, then copies at most the array less one units of
    // the zero-terminated source; null leaves the field empty.
    void SetSubject(const char16_t* text);
    void SetBody(const char16_t* text);
    void SetSenderName(const char16_t* text);
    void SetRecipientName(const char16_t* text);

    std::u16string Subject() const;
    std::u16string Body() const;
    std::u16string SenderName() const;
    std::u16string RecipientName() const;

    bool HasItem() const { return attachmentId != kNoMailId; }
};

}  // namespace zatnet
