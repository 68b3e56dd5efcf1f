// The plain reading of a settings file, held against the platform's: each
// text is also written to a file and read with GetPrivateProfileSectionW.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "settings/plain_section.h"
#include "support/settings_fixture.h"

namespace {

using namespace std::string_literals;

using Entries = std::vector<std::wstring>;

Entries entriesOf(const wchar_t* list)
{
    Entries entries;
    for (const wchar_t* entry = list; *entry; entry += lstrlenW(entry) + 1) entries.push_back(entry);
    return entries;
}

Entries platformEntries(const std::string& path)
{
    std::vector<wchar_t> buffer(32767);
    DWORD const length = GetPrivateProfileSectionW(L"BRAMVEL", buffer.data(), static_cast<DWORD>(buffer.size()),
                                                   widened(path).c_str());
    if (length == 0) buffer[0] = L'\0';
    return entriesOf(buffer.data());
}

bool readPlainly(const std::string& bytes, Entries* entries, int capacity = 1024)
{
    std::vector<wchar_t> buffer(capacity, L'?');
    bool const plain =
        readPlainSection(bytes.data(), static_cast<int>(bytes.size()), L"BRAMVEL", buffer.data(), capacity);
    if (plain) *entries = entriesOf(buffer.data());
    return plain;
}

class PlainSection : public ::testing::Test {
protected:
    std::string fileWith(const std::string& bytes)
    {
        std::string const path = folder_.freshFile("case");
        writeBytes(path, bytes);
        return path;
    }

private:
    TempFolder folder_;
};

TEST_F(PlainSection, PlainFileReadsAsTheProfileFunctionsReadIt)
{
    const char* const texts[] = {
        // As the profile functions write it.
        "[BRAMVEL]\r\nSUBMENU=0\r\nPROCSELECTITEMAFTERCALL=HALT\r\nEXIT_CDTIME=15\r\nTIMERMINUTES=10,20,40,80\r\n",
        // Line ends of LF only, and none after the last line.
        "[BRAMVEL]\nSUBMENU=0\nEXIT_CDTIME=15",
        "[BRAMVEL]\r\nSUBMENU=0\r\nEXIT_CDTIME=15",
        // Blank lines, and sections around ours with the same keys.
        "[Before]\r\nSUBMENU=1\r\n\r\n[BRAMVEL]\r\n\r\nSUBMENU=0\r\n\r\n[After]\r\nEXIT_CDTIME=1\r\n",
        // Names in any letter case; copies of a key all come, in order.
        "[bramvel]\r\nhalt_cdtime=7\r\nHALT_CDTIME=8\r\nExit_Enabled=0\r\n",
        // Empty values, signs and points.
        "[BRAMVEL]\r\nEXIT_CDTIME=\r\nHALT_CDTIME=-1\r\nSUSPEND_CDTIME=+2\r\nLANGUAGE=en.US\r\n",
        // No section of ours, an empty one, and an empty file.
        "[Other]\r\nSUBMENU=0\r\n",
        "[BRAMVEL]\r\n[Other]\r\nSUBMENU=0\r\n",
        "",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Entries plain;
        ASSERT_TRUE(readPlainly(text, &plain));
        EXPECT_EQ(plain, platformEntries(fileWith(text)));
    }
}

TEST_F(PlainSection, AnythingElseIsLeftToTheProfileFunctions)
{
    const std::string texts[] = {
        "[BRAMVEL]\r\nSUBMENU = 0\r\n",
        "[BRAMVEL]\r\n SUBMENU=0\r\n",
        "[BRAMVEL]\r\nSUBMENU=0\t\r\n",
        "; by hand\r\n[BRAMVEL]\r\nSUBMENU=0\r\n",
        "[BRAMVEL]\r\nSUBMENU\r\n",
        "[BRAMVEL]\r\n=0\r\n",
        "[BRAMVEL]\r\nLANGUAGE=\"en\"\r\n",
        "[BRAMVEL]\r\nSUBMENU=0\rEXIT_CDTIME=1\r\n",
        "[BRAMVEL]\r\nSUBMENU=0\r\r\n",
        "SUBMENU=0\r\n[BRAMVEL]\r\nEXIT_CDTIME=1\r\n",
        "[BRAMVEL]\r\nSUBMENU=0\r\n[bramvel]\r\nEXIT_CDTIME=1\r\n",
        "[BRAMVEL] x\r\nSUBMENU=0\r\n",
        "[BRAM VEL]\r\nSUBMENU=0\r\n",
        "[BRAMVEL\r\nSUBMENU=0\r\n",
        "[]\r\n",
        // A byte outside ASCII, in another section: it may change how the
        // platform splits the lines.
        "[Other]\r\nNAME=\x83\n[BRAMVEL]\r\nSUBMENU=0\r\n",
        "\xEF\xBB\xBF[BRAMVEL]\r\nSUBMENU=0\r\n",
        "\xFF\xFE[\0B\0R\0A\0M\0V\0E\0L\0]\0"s,
        "[BRAMVEL]\r\nSUBMENU=0\0\r\n"s,
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Entries plain;
        EXPECT_FALSE(readPlainly(text, &plain));
    }
}

TEST_F(PlainSection, SectionThatDoesNotFitIsLeftToTheProfileFunctions)
{
    std::string const text = "[BRAMVEL]\r\nSUBMENU=0\r\nEXIT_CDTIME=15\r\n";
    Entries plain;
    // "SUBMENU=0", "EXIT_CDTIME=15", each with its NUL, and the list's.
    EXPECT_TRUE(readPlainly(text, &plain, 26));
    EXPECT_EQ(plain, (Entries{L"SUBMENU=0", L"EXIT_CDTIME=15"}));
    EXPECT_FALSE(readPlainly(text, &plain, 25));
}

} // namespace
