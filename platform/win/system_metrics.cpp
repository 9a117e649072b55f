#include "platform/win/system_metrics.h"

#include <map>

#include "platform/win/display_backend.h"

namespace win {

namespace {

std::map<int, int>& MetricOverrides() {
    static std::map<int, int> overrides;
    return overrides;
}

}  // namespace

int GetSystemMetrics(int index) {
    const auto& overrides = MetricOverrides();
    if (auto it = overrides.find(index); it != overrides.end()) return it->second;
    const DisplayBackend& display = CurrentDisplayBackend();
    int width = 0;
    int height = 0;
    RECT all;
    switch (index) {
        case SM_CXSCREEN:
            return display.DesktopSize(width, height) ? width : 0;
        case SM_CYSCREEN:
            return display.DesktopSize(width, height) ? height : 0;
        case SM_CMONITORS:
            return display.MonitorCount();
        case SM_XVIRTUALSCREEN:
            return display.VirtualScreen(all) ? all.left : 0;
        case SM_YVIRTUALSCREEN:
            return display.VirtualScreen(all) ? all.top : 0;
        case SM_CXVIRTUALSCREEN:
            return display.VirtualScreen(all) ? all.right - all.left : 0;
        case SM_CYVIRTUALSCREEN:
            return display.VirtualScreen(all) ? all.bottom - all.top : 0;
        default:
            return 0;
    }
}

void SetSystemMetricForTest(int index, int value) { MetricOverrides()[index] = value; }

void ResetSystemMetricsForTest() { MetricOverrides().clear(); }

}  // namespace win
