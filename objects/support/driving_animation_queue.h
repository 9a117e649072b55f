#pragma once
// The candidate animations of one update of a driven vehicle: a heap in which
// the request of the greatest priority is on top (among equal priorities any
// one). The vehicle physics component plays the top one and then empties
// the queue, so every update starts with an empty queue.
#include <cstdint>
#include <queue>
#include <vector>

struct DrivingAnimationRequest {
    float m_priority = 0.0f;
    std::uint32_t m_animation = 0;  // index into the driving animation names
};

struct DrivingAnimationLess {
    bool operator()(const DrivingAnimationRequest& a, const DrivingAnimationRequest& b) const {
        return a.m_priority < b.m_priority;
    }
};

using DrivingAnimationQueue =
    std::priority_queue<DrivingAnimationRequest, std::vector<DrivingAnimationRequest>, DrivingAnimationLess>;

inline constexpr std::uint32_t kDrivingAnimationCount = 12;
inline constexpr std::uint32_t kDrivingInAirAnimation = 8;

// "driving-idle" for 0 ... "driving-reverse-r" for 11; null past the table.
const char* DrivingAnimationName(std::uint32_t animation);

// The animation of the top request, then pops every request. False (and
// `animation` unchanged) when the queue is empty.
bool TakeTopDrivingAnimation(DrivingAnimationQueue& queue, std::uint32_t& animation);
