#include "platform/crash/host_facts.h"

#include <time.h>
#include <unistd.h>

namespace crashsys {

bool QueryHostName(char* buffer, std::size_t capacity) {
    if (capacity == 0) return false;
    if (::gethostname(buffer, capacity) != 0) {
        buffer[0] = '\0';
        return false;
    }
    buffer[capacity - 1] = '\0';
    return true;
}

std::uint32_t QueryProcessorCount() {
    const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<std::uint32_t>(n) : 1;
}

std::uint32_t QueryProcessorType() { return 8664; }

std::int64_t QueryUtcOffsetSeconds() {
    const time_t now = ::time(nullptr);
    struct tm local;
    if (::localtime_r(&now, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

std::int64_t SafeUnixTime() {
    struct timespec now;
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return 0;
    return now.tv_sec;
}

SafeDateTime CivilFromUnix(std::int64_t seconds) {
    SafeDateTime out;
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest % 3600 / 60);
    out.second = static_cast<int>(rest % 60);
    // Days to civil date (proleptic Gregorian calendar).
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    out.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    out.year = static_cast<int>(yearOfEra + era * 400 + (out.month <= 2 ? 1 : 0));
    return out;
}

SafeDateTime SafeNow(std::int64_t utcOffsetSeconds) {
    return CivilFromUnix(SafeUnixTime() + utcOffsetSeconds);
}

}  // namespace crashsys
