// Blocks made from the selection and taken apart again: definition and redefinition, the explosion
// of an insert into its members, and the removal of unused blocks.
#pragma once

#include <string_view>

namespace planorex {

struct EditorState;
struct EntityRecord;

constexpr int kBlockContainsItselfMessage = 123;

// Makes a block of the Selected entities with base (x, y); a block of that name is redefined.
void DefineBlock(EditorState& state, std::string_view name, double x, double y);
// Frees the unused blocks of that name (every unused block when the name is empty).
void PurgeBlocks(EditorState& state, std::string_view name);
// Links a copy of every member of the insert's block, placed as the insert places it, at the head of
// the entity list and erases the insert. False when memory ran out (the copies made so far stay).
bool ExplodeInsert(EditorState& state, EntityRecord& insert);

}  // namespace planorex
