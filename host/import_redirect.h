// Points one imported function of a loaded module somewhere else, by
// rewriting the module's import address table: every call the module makes
// through that import then reaches the replacement.
#pragma once

#include <windows.h>

// Rewrites every slot of module's import table that imports functionName from
// dllName (names compared without regard to case). The result is the number
// of slots that now hold replacement; 0 when the module has no such import or
// a slot could not be written.
int redirectImport(HMODULE module, const char* dllName, const char* functionName,
                   const void* replacement);
