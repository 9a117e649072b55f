// One question to another interface wrapped as a plain function: a request is
// built, dispatched synchronously and its answer turned into the result. An
// unanswered request gives the result its description states.
#pragma once

#include <cstdint>

#include "engine/main/ni_point3.h"
#include "engine/main/ni_quaternion.h"

// The object id of the local character (GetLocalCharacterIDRequest 5004 to
// the game-object interface); 0 when nobody answers.
std::uint64_t LocalCharacterId();

// A closest-hit ray cast from `from` along direction x distance with the
// collision filter (PhysicsMessage9015). True on a hit, with the hit point,
// normal and object id written to the outputs that are not null; false (and
// nothing written) otherwise.
bool PhysicsRaycast(const NiPoint3& from, const NiPoint3& direction, NiPoint3* hitPoint, NiPoint3* hitNormal,
                    std::uint64_t* objectId, std::uint32_t filter, float distance);

// The same for the ray under the mouse cursor: the scaled cursor position
// (InputMessage6011) through the active camera (CameraMessage3098). False
// when either is not answered.
bool RaycastFromCursor(NiPoint3* hitPoint, NiPoint3* hitNormal, std::uint64_t* objectId, std::uint32_t filter,
                       float distance);

// The rotation between a and b at t, as the physics interface interpolates it
// (PhysicsRequest9024); unanswered, the engine's own spherical interpolation.
NiQuaternion InterpolateRotation(const NiQuaternion& a, const NiQuaternion& b, float t);

// The performance index 1, 2 or 3 of a cost for this machine: 1 + how many of
// the two thresholds of the machine's spec level (CFGGetSpecLevelRequest) are
// not above the cost. Level 1: 116, 151; level 2: 551, 926; level 3: 926, 1326.
std::int32_t CFGRequest4014(const float* value);

// The postage of a mail: the "WorldConfig" columns "mail_base_fee" (default
// 0) + attachmentValue x "mail_percent_attachment_fee" (default 0.0), in
// double precision, cut toward zero.
std::int32_t MailPostage(std::int32_t attachmentValue);
