// The local clock behind Now, Date and Time, replaceable for tests.
#include "DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace {

ClockFunction& CurrentClock() {
    static ClockFunction clock;
    return clock;
}

TDateTime SystemNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto msec = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    TDateTime day = 0;
    TDateTime time = 0;
    TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, day);
    // A leap second (tm_sec 60) counts as the last second of its minute.
    TryEncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), static_cast<int>(msec),
                  time);
    return day + time;
}

}  // namespace

void SetClock(ClockFunction clock) {
    CurrentClock() = std::move(clock);
}

TDateTime Now() {
    const ClockFunction& clock = CurrentClock();
    return clock ? clock() : SystemNow();
}

TDateTime Date() {
    return std::trunc(Now());
}

TDateTime Time() {
    int hour, min, sec, msec;
    DecodeTime(Now(), hour, min, sec, msec);
    return EncodeTime(hour, min, sec, msec);
}
