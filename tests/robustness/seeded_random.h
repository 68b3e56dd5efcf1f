// Deterministic random cases: every case draws from its own generator,
// seeded from a base seed and the case's number, so that a failing case can
// be made again. BRAMVEL_FUZZ_SEED chooses another base seed.
#pragma once

#include <cstdint>
#include <random>
#include <string>

class SeededRandom {
public:
    explicit SeededRandom(uint32_t seed) : engine_(seed) {}

    // 0 to count - 1; count must be positive.
    uint32_t below(uint32_t count) { return std::uniform_int_distribution<uint32_t>(0, count - 1)(engine_); }

    // low to high, both included.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }

    // True about once in `times`.
    bool oneIn(uint32_t times) { return below(times) == 0; }

    uint32_t bits() { return static_cast<uint32_t>(engine_()); }

    template <typename T, size_t N>
    const T& pick(const T (&choices)[N])
    {
        return choices[below(N)];
    }

private:
    std::mt19937 engine_;
};

// The base seed of this run: BRAMVEL_FUZZ_SEED when set (decimal or 0x
// hexadecimal), else a fixed value, so that every run makes the same cases.
uint32_t fuzzBaseSeed();

// How many times the usual number of cases to run: BRAMVEL_FUZZ_SCALE when
// set to a positive number, else 1.
uint32_t fuzzScale();

// The seed of case number `index` under the base seed.
uint32_t caseSeed(uint32_t baseSeed, uint32_t index);

// "seed 0x... case n": what a failure message names to run the case again.
std::string describeCase(uint32_t baseSeed, uint32_t index);

// The bytes as a C string literal, for failure messages.
std::string quoted(const std::string& bytes);
