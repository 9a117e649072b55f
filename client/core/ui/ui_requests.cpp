#include "client/core/ui/ui_requests.h"

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_14000.h"

namespace {

ui::Movie* Referenced(ui::Movie* movie) {
    if (movie != nullptr) movie->AddRef();
    return movie;
}

void ReleaseMovie(ui::Movie* movie) {
    if (movie != nullptr) movie->Release();
}

}  // namespace

ui::Movie* GetUIMovieForObject(std::uint64_t objectId, const std::string& name) {
    UIRequest14129 request;
    request.m_name = name;
    request.m_objectId = objectId;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_UI, &request);
    return request.m_movie;
}

ui::Movie* GetUIMovie(const std::string& name) { return GetUIMovieForObject(0, name); }

UISendMessageRequest::UISendMessageRequest() : UISendMessageRequest(std::string(), GetUIMovie("HUD")) {}

UISendMessageRequest::UISendMessageRequest(const std::string& function)
    : UISendMessageRequest(function, GetUIMovie("HUD")) {}

UISendMessageRequest::UISendMessageRequest(const std::string& function, ui::Movie* movie)
    : InterfaceMessage(kId), m_function(function), m_movie(Referenced(movie)), m_argument(m_movie) {}

UISendMessageRequest::UISendMessageRequest(const std::string& function, std::uint64_t objectId)
    : UISendMessageRequest(function, GetUIMovieForObject(objectId, std::string())) {}

UISendMessageRequest::UISendMessageRequest(const std::string& function, const std::string& movieName)
    : UISendMessageRequest(function, GetUIMovie(movieName)) {}

// The values hold references of their own and release them after this.
UISendMessageRequest::~UISendMessageRequest() { ReleaseMovie(m_movie); }

UICallServiceRequest::UICallServiceRequest(const std::string& service)
    : InterfaceMessage(kId),
      m_service(service),
      m_movie(Referenced(GetUIMovie("HUD"))),
      m_argument(m_movie),
      m_result(m_movie) {}

UICallServiceRequest::~UICallServiceRequest() { ReleaseMovie(m_movie); }
