#include "support/shown_text.h"

#include <windows.h>

namespace {

struct Phrase {
    const char* japanese;
    const char* english;
};

// Longest first wherever one phrase holds another.
const Phrase phrases[] = {
    {"Windows をシャットダウンします", "Shutting down Windows"},
    {"Windows をスタンバイにします", "Putting Windows to sleep"},
    {"Windows を休止状態にします", "Hibernating Windows"},
    {"Windows を再起動します", "Restarting Windows"},
    {"Winamp を終了します", "Exiting Winamp"},
    {"ログオフします", "Logging off"},
    {"再生完了後(&F)", "When playback &finishes"},
    {"再生完了後", "When playback finishes"},
    {"何もしない(&I)", "Do noth&ing"},
    {"何もしない", "Do noth&ing"},
    {"Winampを終了(&X)", "E&xit Winamp"},
    {"Winampを終了", "E&xit Winamp"},
    {"シャットダウン(&U)", "Sh&ut down"},
    {"シャットダウン", "Sh&ut down"},
    {"再起動(&R)", "&Restart"},
    {"再起動", "&Restart"},
    {"ログオフ(&L)", "&Log off"},
    {"ログオフ", "&Log off"},
    {"スタンバイ(&S)", "&Sleep"},
    {"スタンバイ", "&Sleep"},
    {"休止状態(&H)", "&Hibernate"},
    {"休止状態", "&Hibernate"},
};

} // namespace

bool pluginSpeaksEnglish()
{
    return PRIMARYLANGID(GetUserDefaultUILanguage()) != LANG_JAPANESE;
}

std::string shown(const std::string& japanese)
{
    if (!pluginSpeaksEnglish()) return japanese;
    std::string text = japanese;
    for (const Phrase& phrase : phrases) {
        std::string const from = phrase.japanese;
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
            text.replace(at, from.size(), phrase.english);
            at += std::string(phrase.english).size();
        }
    }
    return text;
}

std::vector<std::string> shown(const std::vector<std::string>& japanese)
{
    std::vector<std::string> lines;
    for (const std::string& line : japanese) lines.push_back(shown(line));
    return lines;
}
