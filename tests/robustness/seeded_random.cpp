#include "seeded_random.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The number in the environment variable; fallback when it is not set.
uint32_t environmentNumber(const char* name, uint32_t fallback)
{
    char text[32] = {};
    DWORD length = GetEnvironmentVariableA(name, text, sizeof text);
    if (length == 0 || length >= sizeof text) return fallback;
    return static_cast<uint32_t>(std::strtoul(text, nullptr, 0));
}

} // namespace

uint32_t fuzzBaseSeed()
{
    return environmentNumber("BRAMVEL_FUZZ_SEED", 0x6272616Du); // "bram"
}

uint32_t fuzzScale()
{
    uint32_t scale = environmentNumber("BRAMVEL_FUZZ_SCALE", 1);
    return scale ? scale : 1;
}

uint32_t caseSeed(uint32_t baseSeed, uint32_t index)
{
    // One round of a 32-bit mix, so that neighbouring cases differ in every bit.
    uint32_t x = baseSeed ^ (index * 0x9E3779B9u);
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    return x;
}

std::string describeCase(uint32_t baseSeed, uint32_t index)
{
    char text[96];
    std::snprintf(text, sizeof text, "BRAMVEL_FUZZ_SEED=0x%08lX, case %lu", static_cast<unsigned long>(baseSeed),
                  static_cast<unsigned long>(index));
    return text;
}

std::string quoted(const std::string& bytes)
{
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            // Octal: never more than three digits, so a digit after it stays a digit.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", c);
            out += escape;
        }
    }
    return out + "\"";
}
