// What the stand-in host saw and did, one line per event: kept in memory for
// in-process tests and, when a file is given, appended to it as UTF-8 at once,
// so that a script can follow it while the host runs. The lines are code page
// 932, as the plug-in's own texts are, whatever the ANSI code page is: the
// host reads every text through the wide functions.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "host/code_page_932.h"

class HostLog {
public:
    HostLog() = default;
    ~HostLog();
    HostLog(const HostLog&) = delete;
    HostLog& operator=(const HostLog&) = delete;

    // Appends to path from now on; "-" is the standard output.
    bool openFile(const char* path);

    // One line of code page 932 text, printf-style.
    void add(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void addLine(const std::string& line);

    const std::vector<std::string>& lines() const { return lines_; }

    // The lines that start with prefix, in order.
    std::vector<std::string> linesStartingWith(const char* prefix) const;

    // Whether some line equals text.
    bool contains(const std::string& text) const;

    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
    bool ownsFile_ = false;
};
