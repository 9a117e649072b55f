#pragma once
// What the resource manager does when a download finds too little free disk
// space: it queues, for the main thread and in this order, two
// RenderMessage10074 (flag 1) for the render interface, CameraMessage 3000 and
// 3083 with the value 8 for the camera, a NetworkRequest8006 (flag 1, empty
// text) for the network, and a ScheduleTimedTaskRequest that runs a new
// OutOfDiskSpaceTask 1.5 seconds later for the game-object interface.
#include <cstdint>
#include <functional>

class InterfaceMessage;

// The resource manager's main-thread queue: takes the record for the
// interface of the index (a null record is never handed over).
using MainThreadQueueFunction = std::function<void(std::uint32_t interfaceIndex, InterfaceMessage* record)>;

inline constexpr float kOutOfDiskSpaceNoticeDelay = 1.5f;

// Queues the records above; a record that cannot be allocated is left out.
void QueueOutOfDiskSpaceRecords(const MainThreadQueueFunction& queue);
