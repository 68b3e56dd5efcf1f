// Settings files for tests: a temporary folder per test, files written and
// read byte for byte, one section read back through the profile functions,
// and the live settings records put back to their state at load.
#pragma once

#include <map>
#include <string>
#include <vector>

// A fresh, empty folder under the temporary path, removed with everything
// in it when the holder goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const char* name) const { return path_ + "\\" + name; }
    // A name not used before in this folder, stem and a number and ".ini":
    // the platform may keep a file it has read in a cache that a rewrite in
    // the same clock tick would not refresh, so each case gets a file of
    // its own.
    std::string freshFile(const char* stem);

private:
    std::string path_;
    int files_ = 0;
};

// The text of a settings file, one line at a time, every line ended by
// "\r\n" as the profile functions write them:
//   IniText().line("; by hand").section("BRAMVEL").key("SUBMENU", "0")
class IniText {
public:
    IniText& section(const std::string& name) { return line("[" + name + "]"); }
    IniText& key(const std::string& name, const std::string& value) { return line(name + "=" + value); }

    // A line as it is: "KEY=value", a comment, a header cut short.
    IniText& line(const std::string& text);
    IniText& lines(const std::vector<std::string>& texts);

    const std::string& bytes() const { return bytes_; }
    operator const std::string&() const { return bytes_; }

private:
    std::string bytes_;
};

// Our section, BRAMVEL, holding lines; more may follow.
IniText ourSection(const std::vector<std::string>& lines);

void writeBytes(const std::string& path, const std::string& bytes);
void writeBytes(const std::wstring& path, const std::string& bytes);

// Writes a settings file that holds our section alone, with lines.
void writeSettingsFile(const std::string& path, const std::vector<std::string>& lines);

// The file's bytes; empty when it cannot be read.
std::string readBytes(const std::string& path);
std::string readBytes(const std::wstring& path);

bool fileExists(const std::string& path);

// A path made by the ANSI functions, as the wide functions take it.
std::wstring widened(const std::string& path);

// Removes a file, or a folder with everything in it, whatever its names hold.
void removePath(const std::string& path);
void removePath(const std::wstring& path);

using SectionKeys = std::map<std::string, std::string>;

// Every key=value line of the section, as the platform reads it.
SectionKeys sectionKeys(const std::string& path, const char* section);

// Puts the module-level settings records back as they are at load: the start
// values, only the do-nothing entry shown, no countdown node, an empty store.
void restoreStartValues();
