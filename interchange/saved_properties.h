// The current properties an import changes while it creates entities (layer, colour, width, line
// type, line style, point style, hatch pattern), kept and put back afterwards.
#pragma once

#include <array>
#include <cstdint>

#include "core/system_values.h"

namespace planorex {

class SavedCurrentProperties {
  public:
    explicit SavedCurrentProperties(SystemValues& values) : values_(values) {
        for (int i = 0; i < 7; ++i) {
            saved_[i] = values.Integer(kCurrentLayer + i);
        }
    }
    SavedCurrentProperties(const SavedCurrentProperties&) = delete;
    SavedCurrentProperties& operator=(const SavedCurrentProperties&) = delete;
    ~SavedCurrentProperties() {
        for (int i = 0; i < 7; ++i) {
            values_.Integer(kCurrentLayer + i) = saved_[i];
        }
    }

  private:
    SystemValues& values_;
    std::array<std::int32_t, 7> saved_{};
};

}  // namespace planorex
