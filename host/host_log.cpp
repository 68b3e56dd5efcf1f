#include "host/host_log.h"

#include <cstdarg>
#include <cstdio>

HostLog::~HostLog()
{
    if (ownsFile_) CloseHandle(file_);
}

bool HostLog::openFile(const char* path)
{
    if (ownsFile_) CloseHandle(file_);
    ownsFile_ = false;
    if (lstrcmpA(path, "-") == 0) {
        file_ = GetStdHandle(STD_OUTPUT_HANDLE);
        return file_ != INVALID_HANDLE_VALUE && file_ != nullptr;
    }
    file_ = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ownsFile_ = file_ != INVALID_HANDLE_VALUE;
    return ownsFile_;
}

void HostLog::add(const char* format, ...)
{
    char line[2048];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    addLine(line);
}

void HostLog::addLine(const std::string& line)
{
    lines_.push_back(line);
    if (file_ == INVALID_HANDLE_VALUE || file_ == nullptr) return;
    std::string text = utf8FromCp932(line) + "\n";
    DWORD written = 0;
    WriteFile(file_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

std::vector<std::string> HostLog::linesStartingWith(const char* prefix) const
{
    std::vector<std::string> found;
    std::string const start(prefix);
    for (const std::string& line : lines_) {
        if (line.compare(0, start.size(), start) == 0) found.push_back(line);
    }
    return found;
}

bool HostLog::contains(const std::string& text) const
{
    for (const std::string& line : lines_) {
        if (line == text) return true;
    }
    return false;
}
