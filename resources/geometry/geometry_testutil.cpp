#include "resources/geometry/geometry_testutil.h"

#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_9000.h"

PostedRequests::PostedRequests(std::uint32_t index)
    : m_interface(index, [this](InterfaceMessage* message) {
          sent.push_back(message->m_id);
          if (message->m_id == RenderMessage10039::kId) {
              auto* size = static_cast<RenderMessage10039*>(message);
              size->m_width = answerWidth;
              size->m_height = answerHeight;
          }
          return true;
      }) {}

std::vector<std::unique_ptr<InterfaceMessage>> PostedRequests::Take() {
    std::vector<std::unique_ptr<InterfaceMessage>> taken;
    while (InterfaceMessage* message = m_interface.PopMessage()) taken.emplace_back(message);
    return taken;
}

std::vector<std::uint32_t> PostedRequests::TakeIds() {
    std::vector<std::uint32_t> ids;
    for (const auto& message : Take()) ids.push_back(message->m_id);
    return ids;
}

PhysicsWorldAnswer::PhysicsWorldAnswer()
    : m_interface(5, [this](InterfaceMessage* message) {
          if (message->m_id != PhysicsMessage9000::kId) return false;
          static_cast<PhysicsMessage9000*>(message)->m_world = &world;
          return true;
      }) {}
