#include "resources/front/out_of_disk_space.h"

#include <new>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_3000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/requests/requests_8000.h"
#include "resources/front/timed_task.h"

namespace out_of_disk_space_detail {

constexpr std::int32_t kCameraValue = 8;

void QueueIfMade(const MainThreadQueueFunction& queue, std::uint32_t index, InterfaceMessage* record) {
    if (record != nullptr) queue(index, record);
}

}  // namespace out_of_disk_space_detail

void QueueOutOfDiskSpaceRecords(const MainThreadQueueFunction& queue) {
    using namespace out_of_disk_space_detail;
    for (int i = 0; i < 2; ++i) QueueIfMade(queue, ZAT_MAIN_INTERFACE_RENDER, NewRenderMessage10074());
    for (std::uint32_t id : {3000u, 3083u}) {
        QueueIfMade(queue, ZAT_MAIN_INTERFACE_CAMERA, NewCameraMessage(id, kCameraValue));
    }
    QueueIfMade(queue, ZAT_MAIN_INTERFACE_NETWORK, NewNetworkRequest8006(true, std::u16string()));

    ScheduleTimedTaskRequest* schedule = NewScheduleTimedTaskRequest();
    if (schedule == nullptr) return;
    schedule->m_task = new (std::nothrow) OutOfDiskSpaceTask();
    if (schedule->m_task == nullptr) {
        delete schedule;
        return;
    }
    schedule->m_delay = kOutOfDiskSpaceNoticeDelay;
    queue(ZAT_MAIN_INTERFACE_GAMEOBJ, schedule);
}
