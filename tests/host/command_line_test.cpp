// The stand-in host's switches for what the machine answers: each state,
// and the values it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/command_line.h"

namespace {

bool parse(std::vector<std::string> arguments, HostCommandLine& result, std::string& error)
{
    arguments.insert(arguments.begin(), "bramvel_host.exe");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(&argument[0]);
    return parseCommandLine(static_cast<int>(argv.size()), argv.data(), result, error);
}

TEST(HostCommandLine, EachMachineStateHasItsSwitch)
{
    struct Case {
        std::vector<std::string> arguments;
        PowerAnswer standby;
        PowerAnswer hibernate;
        bool withoutPowrprof;
        DWORD effectError;
        bool answerMessages;
    };
    PowerAnswer const machine = PowerAnswer::machine;
    Case const cases[] = {
        {{}, machine, machine, false, 0, false},
        {{"--standby", "denied"}, PowerAnswer::denied, machine, false, 0, false},
        {{"--hibernate", "denied", "--standby", "allowed"}, PowerAnswer::allowed, PowerAnswer::denied, false, 0, false},
        {{"--no-powrprof"}, machine, machine, true, 0, false},
        {{"--fail-effects", "1314", "--message", "ok"}, machine, machine, false, 1314, true},
    };
    for (const Case& c : cases) {
        HostCommandLine result;
        std::string error;
        ASSERT_TRUE(parse(c.arguments, result, error)) << error;
        EXPECT_EQ(result.machine.standby, c.standby);
        EXPECT_EQ(result.machine.hibernate, c.hibernate);
        EXPECT_EQ(result.machine.withoutPowrprof, c.withoutPowrprof);
        EXPECT_EQ(result.machine.effectError, c.effectError);
        EXPECT_EQ(result.script.answerMessages, c.answerMessages);
    }
}

TEST(HostCommandLine, RefusesValuesItDoesNotKnow)
{
    std::vector<std::vector<std::string>> const refused = {
        {"--standby", "maybe"}, {"--hibernate"}, {"--fail-effects", "0"},
        {"--fail-effects", "five"}, {"--message", "cancel"},
    };
    for (const std::vector<std::string>& arguments : refused) {
        SCOPED_TRACE(arguments[0]);
        HostCommandLine result;
        std::string error;
        EXPECT_FALSE(parse(arguments, result, error));
        EXPECT_EQ(error.compare(0, arguments[0].size(), arguments[0]), 0) << error;
    }
}

} // namespace
