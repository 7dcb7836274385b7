// The edit tests' program: the shared headless program (every word registered, a scratch program
// directory, statement and function runners) with helpers for blocks and their members.
#pragma once

#include "core/blocks.h"
#include "edit/creation.h"
#include "edit/entity_values.h"
#include "tests/program_fixture.h"

namespace planorex::testing {

class EditTest : public ProgramTest {
  protected:
    EditTest() : ProgramTest("edit") {}

    // Moves the newest entity of the list to the end of the block's members.
    void MoveHeadInto(BlockDef* block) {
        EntityRecord* r = state.store.head;
        state.store.head = r->next;
        r->next = nullptr;
        EntityRecord** tail = &block->entities;
        while (*tail != nullptr) {
            tail = &(*tail)->next;
        }
        *tail = r;
    }
    BlockDef* AddBlock(const std::string& name, Point2 base = {0, 0}) {
        BlockDef* block = NewBlock(state.store, state.values, name, base);
        block->next = state.store.blocks;
        state.store.blocks = block;
        return block;
    }
};

}  // namespace planorex::testing
