// removeAcceleratorMark on random code page 932 texts, each placed against an
// inaccessible page: ending on the last byte before one, and starting on the
// first byte after one. A read or write past the terminator or before the
// start ends the process; the result must be that of a model of the rules
// written here on its own, which steps through the text by
// IsDBCSLeadByteEx, not by CharNextA.
#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <cstring>
#include <string>

#include "menu/accelerator.h"
#include "seeded_random.h"

namespace {

UINT const codePage = 932;

// The end of the character that starts at i. A lead byte with the
// terminator behind it is a character of its own.
size_t nextCharacter(const std::string& text, size_t i)
{
    if (i >= text.size()) return i;
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsDBCSLeadByteEx(codePage, c) && i + 1 < text.size()) return i + 2;
    return i + 1;
}

// The rules: marks are "&" and any character but "&" and the end; skipCount
// marks stay, the next one goes, with the group from the last "(" before it
// through the first ")" after it, or else alone, its character staying.
std::string modelRemoval(const std::string& text, int skipCount)
{
    size_t openParen = std::string::npos;
    size_t markAt = 0;
    size_t stop = std::string::npos;
    for (size_t i = 0; i < text.size() && stop == std::string::npos;) {
        size_t next = nextCharacter(text, i);
        if (next == i + 1 && text[i] == '&') {
            if (next >= text.size()) return text;
            size_t after = nextCharacter(text, next);
            bool escaped = after == next + 1 && text[next] == '&';
            if (!escaped) {
                if (skipCount == 0) {
                    markAt = i;
                    stop = after;
                } else if (skipCount > 0) {
                    --skipCount;
                }
            }
            i = after;
            continue;
        }
        if (next == i + 1 && text[i] == '(') openParen = i;
        i = next;
    }
    if (stop == std::string::npos) return text;
    if (openParen == std::string::npos) return text.substr(0, markAt) + text.substr(markAt + 1);
    for (size_t i = stop; i < text.size(); i = nextCharacter(text, i)) {
        if (nextCharacter(text, i) == i + 1 && text[i] == ')') return text.substr(0, openParen) + text.substr(i + 1);
    }
    return text;
}

std::string randomMenuText(SeededRandom& random)
{
    static const char plain[] = "ABCxyz019 -.";
    static const unsigned char leads[] = {0x81, 0x82, 0x83, 0x88, 0x89, 0x93, 0x9F, 0xE0, 0xE8, 0xEA, 0xFC};
    static const unsigned char oddSingles[] = {0x80, 0xA0, 0xFD, 0xFE, 0xFF, 0x7F, 0x01};
    static const char specials[] = "&()";
    int length = random.oneIn(1000) ? random.between(500, 4000) : random.between(0, 40);
    std::string text;
    while (static_cast<int>(text.size()) < length) {
        switch (random.below(12)) {
        case 0:
        case 1:
        case 2:
            text += '&';
            break;
        case 3:
            text += '(';
            break;
        case 4:
            text += ')';
            break;
        case 5:
            text += plain[random.below(sizeof plain - 1)];
            break;
        case 6:
            // Single-byte katakana.
            text += static_cast<char>(0xA1 + random.below(0xDF - 0xA1 + 1));
            break;
        case 7:
        case 8: {
            // A double-byte character with a trail byte from its range.
            text += static_cast<char>(random.pick(leads));
            unsigned char trail = static_cast<unsigned char>(0x40 + random.below(0xFC - 0x40));
            text += static_cast<char>(trail >= 0x7F ? trail + 1 : trail);
            break;
        }
        case 9:
            // A lead byte before "&", "(" or ")": stepping takes the pair
            // for one character, so neither byte counts.
            text += static_cast<char>(random.pick(leads));
            text += specials[random.below(3)];
            break;
        case 10:
            text += static_cast<char>(random.pick(oddSingles));
            break;
        default:
            text += "(&" + std::string(1, plain[random.below(sizeof plain - 1)]) + ")";
        }
    }
    // Now and then a lone lead byte just before the terminator.
    if (random.oneIn(4)) text += static_cast<char>(random.pick(leads));
    return text;
}

int randomSkipCount(SeededRandom& random)
{
    static const int counts[] = {0, 0, 0, 0, 1, 1, 1, 2, 3, -1, -2, INT_MIN, INT_MAX, 7};
    return random.pick(counts);
}

// Three pages: inaccessible, writable, inaccessible.
class GuardedPage {
public:
    GuardedPage()
    {
        SYSTEM_INFO system = {};
        GetSystemInfo(&system);
        size_ = system.dwPageSize;
        base_ = static_cast<char*>(VirtualAlloc(nullptr, 3 * size_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        if (base_) {
            VirtualProtect(base_, size_, PAGE_NOACCESS, &old);
            VirtualProtect(base_ + 2 * size_, size_, PAGE_NOACCESS, &old);
        }
    }
    ~GuardedPage()
    {
        if (base_) VirtualFree(base_, 0, MEM_RELEASE);
    }
    GuardedPage(const GuardedPage&) = delete;
    GuardedPage& operator=(const GuardedPage&) = delete;

    bool ready() const { return base_ != nullptr; }
    char* first() const { return base_ + size_; }
    size_t size() const { return size_; }

private:
    char* base_ = nullptr;
    size_t size_ = 0;
};

char const filler = static_cast<char>(0xCD);

// Copies the text with its terminator to `at` inside the page, filled
// around it, runs the removal and checks it against the model and the
// filler.
void checkAt(const GuardedPage& page, size_t at, const std::string& text, int skipCount, const std::string& expected)
{
    char* first = page.first();
    std::memset(first, filler, page.size());
    char* placed = first + at;
    std::memcpy(placed, text.c_str(), text.size() + 1);

    EXPECT_EQ(removeAcceleratorMark(placed, skipCount), placed);
    EXPECT_EQ(std::string(placed), expected);
    for (size_t i = 0; i < page.size(); ++i) {
        if (first + i >= placed && first + i <= placed + text.size()) continue;
        if (first[i] != filler) {
            ADD_FAILURE() << "a byte outside the text was written, at " << (first + i - placed);
            break;
        }
    }
}

TEST(AcceleratorRobustness, RandomTextsAgreeWithTheModelAndStayWithinTheirBytes)
{
    ASSERT_EQ(GetACP(), codePage);
    GuardedPage page;
    ASSERT_TRUE(page.ready());

    // 200 000 cases take four to seven seconds under Wine here.
    uint32_t const cases = 200000 * fuzzScale();
    uint32_t baseSeed = fuzzBaseSeed();
    for (uint32_t i = 0; i < cases; ++i) {
        SeededRandom random(caseSeed(baseSeed, i));
        std::string text = randomMenuText(random);
        int skipCount = randomSkipCount(random);
        std::string expected = modelRemoval(text, skipCount);
        SCOPED_TRACE(describeCase(baseSeed, i) + ", skip " + std::to_string(skipCount) + ", text " +
                     quoted(text.substr(0, 200)));

        // The terminator on the last byte before the guard, then the text's
        // first byte on the first byte after the other guard.
        checkAt(page, page.size() - text.size() - 1, text, skipCount, expected);
        checkAt(page, 0, text, skipCount, expected);
        if (::testing::Test::HasFailure()) break;
    }
}

// The model itself, on the cases the rules spell out, so that an agreement
// above means something.
TEST(AcceleratorRobustness, ModelFollowsTheRules)
{
    struct Case {
        const char* text;
        int skipCount;
        const char* expected;
    };
    const Case cases[] = {
        {"シャットダウン(&U)", 0, "シャットダウン"},
        {"再生完了後(&F) - シャットダウン(&U)", 0, "再生完了後 - シャットダウン(&U)"},
        {"再生完了後(&F) - シャットダウン(&U)", 1, "再生完了後(&F) - シャットダウン"},
        {"シャットダウン(&U)", 1, "シャットダウン(&U)"},
        {"A&&B", 0, "A&&B"},
        {"Exit&", 0, "Exit&"},
        {"終了&X", 0, "終了X"},
        {"E&xit", 0, "Exit"},
        {"A&B&C", 1, "A&BC"},
        {"When playback &finishes - Sh&ut down", 1, "When playback &finishes - Shut down"},
        {"A(&B", 0, "A(&B"},
        {"(x) E&xit", 0, "(x) E&xit"},
        {"a(b)&c)d", 0, "ad"},
        {"Save (&S)...", 0, "Save ..."},
        {"E&xit", -1, "E&xit"},
        {"&シ", 0, "シ"},
        {"A&\x83", 0, "A\x83"},
        {"\x83&B", 0, "\x83&B"},
        {"\x83(&B)", 0, "\x83(B)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(quoted(c.text));
        EXPECT_EQ(modelRemoval(c.text, c.skipCount), c.expected);
    }
}

} // namespace
