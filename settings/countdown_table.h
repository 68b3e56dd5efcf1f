// Countdown seconds per action: a list of heap nodes that the table owns.
#pragma once

#include "settings/catalogue.h"

struct CountdownNode {
    CountdownNode* next;
    ActionProc proc;
    UINT seconds;
};

class CountdownTable {
public:
    constexpr CountdownTable() = default;
    ~CountdownTable() { clear(); }
    CountdownTable(const CountdownTable&) = delete;
    CountdownTable& operator=(const CountdownTable&) = delete;

    CountdownNode* find(ActionProc proc) const;

    // Overwrites the action's node, or adds one for a nonzero value. Returns
    // the value, or 0 when a needed node could not be allocated (the table is
    // then unchanged).
    UINT set(ActionProc proc, UINT seconds);

    // The action's seconds; 0 when it has no node.
    UINT get(ActionProc proc) const;

    void clear();

    CountdownNode* head = nullptr;
};

extern CountdownTable countdownTable;
