#include "client/core/util/small_requests.h"

#include <cmath>
#include <limits>

#include "client/core/db/world_config.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_3000.h"
#include "client/core/requests/requests_4000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/requests/requests_6000.h"
#include "client/core/requests/requests_9000.h"

bool PhysicsRaycast(const NiPoint3& from, const NiPoint3& direction, NiPoint3* hitPoint, NiPoint3* hitNormal,
                    std::uint64_t* objectId, std::uint32_t filter, float distance) {
    PhysicsMessage9015 request;
    request.m_rayStart = from;
    request.m_rayEnd = NiPoint3(from.x + direction.x * distance, from.y + direction.y * distance,
                                from.z + direction.z * distance);
    request.m_collisionFilter = filter;
    if (!ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_PHYSICS, &request)) return false;
    if (hitPoint != nullptr) *hitPoint = request.m_hitPoint;
    if (hitNormal != nullptr) *hitNormal = request.m_hitNormal;
    if (objectId != nullptr) *objectId = request.m_hitObjectId;
    return true;
}

bool RaycastFromCursor(NiPoint3* hitPoint, NiPoint3* hitNormal, std::uint64_t* objectId, std::uint32_t filter,
                       float distance) {
    InputMessage6011 cursor;
    cursor.m_scaled = true;
    if (!ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_INPUT, &cursor)) return false;
    CameraMessage3098 ray;
    ray.m_cameraSlot = -1;
    ray.m_screenX = cursor.m_cursorX;
    ray.m_screenY = cursor.m_cursorY;
    if (!ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_CAMERA, &ray)) return false;
    return PhysicsRaycast(ray.m_rayOrigin, ray.m_rayDirection, hitPoint, hitNormal, objectId, filter,
                          distance);
}

NiQuaternion InterpolateRotation(const NiQuaternion& a, const NiQuaternion& b, float t) {
    PhysicsRequest9024 request;
    request.m_from = a;
    request.m_to = b;
    request.m_factor = t;
    if (ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_PHYSICS, &request)) return request.m_result;
    return NiQuaternion::Slerp(t, a, b);
}

std::int32_t CFGRequest4014(const float* value) {
    static constexpr float kThresholds[3][2] = {{116.0f, 151.0f}, {551.0f, 926.0f}, {926.0f, 1326.0f}};
    CFGGetSpecLevelRequest request;
    (void)ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_CFG, &request);
    if (value == nullptr) return 1;
    // A level outside 1 to 3 (no configuration interface answered) takes the
    // nearest row of the table.
    const std::uint32_t level =
        request.m_specLevel < 1 ? 1 : (request.m_specLevel > 3 ? 3 : request.m_specLevel);
    std::int32_t index = 1;
    for (const float threshold : kThresholds[level - 1]) {
        if (!(threshold <= *value)) break;
        ++index;
    }
    return index;
}

std::int32_t MailPostage(std::int32_t attachmentValue) {
    const std::int32_t base = ReadWorldConfigInt(u"mail_base_fee", 0);
    const float rate = ReadWorldConfigFloat(u"mail_percent_attachment_fee", 0.0f);
    const double postage =
        std::trunc(static_cast<double>(base) + static_cast<double>(attachmentValue) * rate);
    // A rate that is no number, or a postage beyond 32 bits, gives the nearest limit.
    if (std::isnan(postage)) return 0;
    if (postage >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (postage <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(postage);
}

std::uint64_t LocalCharacterId() {
    GetLocalCharacterIDRequest request;
    (void)ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request);
    return request.m_objectId;
}
