// What the real plug-in shows when it runs in a host here: it speaks the
// language of the user's Windows, Japanese in the Japanese locale and English
// in every other. The tests that drive it state its texts in Japanese; in
// another locale each of those texts is expected in its English form, from
// the tests' own dictionary of the plug-in's vocabulary.
#pragma once

#include <string>
#include <vector>

// True when the plug-in in a host of this process speaks English.
bool pluginSpeaksEnglish();

// japanese (code page 932) with every phrase of the plug-in in the language
// it speaks here; longer phrases are replaced before the shorter ones they
// hold.
std::string shown(const std::string& japanese);
std::vector<std::string> shown(const std::vector<std::string>& japanese);
