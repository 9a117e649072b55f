#pragma once
// The networking layer reports through one replaceable callback (level and a
// line of text; level 0 is debug detail, larger is more important). Without a
// callback lines are dropped.
#include <functional>
#include <string>

namespace net {

inline constexpr int kNetLogDebug = 0;
inline constexpr int kNetLogWarning = 3;

using NetLogCallback = std::function<void(int level, const std::string& line)>;

void SetNetLogCallback(NetLogCallback callback);
void NetLog(int level, const std::string& line);

}  // namespace net
