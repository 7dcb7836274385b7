// The user's language, from the locale variables: Czech when the locale is Czech, English
// otherwise. Every layer that writes a text of its own for the user asks it.
#pragma once

namespace planorex {

// From the locale variables in the order the C library reads them (LC_ALL, LC_MESSAGES, LANG):
// the first that is set decides; "cs" and "cs_CZ..." are Czech.
bool CzechLocale(const char* lcAll, const char* lcMessages, const char* lang);
bool CzechLocale();

}  // namespace planorex
