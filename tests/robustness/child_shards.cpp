#include "child_shards.h"

#include <cstdio>
#include <cstring>

#include "support/settings_fixture.h"

namespace {

const char shardFlag[] = "--bramvel-shard=";

} // namespace

bool shardOfThisProcess(Shard* shard)
{
    const char* flag = std::strstr(GetCommandLineA(), shardFlag);
    if (!flag) return false;
    int index = 0;
    int count = 0;
    if (std::sscanf(flag + sizeof shardFlag - 1, "%d/%d", &index, &count) != 2) return false;
    if (count <= 0 || index < 0 || index >= count) return false;
    *shard = Shard{index, count};
    return true;
}

ShardProcesses::ShardProcesses(const char* testName, int count)
{
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, sizeof program);
    char base[MAX_PATH] = {};
    GetTempPathA(sizeof base, base);
    char name[MAX_PATH];
    std::snprintf(name, sizeof name, "%sbramvel-shards-%lu", base, GetCurrentProcessId());
    CreateDirectoryA(name, nullptr);
    folder_ = name;

    for (int i = 1; i < count; ++i) {
        Child child = {{}, folder_ + "\\shard" + std::to_string(i) + ".txt", false};
        SECURITY_ATTRIBUTES inherit = {};
        inherit.nLength = sizeof inherit;
        inherit.bInheritHandle = TRUE;
        HANDLE output = CreateFileA(child.outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (output != INVALID_HANDLE_VALUE) {
            std::string commandLine = std::string("\"") + program + "\" --gtest_brief=1 --gtest_filter=" +
                                      testName + " " + shardFlag + std::to_string(i) + "/" + std::to_string(count);
            STARTUPINFOA startup = {};
            startup.cb = sizeof startup;
            startup.dwFlags = STARTF_USESTDHANDLES;
            startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
            startup.hStdOutput = output;
            startup.hStdError = output;
            child.started = CreateProcessA(program, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                                           nullptr, &startup, &child.process) != FALSE;
            CloseHandle(output);
        }
        children_.push_back(child);
    }
}

ShardProcesses::~ShardProcesses()
{
    // Shards that were never waited for are ended, not left behind.
    wait(0);
    removePath(folder_);
}

std::vector<ShardOutcome> ShardProcesses::wait(unsigned long timeoutMs)
{
    std::vector<ShardOutcome> outcomes;
    DWORD deadline = GetTickCount() + timeoutMs;
    for (size_t i = 0; i < children_.size(); ++i) {
        Child& child = children_[i];
        ShardOutcome outcome = {static_cast<int>(i) + 1, 0xFFFFFFFFul, false, "the shard could not be started"};
        if (child.started) {
            LONG left = static_cast<LONG>(deadline - GetTickCount());
            if (WaitForSingleObject(child.process.hProcess, left > 0 ? left : 0) != WAIT_OBJECT_0) {
                outcome.timedOut = true;
                TerminateProcess(child.process.hProcess, 0xDEAD);
                WaitForSingleObject(child.process.hProcess, 5000);
            }
            DWORD code = 0;
            GetExitCodeProcess(child.process.hProcess, &code);
            outcome.exitCode = code;
            CloseHandle(child.process.hThread);
            CloseHandle(child.process.hProcess);
            child.started = false;
            outcome.output = readBytes(child.outputPath);
        }
        outcomes.push_back(outcome);
    }
    children_.clear();
    return outcomes;
}
