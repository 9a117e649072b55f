#pragma once
// The client's mail object: the mail operations the mailbox movies call by
// name, the UI messages that answer them, the new-mail count that waits for
// its widget, and the auction results shown as chat lines. The network
// connection owns one for its whole life and hands it every mail body.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/mail/zat_mail_system.h"

class UIValue;

namespace zatnet {

class ZatMailClient : public ZatMailSystem {
public:
    // At most this many mails reach the mailbox movie.
    static constexpr int kMailListLimit = 20;

    ZatMailClient() = default;
    // Unregisters the six UI callbacks, registered or not.
    ~ZatMailClient() override;

    // Registers the six UI callbacks once.
    void RegisterUICallbacks();
    bool UICallbacksRegistered() const { return uiCallbacksRegistered_; }
    bool NotificationWidgetLoaded() const { return notificationWidgetLoaded_; }
    void SetNotificationWidgetLoaded(bool loaded) { notificationWidgetLoaded_ = loaded; }
    std::uint32_t PendingNewMail() const { return pendingNewMail_; }

    // Mail requests to the world server; each needs a local character.
    void RequestMailList();
    void RequestMailDelete(std::uint64_t mailId);
    void RequestMailContentCollect(std::uint64_t mailId);
    // False when the recipient does not fit the name field (nothing is sent).
    bool RequestMailSend(const std::u16string& recipient, const std::u16string& subject,
                         const std::u16string& body, std::int64_t currency, std::uint64_t attachmentId,
                         std::uint16_t attachmentCount, std::uint16_t language);
    // Sends one mail body as WORLD 23 through the network interface.
    void SendMailPacket(const std::uint8_t* body, std::size_t length);

    // The UI callbacks.
    void OnGetMailList(const UIValue& args);
    void OnDeleteMail(const UIValue& args);
    void OnSendMail(const UIValue& args);
    void OnUpdateMailEntry(const UIValue& args);
    void OnGetMailCost(const UIValue& args);
    void OnWidgetLoaded(const UIValue& args);

    std::u16string Localize(const char16_t* key) override;

    void HandleSendResponse(const std::uint8_t* body, std::size_t length) override;
    void HandleListResponse(const std::uint8_t* body, std::size_t length) override;
    void HandleCollectResponse(const std::uint8_t* body, std::size_t length) override;
    void HandleDeleteResponse(const std::uint8_t* body, std::size_t length) override;
    void HandleReadResponse(const std::uint8_t* body, std::size_t length) override;
    void HandleNotification(const std::uint8_t* body, std::size_t length) override;
    void HandleAuctionCreateResponse(const std::uint8_t* body, std::size_t length) override;
    void HandleAuctionCancelResponse(const std::uint8_t* body, std::size_t length) override;
    void HandleAuctionBidResponse(const std::uint8_t* body, std::size_t length) override;

private:
    bool uiCallbacksRegistered_ = false;
    bool notificationWidgetLoaded_ = false;
    std::uint32_t pendingNewMail_ = 0;

    // "MailResponse" of the type; errorText only when given.
    void SendMailResponse(const char* type, bool success, const std::u16string* errorText,
                          bool deletePending = false);
    void SendNewMailCount(std::uint32_t count);
    // The localised text of an auction result (or nothing) as a chat line.
    void ShowAuctionResult(const char16_t* key);
    // The description of a mail from the game: a phrase key, or values and
    // a phrase key apart by U+001F.
    std::u16string LocalizedBody(const std::u16string& body);
};

}  // namespace zatnet
