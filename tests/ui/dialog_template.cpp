#include "dialog_template.h"

#include <cwctype>

namespace {

class Reader {
public:
    Reader(const BYTE* data, DWORD size) : data_(data), size_(size) {}

    bool ok() const { return ok_; }

    template <typename T>
    T take()
    {
        T value = {};
        if (offset_ + sizeof(T) > size_) {
            ok_ = false;
            return value;
        }
        CopyMemory(&value, data_ + offset_, sizeof(T));
        offset_ += sizeof(T);
        return value;
    }

    // A name or ordinal field: 0xFFFF and an ordinal, or a text.
    std::wstring nameOrOrdinal(bool controlClass)
    {
        WORD first = take<WORD>();
        if (first == 0xFFFF) {
            WORD ordinal = take<WORD>();
            if (controlClass) return predefinedClass(ordinal);
            return L"#" + std::to_wstring(ordinal);
        }
        std::wstring text;
        for (WORD c = first; ok_ && c != 0; c = take<WORD>()) text.push_back(static_cast<wchar_t>(c));
        return text;
    }

    void alignToDword() { offset_ = (offset_ + 3) & ~static_cast<DWORD>(3); }
    void skip(DWORD count) { offset_ += count; }

private:
    static std::wstring predefinedClass(WORD ordinal)
    {
        switch (ordinal) {
        case 0x80: return L"BUTTON";
        case 0x81: return L"EDIT";
        case 0x82: return L"STATIC";
        case 0x83: return L"LISTBOX";
        case 0x84: return L"SCROLLBAR";
        case 0x85: return L"COMBOBOX";
        default: return L"#" + std::to_wstring(ordinal);
        }
    }

    const BYTE* data_;
    DWORD size_;
    DWORD offset_ = 0;
    bool ok_ = true;
};

std::wstring upper(std::wstring text)
{
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

} // namespace

bool readDialogTemplate(HMODULE module, int id, WORD language, DialogTemplate* result)
{
    HRSRC resource = FindResourceExA(module, MAKEINTRESOURCEA(5), MAKEINTRESOURCEA(id), language);
    if (!resource) return false;
    HGLOBAL loaded = LoadResource(module, resource);
    const BYTE* data = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    if (!data) return false;
    Reader in(data, SizeofResource(module, resource));

    DialogTemplate dialog = {};
    dialog.version = in.take<WORD>();
    dialog.signature = in.take<WORD>();
    if (dialog.version != 1 || dialog.signature != 0xFFFF) return false;
    dialog.helpId = in.take<DWORD>();
    dialog.exStyle = in.take<DWORD>();
    dialog.style = in.take<DWORD>();
    WORD count = in.take<WORD>();
    dialog.x = in.take<short>();
    dialog.y = in.take<short>();
    dialog.cx = in.take<short>();
    dialog.cy = in.take<short>();
    dialog.menu = in.nameOrOrdinal(false);
    dialog.windowClass = in.nameOrOrdinal(false);
    dialog.title = in.nameOrOrdinal(false);
    if (dialog.style & (DS_SETFONT | DS_SHELLFONT)) {
        dialog.pointSize = in.take<WORD>();
        dialog.weight = in.take<WORD>();
        dialog.italic = in.take<BYTE>();
        dialog.charset = in.take<BYTE>();
        dialog.typeface = in.nameOrOrdinal(false);
    }
    for (WORD i = 0; i < count && in.ok(); ++i) {
        in.alignToDword();
        TemplateItem item = {};
        item.helpId = in.take<DWORD>();
        item.exStyle = in.take<DWORD>();
        item.style = in.take<DWORD>();
        item.x = in.take<short>();
        item.y = in.take<short>();
        item.cx = in.take<short>();
        item.cy = in.take<short>();
        item.id = static_cast<int>(in.take<DWORD>());
        item.windowClass = upper(in.nameOrOrdinal(true));
        item.text = in.nameOrOrdinal(false);
        in.skip(in.take<WORD>());
        dialog.items.push_back(item);
    }
    if (!in.ok()) return false;
    *result = dialog;
    return true;
}
