#include "settings/countdown_table.h"

#include <new>

CountdownNode* CountdownTable::find(ActionProc proc) const
{
    for (CountdownNode* node = head; node; node = node->next) {
        if (node->proc == proc) return node;
    }
    return nullptr;
}

UINT CountdownTable::set(ActionProc proc, UINT seconds)
{
    if (CountdownNode* node = find(proc)) {
        node->seconds = seconds;
        return seconds;
    }
    if (seconds == 0) return 0;
    CountdownNode* node = newNode(proc, seconds);
    if (!node) return 0;
    head = node;
    return seconds;
}

UINT CountdownTable::get(ActionProc proc) const
{
    CountdownNode* node = find(proc);
    return node ? node->seconds : 0;
}

void CountdownTable::clear()
{
    while (CountdownNode* node = head) {
        head = node->next;
        if (!isReserve(node)) delete node;
    }
    reserveUsed_ = 0;
}

CountdownNode* CountdownTable::newNode(ActionProc proc, UINT seconds)
{
    if (CountdownNode* node = new (std::nothrow) CountdownNode{head, proc, seconds}) return node;
    // Nodes leave the list only all together, in clear, so the reserve is
    // handed out in order and given back as a whole.
    if (reserveUsed_ == reserveNodes) return nullptr;
    CountdownNode* node = &reserve_[reserveUsed_++];
    *node = CountdownNode{head, proc, seconds};
    return node;
}

bool CountdownTable::isReserve(const CountdownNode* node) const
{
    for (const CountdownNode& spare : reserve_) {
        if (node == &spare) return true;
    }
    return false;
}
