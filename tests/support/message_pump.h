// Running this thread's message loop from a test until something happened.
#pragma once

#include <windows.h>

#include <functional>

// Dispatches messages until done() answers true; false when timeoutMs passed
// first.
bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000);

// Dispatches the messages already waiting, then returns.
void pumpPending();
