#include "menu/accelerator.h"

#include <windows.h>

#include <cstring>

#include "runtime/wide_text.h"

namespace {

// The texts are code page 932 whatever the ANSI code page is, so the steps
// go by its lead bytes; an ASCII text steps a byte at a time all the same.
char* nextCharacter(char* p)
{
    return CharNextExA(textCodePage, p, 0);
}

char* findCloseParen(char* p)
{
    for (; *p; p = nextCharacter(p)) {
        if (*p == ')') return p;
    }
    return nullptr;
}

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
    char* mark = nullptr;
    char* stop = nullptr;
    char* p = text;
    while (!stop) {
        if (*p == '\0') return text;
        if (*p == '&') {
            char* const ampersand = p;
            p = nextCharacter(p);
            if (*p == '\0') return text;
            if (*p == '&') {
                p = nextCharacter(p);
                continue;
            }
            p = nextCharacter(p);
            // A negative count never comes down to 0: no mark is removed.
            if (skipCount == 0) {
                mark = ampersand;
                stop = p;
            } else if (skipCount > 0) {
                --skipCount;
            }
            continue;
        }
        if (*p == '(') openParen = p;
        p = nextCharacter(p);
    }

    if (openParen) {
        char* closeParen = findCloseParen(stop);
        if (!closeParen) return text;
        closeGap(openParen, nextCharacter(closeParen));
        return text;
    }

    // The marked character belongs to a word, as in "Sh&ut down".
    closeGap(mark, mark + 1);
    return text;
}
