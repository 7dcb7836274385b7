// The locale variables set for the life of an object, for tests of what the program says in the
// user's language.
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace planorex {

// LANG as given (unset for nullptr), LC_ALL and LC_MESSAGES unset; the old values come back
// afterwards.
class LocaleForTest {
  public:
    explicit LocaleForTest(const char* lang) {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_[name] = value == nullptr ? std::nullopt : std::optional<std::string>(value);
            unsetenv(name);
        }
        if (lang != nullptr) {
            setenv("LANG", lang, 1);
        }
    }
    ~LocaleForTest() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    LocaleForTest(const LocaleForTest&) = delete;
    LocaleForTest& operator=(const LocaleForTest&) = delete;

  private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace planorex
