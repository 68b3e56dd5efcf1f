// The files the plug-in writes itself, read without the profile functions.
// The profile functions open, measure, read and convert a file on every
// call, and under Wine that costs more than the rest of the plug-in's start.
// A plain file has only one reading, the same on every system, so it is
// parsed here; anything else is left to the profile functions.
#pragma once

#include <windows.h>

// True when bytes (size of them) are a plain file, and then entries holds
// the keys of section as GetPrivateProfileSectionW gives them: "name=value"
// texts in file order, each ended by a NUL, the list by a second.
//
// Plain is what the plug-in writes: ASCII lines ended by CR LF or LF, each
// blank, a "[name]" header or a "name=value" key below a header, names of
// letters, digits and "_", values of those and ",.+-". Anything else (other
// characters, spaces, comments, a byte-order mark, a second copy of the
// section, a key above every header) makes the file not plain, and so does
// a section that does not fit capacity characters.
bool readPlainSection(const char* bytes, int size, const wchar_t* section, wchar_t* entries, int capacity);
