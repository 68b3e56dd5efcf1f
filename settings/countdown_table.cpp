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
    CountdownNode* node = new (std::nothrow) CountdownNode{head, proc, seconds};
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
        delete node;
    }
}
