#include "resources/geometry/geometry_testutil.h"

#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_11000.h"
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

FakeTextureLoads::FakeTextureLoads()
    : m_interface(1, [this](InterfaceMessage* message) {
          if (message->m_id == ResMgrMessage11000::kId) {
              auto* load = static_cast<ResMgrMessage11000*>(message);
              load->m_requestId = m_nextId++;
              loads.push_back(Load{load->m_requestId, load->m_path, load->m_callback, load->m_context});
              return true;
          }
          if (message->m_id == ResMgrMessage11001::kId) {
              cancelled.push_back(static_cast<ResMgrMessage11001*>(message)->m_requestId);
              return true;
          }
          return false;
      }) {}

void FakeTextureLoads::Complete(const Load& load, NiObject* loaded) {
    ResMgrMessage11000 done;
    done.m_requestId = load.id;
    done.m_path = load.path;
    done.m_callback = load.callback;
    done.m_context = load.context;
    done.m_results[0] = loaded;
    if (done.m_callback) done.m_callback(&done);
}
