// Runs one test of this executable in several processes at once, each on
// its own share of the cases. Under Wine every profile call makes a few
// round trips to the wine server; those wait side by side, not in turn, so
// shards in separate processes multiply the cases a run can afford.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct Shard {
    int index;
    int count;
};

// The shard this process was started for ("--bramvel-shard=i/n" on its
// command line); false in a process that no one started as a shard.
bool shardOfThisProcess(Shard* shard);

struct ShardOutcome {
    int index;
    unsigned long exitCode;  // 0: every test of the shard passed
    bool timedOut;
    std::string output;      // what the shard printed
};

// Shards 1 to count - 1 of the gtest filter `testName`, each in a copy of
// this executable; shard 0 is the caller's to run meanwhile.
class ShardProcesses {
public:
    ShardProcesses(const char* testName, int count);
    ~ShardProcesses();
    ShardProcesses(const ShardProcesses&) = delete;
    ShardProcesses& operator=(const ShardProcesses&) = delete;

    // Waits for every shard, at most timeoutMs in all, and ends the ones
    // still running then.
    std::vector<ShardOutcome> wait(unsigned long timeoutMs);

private:
    struct Child {
        PROCESS_INFORMATION process;
        std::string outputPath;
        bool started;
    };
    std::string folder_;
    std::vector<Child> children_;
};
