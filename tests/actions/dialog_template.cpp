#include "dialog_template.h"

namespace {

class Reader {
public:
    Reader(const BYTE* start, const BYTE* end) : at_(start), end_(end) {}

    template <typename T>
    T take()
    {
        T value = {};
        if (at_ + sizeof(T) <= end_) CopyMemory(&value, at_, sizeof(T));
        at_ += sizeof(T);
        return value;
    }

    std::wstring takeString()
    {
        std::wstring text;
        for (WCHAR c = take<WCHAR>(); c != 0 && at_ <= end_; c = take<WCHAR>()) text += c;
        return text;
    }

    // A name or an ordinal, the ordinal written as "#n".
    std::wstring takeNameOrOrdinal()
    {
        WORD first = take<WORD>();
        if (first == 0xFFFF) return L"#" + std::to_wstring(take<WORD>());
        if (first == 0) return L"";
        at_ -= sizeof(WORD);
        return takeString();
    }

    void alignToDword(const BYTE* base)
    {
        size_t offset = static_cast<size_t>(at_ - base);
        at_ = base + ((offset + 3) & ~size_t(3));
    }

private:
    const BYTE* at_;
    const BYTE* end_;
};

} // namespace

DialogTemplate readDialogTemplate(HMODULE module, int id, LANGID language)
{
    DialogTemplate result;
    HRSRC resource = FindResourceExA(module, RT_DIALOG, MAKEINTRESOURCEA(id), language);
    if (!resource) return result;
    HGLOBAL loaded = LoadResource(module, resource);
    const BYTE* base = static_cast<const BYTE*>(LockResource(loaded));
    if (!base) return result;
    result.found = true;

    Reader reader(base, base + SizeofResource(module, resource));
    WORD version = reader.take<WORD>();
    WORD signature = reader.take<WORD>();
    result.extended = version == 1 && signature == 0xFFFF;
    if (!result.extended) return result;

    reader.take<DWORD>();  // help id
    result.exStyle = reader.take<DWORD>();
    result.style = reader.take<DWORD>();
    WORD count = reader.take<WORD>();
    result.x = reader.take<short>();
    result.y = reader.take<short>();
    result.cx = reader.take<short>();
    result.cy = reader.take<short>();
    result.menu = reader.takeNameOrOrdinal();
    result.className = reader.takeNameOrOrdinal();
    result.caption = reader.takeString();
    if (result.style & (DS_SETFONT | DS_SHELLFONT)) {
        result.pointSize = reader.take<WORD>();
        result.weight = reader.take<WORD>();
        result.italic = reader.take<BYTE>();
        result.charset = reader.take<BYTE>();
        result.typeface = reader.takeString();
    }

    for (WORD i = 0; i < count; ++i) {
        reader.alignToDword(base);
        TemplateItem item = {};
        reader.take<DWORD>();  // help id
        item.exStyle = reader.take<DWORD>();
        item.style = reader.take<DWORD>();
        item.x = reader.take<short>();
        item.y = reader.take<short>();
        item.cx = reader.take<short>();
        item.cy = reader.take<short>();
        item.id = reader.take<DWORD>();
        item.className = reader.takeNameOrOrdinal();
        item.text = reader.takeNameOrOrdinal();
        WORD extra = reader.take<WORD>();
        for (WORD b = 0; b < extra; ++b) reader.take<BYTE>();
        result.items.push_back(item);
    }
    return result;
}

namespace {

BOOL CALLBACK collectLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR found)
{
    reinterpret_cast<std::vector<LANGID>*>(found)->push_back(language);
    return TRUE;
}

} // namespace

std::vector<LANGID> dialogTemplateLanguages(HMODULE module, int id)
{
    std::vector<LANGID> found;
    EnumResourceLanguagesA(module, RT_DIALOG, MAKEINTRESOURCEA(id), collectLanguage,
                           reinterpret_cast<LONG_PTR>(&found));
    return found;
}
