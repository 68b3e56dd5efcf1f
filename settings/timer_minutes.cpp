#include "settings/timer_minutes.h"

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

const char* skipBlanks(const char* p)
{
    while (isBlank(*p)) ++p;
    return p;
}

} // namespace

bool parseTimerMinutes(const char* text, TimerMinutes& list)
{
    TimerMinutes read = {};
    const char* p = text;
    for (;;) {
        p = skipBlanks(p);
        if (*p < '0' || *p > '9') return false;
        UINT value = 0;
        // Stops adding digits once the value is out of range, so that a long
        // run of digits cannot wrap around into it.
        for (; *p >= '0' && *p <= '9'; ++p) {
            if (value <= timerMinutesMax) value = value * 10 + static_cast<UINT>(*p - '0');
        }
        if (value == 0 || value > timerMinutesMax) return false;
        if (read.count == timerEntriesMax) return false;
        read.minutes[read.count++] = value;
        p = skipBlanks(p);
        if (*p == '\0') break;
        if (*p != ',') return false;
        ++p;
    }
    list = read;
    return true;
}
