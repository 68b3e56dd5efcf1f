// Countdown seconds per action: a list of heap nodes that the table owns.
#pragma once

#include <windows.h>

#include "actions/action_table.h"
#include "common/records.h"

struct CountdownNode {
    CountdownNode* next;
    ActionProc proc;
    UINT seconds;
};

class CountdownTable {
public:
    // Nodes kept inside the table for when the heap refuses one: one for
    // every action of the catalogue, so that no action's seconds read as 0
    // (no countdown at all) because of a failed allocation.
    static constexpr int reserveNodes = static_cast<int>(actionCount);

    constexpr CountdownTable() = default;
    ~CountdownTable() { clear(); }
    CountdownTable(const CountdownTable&) = delete;
    CountdownTable& operator=(const CountdownTable&) = delete;

    CountdownNode* find(ActionProc proc) const;

    // Overwrites the action's node, or adds one for a nonzero value, from the
    // heap or else from the reserve. Returns the value, or 0 when a needed
    // node could not be had at all (the table is then unchanged).
    UINT set(ActionProc proc, UINT seconds);

    // The action's seconds; 0 when it has no node.
    UINT get(ActionProc proc) const;

    // Frees every heap node and gives every reserve node back.
    void clear();

    CountdownNode* head = nullptr;

private:
    CountdownNode* newNode(ActionProc proc, UINT seconds);
    bool isReserve(const CountdownNode* node) const;

    CountdownNode reserve_[reserveNodes] = {};
    int reserveUsed_ = 0;
};
