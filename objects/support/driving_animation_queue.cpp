#include "objects/support/driving_animation_queue.h"

namespace {

const char* const kDrivingAnimationNames[kDrivingAnimationCount] = {
    "driving-idle",   "driving-boost",   "driving-boost-l",     "driving-boost-r",
    "driving-turn-l", "driving-turn-r",  "driving-hard-turn-l", "driving-hard-turn-r",
    "driving-in-air", "driving-reverse", "driving-reverse-l",   "driving-reverse-r",
};

}  // namespace

const char* DrivingAnimationName(std::uint32_t animation) {
    return animation < kDrivingAnimationCount ? kDrivingAnimationNames[animation] : nullptr;
}

bool TakeTopDrivingAnimation(DrivingAnimationQueue& queue, std::uint32_t& animation) {
    if (queue.empty()) return false;
    animation = queue.top().m_animation;
    while (!queue.empty()) queue.pop();
    return true;
}
