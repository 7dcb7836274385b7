// The user's language from the locale variables.
#include "platform/user_language.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace planorex {

bool CzechLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value == nullptr || value[0] == '\0') {
            continue;
        }
        return std::strncmp(value, "cs", 2) == 0 && (value[2] == '\0' || value[2] == '_' || value[2] == '.');
    }
    return false;
}

bool CzechLocale() {
    return CzechLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace planorex
