#include "settings/profile_section.h"

#include <utility>

#include "settings/ascii_case.h"
#include "settings/plain_section.h"

namespace {

// What follows the name in entry when the name is key: "=" and the value,
// or the end of a key without a value; null for another name. The keys are
// ASCII, so only ASCII letters are folded.
const wchar_t* afterName(const wchar_t* entry, const char* key)
{
    for (; *key; ++entry, ++key) {
        if (asciiLower(*entry) != asciiLower(static_cast<unsigned char>(*key))) return nullptr;
    }
    return *entry == L'=' || *entry == L'\0' ? entry : nullptr;
}

// A value enclosed in a pair of the same quotes loses them, as the profile
// functions' reading of a single key takes them off.
ProfileValue unquoted(const wchar_t* text)
{
    int length = lstrlenW(text);
    if (length >= 2 && (text[0] == L'"' || text[0] == L'\'') && text[length - 1] == text[0]) {
        return {text + 1, length - 2};
    }
    return {text, length};
}

// Ends the list before its last text, which a section too large for the
// buffer leaves cut short.
void dropLastEntry(wchar_t* entries)
{
    wchar_t* last = nullptr;
    for (wchar_t* entry = entries; *entry; entry += lstrlenW(entry) + 1) last = entry;
    if (last) *last = L'\0';
}

} // namespace

bool equalsIgnoringCase(ProfileValue value, const char* text)
{
    if (!value.text) return false;
    int i = 0;
    for (; i < value.length && text[i]; ++i) {
        if (asciiLower(value.text[i]) != asciiLower(static_cast<unsigned char>(text[i]))) return false;
    }
    return i == value.length && !text[i];
}

void ProfileSection::read(const wchar_t* path, const wchar_t* section)
{
    entries_ = nullptr;
    heap_.reset();
    // Opening the file is also the test that it exists.
    DWORD const sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    UniqueHandle file =
        ownFile(CreateFileW(path, GENERIC_READ, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) {
        // One byte more than a plain file may have, to see a larger one.
        char bytes[sizeof inline_ / sizeof inline_[0]];
        DWORD size = 0;
        bool const read = ReadFile(file.get(), bytes, sizeof bytes, &size, nullptr) != 0;
        file.reset();
        if (read && size < sizeof bytes &&
            readPlainSection(bytes, static_cast<int>(size), section, inline_, sizeof inline_ / sizeof inline_[0])) {
            entries_ = inline_;
            return;
        }
    } else {
        DWORD const error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return;
    }
    // Anything else (a file that is not plain, a folder, a lock) is the
    // profile functions' to read, as long as a file is there.
    DWORD const attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    readThroughProfile(path, section);
}

void ProfileSection::readThroughProfile(const wchar_t* path, const wchar_t* section)
{
    wchar_t* buffer = inline_;
    DWORD size = sizeof inline_ / sizeof inline_[0];
    for (;;) {
        DWORD const length = GetPrivateProfileSectionW(section, buffer, size, path);
        // No such section, or nothing could be read.
        if (length == 0) buffer[0] = L'\0';
        // size - 2 says that the section did not fit.
        if (length != size - 2) break;
        UniqueArray<wchar_t> larger = allocateArray<wchar_t>(size * 2);
        if (!larger) {
            // What came whole is read; the keys behind it take their defaults.
            dropLastEntry(buffer);
            break;
        }
        heap_ = std::move(larger);
        buffer = heap_.get();
        size *= 2;
    }
    entries_ = buffer;
}

ProfileValue ProfileSection::find(const char* key) const
{
    for (const wchar_t* entry = entries_; entry && *entry; entry += lstrlenW(entry) + 1) {
        const wchar_t* rest = afterName(entry, key);
        if (!rest) continue;
        if (*rest != L'=') return {nullptr, 0};
        return unquoted(rest + 1);
    }
    return {nullptr, 0};
}
