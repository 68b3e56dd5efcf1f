#include "menu/accelerator.h"

#include <windows.h>
#include <shlwapi.h>

#include <cstring>

namespace {

// Moves the rest of the text, terminator included, to an earlier place.
void closeGap(char* to, const char* from)
{
    std::memmove(to, from, std::strlen(from) + 1);
}

} // namespace

char* removeAcceleratorMark(char* text, int skipCount)
{
    // Stepping a character at a time keeps the second byte of a double-byte
    // character from being read as "&" or "(".
    char* openParen = nullptr;
    char* stop = nullptr;
    char* p = text;
    while (!stop) {
        if (*p == '\0') return text;
        if (*p == '&') {
            p = CharNextA(p);
            if (*p == '\0') return text;
            if (*p == '&') {
                p = CharNextA(p);
                continue;
            }
            p = CharNextA(p);
            // A negative count never comes down to 0: no mark is removed.
            if (skipCount == 0) stop = p;
            else if (skipCount > 0) --skipCount;
            continue;
        }
        if (*p == '(') openParen = p;
        p = CharNextA(p);
    }

    if (openParen) {
        // StrChrA steps by characters too.
        char* closeParen = StrChrA(stop, ')');
        if (!closeParen) return text;
        closeGap(openParen, CharNextA(closeParen));
        return text;
    }

    char* mark = CharPrevA(text, CharPrevA(text, stop));
    closeGap(mark, stop);
    return text;
}
