#include "resources/front/object_build.h"

#include "client/core/requests/requests_11000.h"
#include "client/core/util/high_res_timer.h"

bool FinishObjectSlice(ObjectBuildState& build, const ResMgrRequest11005& request, float& budgetSeconds) {
    const bool timed = budgetSeconds > 0.0f;
    HighResTimer timer;
    if (timed) timer.Start();
    if (build.toAttach.empty() && !build.pending.empty() && build.object != nullptr)
        build.object->ApplyConfigData();
    for (;;) {
        if (build.pending.empty()) {
            if (build.toAttach.empty()) {
                build.state = ObjectBuildState::kDone;
                break;
            }
            BuildableComponent* component = build.toAttach.front();
            build.toAttach.pop_front();
            if (build.object != nullptr) {
                build.object->AttachComponent(component);
            } else {
                delete component;
            }
        } else {
            BuildableComponent* component = build.pending.front();
            build.pending.pop_front();
            component->LoadFromConfig(request.m_config);
            if (build.xmlConfig != nullptr) component->LoadFromXML(build.xmlConfig);
            build.toAttach.push_back(component);
        }
        if (timed) {
            const float elapsed = static_cast<float>(timer.ElapsedSeconds());
            if (elapsed >= budgetSeconds) {
                budgetSeconds = 0.0f;
                break;
            }
            budgetSeconds -= elapsed;
        }
    }
    return build.state != ObjectBuildState::kWaiting;
}

void ResetObjectBuildState(ObjectBuildState& build) {
    build.request = nullptr;
    build.state = 0;
    build.object = nullptr;
    build.further.clear();
    for (BuildableComponent* component : build.pending) delete component;
    for (BuildableComponent* component : build.toAttach) delete component;
    build.pending.clear();
    build.toAttach.clear();
    build.xmlConfig = nullptr;
}
