#include "support/settings_fixture.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "plugin/module.h"

TempFolder::TempFolder()
{
    char base[MAX_PATH] = {};
    GetTempPathA(sizeof base, base);
    static unsigned counter = 0;
    for (;;) {
        char name[MAX_PATH] = {};
        wsprintfA(name, "%sbramvel-%lu-%u", base, GetCurrentProcessId(), ++counter);
        if (CreateDirectoryA(name, nullptr)) {
            path_ = name;
            return;
        }
    }
}

TempFolder::~TempFolder()
{
    removePath(path_);
}

std::string TempFolder::freshFile(const char* stem)
{
    return file((stem + std::to_string(++files_) + ".ini").c_str());
}

IniText& IniText::line(const std::string& text)
{
    bytes_ += text;
    bytes_ += "\r\n";
    return *this;
}

IniText& IniText::lines(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts) line(text);
    return *this;
}

IniText ourSection(const std::vector<std::string>& lines)
{
    return IniText().section("BRAMVEL").lines(lines);
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    writeBytes(widened(path), bytes);
}

void writeBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // The platform keeps a profile it has read and reads it again only when
    // the file's write time has changed; a rewrite within one tick of the
    // clock would keep the old time. Each file written here gets a later one.
    static ULONGLONG lastTime = 0;
    FILETIME now = {};
    GetSystemTimeAsFileTime(&now);
    ULONGLONG time = (ULONGLONG(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    if (time <= lastTime) time = lastTime + 10000000; // one second
    lastTime = time;
    FILETIME stamp = {DWORD(time), DWORD(time >> 32)};
    SetFileTime(file, nullptr, nullptr, &stamp);
    CloseHandle(file);
}

void writeSettingsFile(const std::string& path, const std::vector<std::string>& lines)
{
    writeBytes(path, ourSection(lines));
}

std::string readBytes(const std::string& path)
{
    return readBytes(widened(path));
}

std::string readBytes(const std::wstring& path)
{
    std::string bytes;
    std::FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file) return bytes;
    char buffer[4096];
    while (size_t count = std::fread(buffer, 1, sizeof buffer, file)) bytes.append(buffer, count);
    std::fclose(file);
    return bytes;
}

bool fileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring widened(const std::string& path)
{
    int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    std::wstring wide(length > 0 ? length : 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, &wide[0], length);
    wide.resize(lstrlenW(wide.c_str()));
    return wide;
}

void removePath(const std::string& path)
{
    removePath(widened(path));
}

void removePath(const std::wstring& path)
{
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
        return;
    }
    WIN32_FIND_DATAW found = {};
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (lstrcmpW(found.cFileName, L".") != 0 && lstrcmpW(found.cFileName, L"..") != 0) {
                removePath(path + L"\\" + found.cFileName);
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(path.c_str());
}

SectionKeys sectionKeys(const std::string& path, const char* section)
{
    SectionKeys keys;
    std::vector<char> buffer(32767);
    GetPrivateProfileSectionA(section, buffer.data(), static_cast<DWORD>(buffer.size()), path.c_str());
    for (const char* line = buffer.data(); *line; line += lstrlenA(line) + 1) {
        std::string text = line;
        size_t equals = text.find('=');
        if (equals == std::string::npos) {
            keys[text] = "";
        } else {
            keys[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    return keys;
}

void restoreStartValues()
{
    setStartValues();
}
