// The running message of the countdown: the trimmed h:mm:ss rendering, the
// buffer it is written into, and the patterns it cannot be written into.
// Every buffer ends at a guard page, so that a write past it is caught.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "actions/countdown.h"
#include "support/test_heap.h"

namespace {

// Named as the cases' suite; the type under test is ::CountdownText.
class CountdownText : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(guard_.overruns(), 0) << "a read or write past the end of the buffer"; }

private:
    testHeap::GuardPages guard_;
};

struct RenderingCase {
    UINT count;
    const char* rendering;
};

RenderingCase const renderingCases[] = {
    {0, ""},
    {5, "5"},
    {9, "9"},
    {10, "10"},
    {59, "59"},
    {60, "1:00"},
    {61, "1:01"},
    {65, "1:05"},
    {599, "9:59"},
    {600, "10:00"},
    {3599, "59:59"},
    {3600, "1:00:00"},
    {36000, "10:00:00"},
    {86400, "24:00:00"},
    {2147483648u, "596523:14:08"},
    {4294967295u, "1193046:28:15"},
};

TEST_F(CountdownText, ReplacesThePercentWithTheTrimmedRenderingInABufferOfExactSize)
{
    std::string const pattern = "[%]";
    for (const RenderingCase& c : renderingCases) {
        SCOPED_TRACE(c.count);
        ::CountdownText countdown(pattern.c_str(), c.count);
        std::string expected = std::string("[") + c.rendering + "]";
        EXPECT_EQ(countdown.text, expected);
        EXPECT_EQ(countdown.remaining, c.count);
        // The pattern is copied in whole before the rendering replaces its
        // "%": the longer of the two, and the terminator.
        ASSERT_NE(countdown.buffer.get(), nullptr);
        EXPECT_EQ(testHeap::blockSize(countdown.buffer.get()), std::max(pattern.size(), expected.size()) + 1);
    }
}

TEST_F(CountdownText, RendersShorterCountsIntoTheSameBufferWithTheTail)
{
    const char* pattern = "残り % です";
    ::CountdownText countdown(pattern, 3600);
    const char* buffer = countdown.text;
    EXPECT_EQ(countdown.pattern, pattern);
    EXPECT_EQ(countdown.tail, pattern + std::string(pattern).find('%') + 1);
    EXPECT_EQ(*countdown.insertAt, '1');

    struct Step {
        UINT remaining;
        const char* text;
    };
    Step const steps[] = {{3599, "残り 59:59 です"}, {60, "残り 1:00 です"}, {1, "残り 1 です"}, {0, "残り  です"}};
    for (const Step& step : steps) {
        countdown.remaining = step.remaining;
        countdown.render();
        EXPECT_EQ(countdown.text, buffer);
        EXPECT_STREQ(countdown.text, step.text);
    }
}

TEST_F(CountdownText, ReplacesOnlyTheFirstPercent)
{
    ::CountdownText countdown("a % b % c", 65);
    EXPECT_STREQ(countdown.text, "a 1:05 b % c");
    countdown.remaining = 7;
    countdown.render();
    EXPECT_STREQ(countdown.text, "a 7 b % c");
}

TEST_F(CountdownText, ShowsAPatternWithoutPercentAsItIs)
{
    const char* pattern = "まもなく終了します";
    ::CountdownText countdown(pattern, 30);
    EXPECT_EQ(countdown.text, pattern);
    EXPECT_EQ(countdown.insertAt, nullptr);
    EXPECT_EQ(countdown.tail, nullptr);
    countdown.remaining = 3;
    countdown.render();
    EXPECT_EQ(countdown.text, pattern);
    EXPECT_STREQ(pattern, "まもなく終了します");
}

TEST_F(CountdownText, FallsBackToTheBarePatternWhenTheBufferIsRefused)
{
    const char* pattern = "Winamp を終了します ... %";
    testHeap::Refusal refuse(0, testHeap::everyAllocation);
    ::CountdownText countdown(pattern, 30);
    EXPECT_EQ(countdown.text, pattern);
    EXPECT_EQ(countdown.insertAt, nullptr);
    EXPECT_EQ(countdown.tail, nullptr);
    EXPECT_EQ(countdown.remaining, 30u);
    countdown.remaining = 29;
    countdown.render();
    EXPECT_STREQ(countdown.text, "Winamp を終了します ... %");
}

TEST_F(CountdownText, GivesItsBufferBack)
{
    int before = testHeap::liveBlocks();
    {
        ::CountdownText countdown("% left", 90);
        EXPECT_EQ(testHeap::liveBlocks(), before + 1);
    }
    EXPECT_EQ(testHeap::liveBlocks(), before);
}

} // namespace
