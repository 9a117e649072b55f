// The timed-task requests of the game-object interface.
#include "client/core/requests/requests_5000.h"
#include "objects/zat_gameobj_interface.h"

bool ZatGameObjInterface::HandleTimerRequest(InterfaceMessage* message) {
    switch (message->m_id) {
        case ScheduleTimedTaskRequest::kId: {
            auto* request = static_cast<ScheduleTimedTaskRequest*>(message);
            // The queue owns the task from here on (a null one is logged).
            m_timedTasks.AddTask(request->m_delay, request->m_task);
            return true;
        }
        case GameObjMessage5023::kId: {
            const auto* request = static_cast<GameObjMessage5023*>(message);
            m_timedTasks.CancelTasks(request->m_ownerId, request->m_name, request->m_groupMask);
            return true;
        }
        default:
            return false;
    }
}
