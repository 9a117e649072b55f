#pragma once
// The machine fields of the login request: the language setting, the
// platform, the compact memory report, the graphics driver's description,
// the processors and the operating-system version.
#include "net/client/login_packets.h"

namespace zatnet {

LoginMachineInfo GatherLoginMachineInfo();

}  // namespace zatnet
