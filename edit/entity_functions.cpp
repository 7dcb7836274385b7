// The functions of the assignment forms that read the drawing, its blocks and the current entity.
#include <string>

#include "core/blocks.h"
#include "core/entity_store.h"
#include "edit/editor_state.h"
#include "edit/entity_commands.h"
#include "script/command_table.h"
#include "script/functions.h"

namespace planorex {

namespace {

bool AnyOnLayer(EditorState& state, std::uint32_t mask) {
    for (const EntityRecord* r = state.store.head; r != nullptr; r = r->next) {
        if (!r->Has(kErased) && (state.values.LayerWord(r->layer()) & mask) != 0) {
            return true;
        }
    }
    return false;
}

double Off(EditorState& state, Words&) {
    return AnyOnLayer(state, kLayerOff) ? 1 : 0;
}
double OffLock(EditorState& state, Words&) {
    return AnyOnLayer(state, kLayerOff | kLayerLocked) ? 1 : 0;
}

// The k-th (1 = first) of the leading attribute definitions of a block, or null.
const EntityRecord* LeadingAttDef(const BlockDef& block, int k) {
    // The scan ends at the first entity of another class, so later definitions cannot be reached.
    // The count starts at 1, so a `k` below 1 matches nothing and gives null.
    int n = 0;
    for (const EntityRecord* m = block.entities; m != nullptr && m->entityClass() == kClassAttDef;
         m = m->next) {
        if (++n == k) {
            return m;
        }
    }
    return nullptr;
}

double Nrab(EditorState& state, Words& w) {
    const BlockDef* block = FindBlock(state.store, w.TextFrom(3));
    if (block == nullptr) {
        return -1;
    }
    int n = 0;
    for (const EntityRecord* m = block->entities; m != nullptr && m->entityClass() == kClassAttDef;
         m = m->next) {
        ++n;
    }
    return n;
}

double Nreb(EditorState& state, Words& w) {
    const BlockDef* block = FindBlock(state.store, w.TextFrom(3));
    if (block == nullptr) {
        return -1;
    }
    int n = 0;
    for (const EntityRecord* m = block->entities; m != nullptr; m = m->next) {
        ++n;
    }
    return n;
}

double Nreeb(EditorState& state, Words& w) {
    const BlockDef* block = FindBlock(state.store, w.TextFrom(3));
    return block == nullptr ? -1 : static_cast<double>(CountBlockEntities(state.store, *block));
}

// The three texts of an attribute definition into 1$, 2$, 3$ (cleared first); its flags word.
double ShowAttDef(EditorState& state, const EntityRecord* definition, const std::string* storedValue) {
    QvpArea& area = state.interpreter.area;
    for (int n = 1; n <= 3; ++n) {
        area.Set(n, "");
    }
    if (definition == nullptr) {
        return 0;
    }
    const AttDefValues att = UnpackAttDef(*definition);
    area.Set(1, att.attTag);
    area.Set(2, storedValue != nullptr && (att.attFlags & 0x7F) != 0 ? *storedValue : att.attDefault);
    area.Set(3, att.attPrompt);
    return att.attFlags;
}

double Batrdef(EditorState& state, Words& w) {
    const BlockDef* block = FindBlock(state.store, w.TextFrom(4));
    const int k = w.Integer(3);
    return ShowAttDef(state, block != nullptr ? LeadingAttDef(*block, k) : nullptr, nullptr);
}

double Eatrdef(EditorState& state, Words&) {
    const EntityRecord* current = state.store.currentEntity;
    if (current == nullptr || current->entityClass() != kClassAttDef) {
        return ShowAttDef(state, nullptr, nullptr);
    }
    return ShowAttDef(state, current, nullptr);
}

double EbatrFunction(EditorState& state, Words& w) {
    const EntityRecord* current = state.store.currentEntity;
    const int k = w.Integer(3);
    if (current == nullptr || current->entityClass() != kClassInsert || k < 1 ||
        k > current->Byte(insert::kAttCount)) {
        return ShowAttDef(state, nullptr, nullptr);
    }
    const BlockDef* block = BlockOf(state.store, *current);
    const std::vector<int> offsets = UnpackInsertValues(*current);
    const std::string value(current->ShortString(offsets[k - 1]));
    return ShowAttDef(state, block != nullptr ? LeadingAttDef(*block, k) : nullptr, &value);
}

std::string StringOfCurrent(EditorState& state, std::uint8_t entityClass, int offset) {
    const EntityRecord* current = state.store.currentEntity;
    if (current == nullptr || current->entityClass() != entityClass) {
        return {};
    }
    return std::string(current->ShortString(offset));
}

std::string Etext(EditorState& state, Words&) {
    return StringOfCurrent(state, kClassText, text::kText);
}
std::string Edim(EditorState& state, Words&) {
    return StringOfCurrent(state, kClassDim, dim::kText);
}
std::string Eqvdref(EditorState& state, Words&) {
    return StringOfCurrent(state, kClassDrawingRef, drawing_ref::kFileName);
}
std::string Ebmref(EditorState&, Words&) {
    return {};
}

std::string EbnameFunction(EditorState& state, Words&) {
    const EntityRecord* current = state.store.currentEntity;
    if (current == nullptr || current->entityClass() != kClassInsert) {
        return {};
    }
    const BlockDef* block = BlockOf(state.store, *current);
    return block != nullptr ? block->name : std::string();
}

std::string Bname(EditorState& state, Words& w) {
    int n = w.Integer(3);
    const BlockDef* block = state.store.blocks;
    while (block != nullptr && n > 1) {
        block = block->next;
        --n;
    }
    return block != nullptr ? block->name : std::string();
}

}  // namespace

void RegisterEntityFunctions(CommandTable& table) {
    RegisterNumericFunction(table, "off", LayerWord<Off>);
    RegisterNumericFunction(table, "offlock", LayerWord<OffLock>);
    RegisterNumericFunction(table, "nrab", LayerWord<Nrab>);
    RegisterNumericFunction(table, "nreb", LayerWord<Nreb>);
    RegisterNumericFunction(table, "nreeb", LayerWord<Nreeb>);
    RegisterNumericFunction(table, "batrdef", LayerWord<Batrdef>);
    RegisterNumericFunction(table, "eatrdef", LayerWord<Eatrdef>);
    RegisterNumericFunction(table, "ebatr", LayerWord<EbatrFunction>);
    RegisterStringFunction(table, "etext", LayerWord<Etext>);
    RegisterStringFunction(table, "edim", LayerWord<Edim>);
    RegisterStringFunction(table, "ebname", LayerWord<EbnameFunction>);
    RegisterStringFunction(table, "eqvdref", LayerWord<Eqvdref>);
    RegisterStringFunction(table, "ebmref", LayerWord<Ebmref>);
    RegisterStringFunction(table, "bname", LayerWord<Bname>);
}

}  // namespace planorex
