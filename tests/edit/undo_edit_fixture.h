// The edit tests' program: the creation fixture plus the undo button the shell shows, selection by
// flags, and snapshots of the records' images.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "edit/undo.h"
#include "edit_fixture.h"

namespace planorex::testing {

class EditOpsTest : public EditTest {
  protected:
    class ButtonShell : public RecordingShell {
      public:
        void SetUndoButton(const std::string& h, bool e) override {
            hint = h;
            enabled = e;
        }
        std::string hint;
        bool enabled = false;
    };

    void SetUp() override {
        EditTest::SetUp();
        state.shell = &buttons;
        ResetSystemValues(state.values, &buttons);
        state.texts.undoHint = "Undo";
        InstallUndoButton(state);
    }

    // Selects the records at these list positions (0 = head).
    void Select(std::initializer_list<int> positions) {
        std::vector<EntityRecord*> list = Entities();
        for (int i : positions) {
            list.at(static_cast<std::size_t>(i))->SetFlag(kSelected, true);
        }
        state.values.Real(kSelectedCount) = static_cast<double>(positions.size());
    }

    // Tag and body of every record that is not erased, with the flags left out of `kind`.
    std::vector<std::vector<std::uint8_t>> Images() const {
        std::vector<std::vector<std::uint8_t>> images;
        for (EntityRecord* r : Entities()) {
            if (r->Has(kErased)) {
                continue;
            }
            std::vector<std::uint8_t> image(r->tagBytes, r->tagBytes + 4);
            image.insert(image.end(), r->body(), r->body() + BodySize(*r));
            image[4] &= 0xF0;
            images.push_back(image);
        }
        return images;
    }
    int Visible() const { return static_cast<int>(Images().size()); }

    ButtonShell buttons;
};

}  // namespace planorex::testing
