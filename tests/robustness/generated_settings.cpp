#include "generated_settings.h"

#include <windows.h>

const char settingsSectionName[] = "BRAMVEL";

const SettingsKey settingsKeys[] = {
    {"SUBMENU", KeyKind::integer},
    {"SELECTITEMAFTERCALL", KeyKind::integer},
    {"PROCSELECTITEMAFTERCALL", KeyKind::word},
    {"REMEMBERSELECTEDITEM", KeyKind::integer},
    {"DEFAULTSELECTITEM", KeyKind::word},
    {"SHOWNOTICE", KeyKind::integer},
    {"EXIT_CDTIME", KeyKind::integer},
    {"SHUTDOWN_CDTIME", KeyKind::integer},
    {"REBOOT_CDTIME", KeyKind::integer},
    {"LOGGOFF_CDTIME", KeyKind::integer},
    {"SUSPEND_CDTIME", KeyKind::integer},
    {"HALT_CDTIME", KeyKind::integer},
    {"EXIT_ENABLED", KeyKind::integer},
    {"SHUTDOWN_ENABLED", KeyKind::integer},
    {"REBOOT_ENABLED", KeyKind::integer},
    {"LOGGOFF_ENABLED", KeyKind::integer},
    {"SUSPEND_ENABLED", KeyKind::integer},
    {"HALT_ENABLED", KeyKind::integer},
};
const int settingsKeyCount = sizeof settingsKeys / sizeof settingsKeys[0];

namespace {

// Headers that the profile functions take for our section, and headers of
// other sections, some of them close to ours.
const char* const ourHeaders[] = {"[BRAMVEL]", "[bramvel]", "[BramVel]", "[ BRAMVEL ]"};
const char* const otherHeaders[] = {
    "[Other]", "[BRAMVEL2]", "[BRAMVE]", "[XBRAMVEL]", "[再生完了後]", "[Winamp]",
};
// Headers whose reading and writing are the profile functions' own affair.
// Wine, for one, writes a section without a name back without its header,
// so that its keys join the section before it.
const char* const oddHeaders[] = {"[BRAMVEL", "BRAMVEL]", "[BRAMVEL]]", "[\tBRAMVEL]", "[[BRAMVEL]", "[]"};

const char* const otherKeys[] = {
    "UNKNOWN", "SUBMENUS", "EXIT_CDTIMES", "CDTIME", "ENABLED", "HALT_CDTIME2", "項目", "シャットダウン",
};

const char* const integerTexts[] = {
    "0", "1", "2", "-1", "5", "30", "10", "9999", "10000", "2147483647", "-2147483648", "2147483648",
    "4294967295", "4294967296", "99999999999", "-99999999999", "000000000000000000000000000007",
    "+3", "-0", " 12", "12 ", "0x1F", "0X7fffffff", "010", "12abc", "abc", "", "\"4\"", "'7'", "1e3",
    "３", "１２", "シャットダウン", "- 5", "--5", "0x", "0b101", "0o17", "\t8", "2;comment",
};

const char* const wordTexts[] = {
    "NULL", "EXIT", "SHUTDOWN", "REBOOT", "LOGGOFF", "SUSPEND", "HALT",
    "null", "exit", "Halt", "LOGOFF", "SHUTDOWNX", "XHALT", " HALT", "HALT ", "\"HALT\"", "'EXIT'",
    "NULL\tx", "", "シャットダウン", "SHUTDOWNSHUTDOWNSHU", "SHUTDOWNSHUTDOWNSHUT",
    "NULLNULLNULLNULLNULLNULL", "HALT;comment", "0", "1", "REBOOT\"",
};

// Bytes for made-up text: letters of the action words, the characters the
// profile functions treat specially, and both kinds of code page 932
// characters (single-byte katakana and double-byte ones).
std::string randomText(SeededRandom& random, int length)
{
    static const char plain[] = "NULLEXITSHUTDOWNREBOOTLOGGOFFSUSPENDHALTnulexit0123456789 \t;=[]\"'-+_x";
    std::string text;
    while (static_cast<int>(text.size()) < length) {
        switch (random.below(8)) {
        case 0: {
            // A double-byte character: lead byte, then any trail byte.
            static const unsigned char leads[] = {0x81, 0x82, 0x83, 0x88, 0x93, 0x9F, 0xE0, 0xEA, 0xFC};
            text += static_cast<char>(random.pick(leads));
            text += static_cast<char>(0x40 + random.below(0xFD - 0x40));
            break;
        }
        case 1:
            text += static_cast<char>(0xA1 + random.below(0xDF - 0xA1 + 1));
            break;
        case 2:
            // Any byte but the line ends and NUL.
            for (;;) {
                char c = static_cast<char>(1 + random.below(255));
                if (c != '\r' && c != '\n') {
                    text += c;
                    break;
                }
            }
            break;
        default:
            text += plain[random.below(sizeof plain - 1)];
        }
    }
    return text;
}

std::string integerValue(SeededRandom& random)
{
    switch (random.below(6)) {
    case 0:
    case 1:
        return random.pick(integerTexts);
    case 2:
        return std::to_string(random.between(-3, 40));
    case 3:
        return std::to_string(static_cast<long long>(random.bits()) - (random.oneIn(2) ? 0 : 0x80000000ll));
    case 4: {
        std::string digits = random.oneIn(3) ? "-" : "";
        int count = random.between(1, 40);
        for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + random.below(10));
        return digits;
    }
    default:
        return randomText(random, random.between(0, 12));
    }
}

std::string wordValue(SeededRandom& random)
{
    static const char* const names[] = {"NULL", "EXIT", "SHUTDOWN", "REBOOT", "LOGGOFF", "SUSPEND", "HALT"};
    switch (random.below(5)) {
    case 0:
    case 1:
        return random.pick(wordTexts);
    case 2: {
        // Action words run together, to every length around the 19 that
        // are read.
        std::string word;
        int length = random.between(0, 30);
        while (static_cast<int>(word.size()) < length) word += random.pick(names);
        return word.substr(0, length);
    }
    default:
        return randomText(random, random.between(0, 25));
    }
}

std::string keySpelling(SeededRandom& random, const std::string& key)
{
    switch (random.below(6)) {
    case 0: {
        std::string lower = key;
        CharLowerA(&lower[0]);
        return lower;
    }
    case 1:
        return " " + key;
    case 2:
        return key + "  ";
    default:
        return key;
    }
}

std::string lineEnd(SeededRandom& random, int style)
{
    static const char* const ends[] = {"\r\n", "\n", "\r"};
    return style < 3 ? ends[style] : random.pick(ends);
}

void damage(SeededRandom& random, std::string& bytes)
{
    switch (random.below(6)) {
    case 0:
        bytes.insert(0, "\xEF\xBB\xBF");
        break;
    case 1:
        bytes.insert(0, "\xFF\xFE");
        break;
    case 2:
        if (!bytes.empty()) bytes.resize(random.below(static_cast<uint32_t>(bytes.size())));
        break;
    case 3:
        bytes.insert(random.below(static_cast<uint32_t>(bytes.size() + 1)), 1, '\0');
        break;
    default: {
        int flips = random.between(1, 8);
        for (int i = 0; i < flips && !bytes.empty(); ++i) {
            bytes[random.below(static_cast<uint32_t>(bytes.size()))] = static_cast<char>(random.bits());
        }
    }
    }
}

} // namespace

GeneratedFile generateSettingsFile(SeededRandom& random)
{
    GeneratedFile file = {{}, true};
    int endStyle = random.below(5); // CRLF, LF, CR, or mixed (twice as likely)

    // Keys before any header belong to no section of ours.
    int sections = random.between(0, 4);
    for (int s = -1; s < sections; ++s) {
        if (s >= 0) {
            std::string header;
            switch (random.below(8)) {
            case 0:
            case 1:
                header = random.pick(otherHeaders);
                break;
            case 2:
                header = random.pick(oddHeaders);
                file.plain = false;
                break;
            default:
                header = random.pick(ourHeaders);
            }
            file.bytes += header + lineEnd(random, endStyle);
        }
        int lines = random.between(0, s < 0 ? 2 : 12);
        for (int l = 0; l < lines; ++l) {
            std::string line;
            switch (random.below(10)) {
            case 0:
                line = ";" + randomText(random, random.between(0, 20));
                break;
            case 1:
                line = "";
                break;
            case 2: {
                line = randomText(random, random.between(1, 30));
                size_t start = line.find_first_not_of(" \t");
                if (line.find('=') != std::string::npos || (start != std::string::npos && line[start] == '[')) {
                    file.plain = false;
                }
                break;
            }
            case 3:
                line = std::string(random.pick(otherKeys)) + "=" + integerValue(random);
                break;
            default: {
                const SettingsKey& key = settingsKeys[random.below(settingsKeyCount)];
                line = keySpelling(random, key.name);
                if (random.oneIn(25)) break; // a key without "="
                bool wordLike = (key.kind == KeyKind::word) != random.oneIn(8);
                std::string value = wordLike ? wordValue(random) : integerValue(random);
                if (random.oneIn(60)) value = randomText(random, random.between(100, 3000));
                line += (random.oneIn(5) ? " = " : "=") + value;
            }
            }
            file.bytes += line + lineEnd(random, endStyle);
        }
    }

    if (random.oneIn(6)) {
        damage(random, file.bytes);
        file.plain = false;
    }
    return file;
}
