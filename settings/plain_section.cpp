#include "settings/plain_section.h"

#include "settings/ascii_case.h"

namespace {

bool isNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool isValueCharacter(char c)
{
    return isNameCharacter(c) || c == ',' || c == '.' || c == '+' || c == '-';
}

// True when name (length characters, all name characters) is section, letter
// case aside.
bool isSection(const char* name, int length, const wchar_t* section)
{
    int i = 0;
    for (; i < length && section[i]; ++i) {
        if (asciiLower(section[i]) != asciiLower(static_cast<unsigned char>(name[i]))) return false;
    }
    return i == length && !section[i];
}

bool allOf(const char* text, int length, bool (*isAllowed)(char))
{
    for (int i = 0; i < length; ++i) {
        if (!isAllowed(text[i])) return false;
    }
    return true;
}

} // namespace

bool readPlainSection(const char* bytes, int size, const wchar_t* section, wchar_t* entries, int capacity)
{
    if (capacity < 1) return false;
    int used = 0;
    bool underHeader = false;
    bool inSection = false;
    bool sectionSeen = false;
    for (int start = 0; start < size;) {
        int end = start;
        while (end < size && bytes[end] != '\n') ++end;
        int const next = end + 1;
        if (end > start && bytes[end - 1] == '\r') --end;
        const char* const line = bytes + start;
        int const length = end - start;
        start = next;
        if (length == 0) continue;

        if (line[0] == '[') {
            if (length < 3 || line[length - 1] != ']' || !allOf(line + 1, length - 2, isNameCharacter)) return false;
            inSection = isSection(line + 1, length - 2, section);
            // How a second copy of the section reads is the platform's to say.
            if (inSection && sectionSeen) return false;
            sectionSeen = sectionSeen || inSection;
            underHeader = true;
            continue;
        }

        int name = 0;
        while (name < length && isNameCharacter(line[name])) ++name;
        if (!underHeader || name == 0 || name == length || line[name] != '=') return false;
        if (!allOf(line + name + 1, length - name - 1, isValueCharacter)) return false;
        if (!inSection) continue;
        // The text, its NUL and the list's closing NUL.
        if (used + length + 2 > capacity) return false;
        for (int i = 0; i < length; ++i) entries[used++] = static_cast<wchar_t>(line[i]);
        entries[used++] = L'\0';
    }
    entries[used] = L'\0';
    return true;
}
