#pragma once
// The render device's lock: code on another thread than the render loop
// takes it around any call that reaches the device (the resource manager's
// texture creation through the render interface), and the render loop takes
// it around its frame. Recursive, so the render loop's own calls nest.
#include <mutex>

std::recursive_mutex& D3DDeviceLock();
