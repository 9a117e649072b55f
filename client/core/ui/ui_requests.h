#pragma once
// The requests through which every interface calls into the UI movies, and
// the movie look-ups they use.
#include <cstdint>
#include <string>

#include "client/core/interface/interface_message.h"
#include "client/core/ui/ui_value.h"

// The movie of that name (object id 0), or null when the UI has none. The
// answer is not referenced for the caller.
ui::Movie* GetUIMovie(const std::string& name);
ui::Movie* GetUIMovieForObject(std::uint64_t objectId, const std::string& name);

// Calls the named function of a movie with m_argument (request 14122).
class UISendMessageRequest : public InterfaceMessage {
public:
    static constexpr std::uint32_t kId = 14122;

    // On the movie "HUD".
    UISendMessageRequest();
    explicit UISendMessageRequest(const std::string& function);
    UISendMessageRequest(const std::string& function, ui::Movie* movie);
    UISendMessageRequest(const std::string& function, std::uint64_t objectId);
    UISendMessageRequest(const std::string& function, const std::string& movieName);
    ~UISendMessageRequest() override;
    UISendMessageRequest(const UISendMessageRequest&) = delete;
    UISendMessageRequest& operator=(const UISendMessageRequest&) = delete;

    std::string m_function;
    ui::Movie* m_movie = nullptr;  // referenced while the request lives
    UIValue m_argument;            // empty, bound to m_movie
    std::uint32_t m_reserved0 = 0;
    std::uint32_t m_reserved1 = 0;
};

// Calls a service function of the "HUD" movie with m_argument and answers
// m_result (request 14123).
class UICallServiceRequest : public InterfaceMessage {
public:
    static constexpr std::uint32_t kId = 14123;

    explicit UICallServiceRequest(const std::string& service);
    ~UICallServiceRequest() override;
    UICallServiceRequest(const UICallServiceRequest&) = delete;
    UICallServiceRequest& operator=(const UICallServiceRequest&) = delete;

    std::string m_service;
    ui::Movie* m_movie = nullptr;
    UIValue m_argument;
    UIValue m_result;
    std::uint32_t m_reserved0 = 0;
    std::uint32_t m_reserved1 = 0;
};
