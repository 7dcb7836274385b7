// The creation statements and the statements on the current entity.
#include "edit/entity_commands.h"

#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "core/blocks.h"
#include "core/entity_store.h"
#include "edit/creation.h"
#include "edit/editor_state.h"
#include "edit/entity_values.h"
#include "edit/input_commands.h"
#include "render/entity_draw.h"
#include "render/grid.h"
#include "script/command_table.h"

namespace planorex {

namespace {

// Runs a creation statement between BeginCreation and EndCreation.
template <typename Body>
void Creating(EditorState& state, Body body) {
    BeginCreation(state);
    body();
    EndCreation(state);
}

void PointCommand(EditorState& state, Words& w) {
    const Point2 vertex{w.Number(1), w.Number(2)};
    Creating(state, [&] { CreatePoly(state, &vertex, 0, false, true); });
}

void LineCommand(EditorState& state, Words& w) {
    const Point2 vertices[2] = {{w.Number(1), w.Number(2)}, {w.Number(3), w.Number(4)}};
    Creating(state, [&] { CreatePoly(state, vertices, 1, false, true); });
}

void PolyCommand(EditorState& state, Words& w, bool hatch) {
    std::vector<Point2> vertices;
    int lastVertex = 0;
    if (w.Count() < 2) {
        lastVertex = w.Integer(1);
        if (lastVertex < 0 || lastVertex >= kValuePoints) {
            Creating(state, [] {});
            return;
        }
        for (int i = 0; i <= lastVertex; ++i) {
            vertices.push_back(
                {state.values.Real(kValueBlock + 2 * i), state.values.Real(kValueBlock + 2 * i + 1)});
        }
    } else {
        const int pairs = w.Count() / 2;
        for (int i = 0; i < pairs; ++i) {
            vertices.push_back({w.Number(2 * i + 1), w.Number(2 * i + 2)});
        }
        lastVertex = pairs - 1;
    }
    Creating(state, [&] { CreatePoly(state, vertices.data(), lastVertex, hatch, true); });
}

void PlineCommand(EditorState& state, Words& w) {
    PolyCommand(state, w, false);
}
void HatchCommand(EditorState& state, Words& w) {
    PolyCommand(state, w, true);
}

void CircleCommand(EditorState& state, Words& w) {
    const double cx = w.Number(1);
    const double cy = w.Number(2);
    const double r = w.Number(3);
    Creating(state, [&] { CreateArc(state, cx, cy, cx + r, cy, cx + r, cy); });
}

void ArcCommand(EditorState& state, Words& w) {
    Creating(state, [&] {
        CreateArc(state, w.Number(1), w.Number(2), w.Number(3), w.Number(4), w.Number(5), w.Number(6));
    });
}

void TextCommand(EditorState& state, Words& w) {
    const std::string text = w.TextFrom(7);
    Creating(state, [&] {
        CreateText(state, text, w.Integer(6), w.Number(1), w.Number(2), w.Number(3), w.Number(4),
                   w.Number(5));
    });
}

void AtrdefCommand(EditorState& state, Words& w) {
    const std::int32_t flags = w.Integer(7);
    if (flags < 0 || flags > 0xFFFF) {
        ReportError(state, std::string(kRangeErrorText));
        return;
    }
    Creating(state, [&] {
        FillAttDefBufferFromVariables(state);
        state.creation.attDef.attFlags = static_cast<std::uint16_t>(flags);
        CreateAttDef(state, w.Integer(6), w.Number(1), w.Number(2), w.Number(3), w.Number(4), w.Number(5));
    });
}

void DimCommand(EditorState& state, Words& w) {
    std::array<double, 11> reals;
    for (int i = 0; i < 11; ++i) {
        reals[i] = state.values.Real(kValueBlock + i);
    }
    const std::string text = w.TextFrom(2);
    Creating(state, [&] { CreateDim(state, reals.data(), w.Integer(1), text); });
}

// insert name scaleX scaleY angle x y; the interactive form (fewer words) waits for the input.
void InsertCommand(EditorState& state, Words& w) {
    const std::string name = w.Text(1);
    double x = w.Number(5);
    double y = w.Number(6);
    if (w.Count() < 6) {
        // The position is asked for, with the block's preview at the cursor; a cancelled request
        // inserts nothing.
        FeedbackState& fb = state.feedback;
        fb.insertBlock = FindBlock(state.store, name);
        fb.insertScaleX = w.Number(2);
        fb.insertScaleY = w.Number(3);
        fb.insertAngle = ReduceAngle(w.Number(4));
        const bool given = AskInsertPosition(state, name);
        InsertPreview(state, false);
        fb.insertBlock = nullptr;
        if (!given) {
            return;
        }
        x = state.values.Real(kLastPointX);
        y = state.values.Real(kLastPointY);
    }
    Creating(state, [&] {
        const BlockDef* block = FindBlock(state.store, name);
        const double scaleX = w.Number(2);
        const double scaleY = w.Number(3);
        if (block != nullptr && scaleX * scaleY != 0) {
            CreateInsert(state, *block, scaleX, scaleY, ReduceAngle(w.Number(4)), x, y);
        }
    });
}

void QvdrefCommand(EditorState& state, Words& w) {
    const std::string name = w.TextFrom(6);
    Creating(state, [&] {
        CreateDrawingRef(state, name, w.Number(3), w.Number(4), w.Number(5), w.Number(1), w.Number(2));
    });
}

void BmrefCommand(EditorState& state, Words&) {
    Creating(state, [] {});
}

void NothingCommand(EditorState&, Words&) {}

void EtsvCommand(EditorState& state, Words& w) {
    ReadEntityValues(state, w.Integer(1));
}

// svte, or svte create [type [count text...]].
void SvteCommand(EditorState& state, Words& w) {
    if (w.Word(1) != "create") {
        WriteEntityValues(state);
        return;
    }
    const int type = w.Integer(2);
    if (type <= 0 && state.store.currentEntity == nullptr) {
        return;
    }
    std::optional<int> count;
    if (!w.Absent(3)) {
        count = w.Integer(3);
    }
    const std::string text = w.TextFrom(3);
    Creating(state, [&] { CreateFromValues(state, type, count, text); });
}

void RedrawGridAndCursor(EditorState& state) {
    DrawGrid(state, static_cast<std::uint32_t>(state.values.Integer(kGridColour)));
    state.view.Hooks().ShowCursor();
}

void EdrawCommand(EditorState& state, Words& w) {
    EntityRecord* current = state.store.currentEntity;
    if (current == nullptr) {
        return;
    }
    state.view.Hooks().HideCursor();
    DrawEntity(state, *current, w.Integer(1) != 0);
    RedrawGridAndCursor(state);
}

void EunselCommand(EditorState& state, Words&) {
    EntityRecord* current = state.store.currentEntity;
    if (current == nullptr) {
        return;
    }
    const bool selected = !current->Has(kSelected);
    current->SetFlag(kSelected, selected);
    state.values.Real(kSelectedCount) += selected ? 1 : -1;
    DrawEntity(state, *current, false);
}

void ReplaceTextOf(EditorState& state, Words& w, std::uint8_t entityClass, int offset) {
    EntityRecord* current = state.store.currentEntity;
    if (current == nullptr || current->entityClass() != entityClass) {
        return;
    }
    std::string text = w.TextFrom(1);
    if (text.size() > 255) {
        text.resize(255);
    }
    ReplaceCurrentString(state, offset, text);
}

void EtextCommand(EditorState& state, Words& w) {
    ReplaceTextOf(state, w, kClassText, text::kText);
}
void EdimCommand(EditorState& state, Words& w) {
    ReplaceTextOf(state, w, kClassDim, dim::kText);
}

// ebatr k value...: the values of one insert hold at most 256 bytes together (switch 3 tells).
void EbatrCommand(EditorState& state, Words& w) {
    EntityRecord* current = state.store.currentEntity;
    if (current == nullptr || current->entityClass() != kClassInsert) {
        return;
    }
    const int k = w.Integer(1);
    const std::vector<int> offsets = UnpackInsertValues(*current);
    if (k < 1 || k > static_cast<int>(offsets.size())) {
        return;
    }
    std::string value = w.TextFrom(2);
    if (value.size() > 255) {
        value.resize(255);
    }
    std::size_t total = 0;
    for (int offset : offsets) {
        total += 1 + current->Byte(offset);
    }
    total = total - current->Byte(offsets[k - 1]) + value.size();
    if (total > 256) {
        state.values.Switch(kAttributeOverflow) = 1;
        return;
    }
    state.values.Switch(kAttributeOverflow) = 0;
    ReplaceCurrentString(state, offsets[k - 1], value);
}

// ebname name...: the insert refers to another block with as many leading attribute definitions as
// the insert has values, so that its values keep their meaning.
void EbnameCommand(EditorState& state, Words& w) {
    EntityRecord* current = state.store.currentEntity;
    if (current == nullptr || current->entityClass() != kClassInsert) {
        return;
    }
    const BlockDef* block = FindBlock(state.store, w.TextFrom(1));
    if (block == nullptr) {
        return;
    }
    int definitions = 0;
    for (const EntityRecord* m = block->entities;
         m != nullptr && m->entityClass() == kClassAttDef && definitions < insert::kMaxAttributes;
         m = m->next) {
        ++definitions;
    }
    InsertView view{current};
    if (definitions != view.attCount()) {
        return;
    }
    view.setBlockId(block->id);
    state.values.Switch(kDrawingModified) = 1;
}

}  // namespace

bool ReplaceCurrentString(EditorState& state, int offset, std::string_view text) {
    EntityStore& store = state.store;
    EntityRecord* old = state.store.currentEntity;
    const int oldLength = old->Byte(offset);
    if (static_cast<int>(text.size()) == oldLength) {
        std::memcpy(old->body() + offset + 1, text.data(), text.size());
        state.values.Switch(kDrawingModified) = 1;
        return true;
    }
    const int oldSize = BodySize(*old);
    std::vector<std::uint8_t> body(old->body(), old->body() + oldSize);
    body.erase(body.begin() + offset + 1, body.begin() + offset + 1 + oldLength);
    body.insert(body.begin() + offset + 1, text.begin(), text.end());
    body[offset] = static_cast<std::uint8_t>(text.size());
    EntityRecord* record =
        MakeRecord(store, state.values, body.data(), static_cast<int>(body.size()), old->tag());
    if (record == nullptr) {
        return false;
    }
    record->next = old->next;
    EntityRecord** link = &store.head;
    while (*link != nullptr && *link != old) {
        link = &(*link)->next;
    }
    if (*link == nullptr) {  // not in the entity list: leave it alone
        FreeRecord(store, record);
        return false;
    }
    *link = record;
    KeepAdded(store, *record);
    if (store.undoMark == old) {
        store.undoMark = record;
    }
    FreeRecord(store, old);
    state.store.currentEntity = record;
    state.values.Switch(kDrawingModified) = 1;
    return true;
}

void RegisterEntityCommands(CommandTable& table) {
    RegisterCommand(table, "point", LayerWord<PointCommand>);
    RegisterCommand(table, "line", LayerWord<LineCommand>);
    RegisterCommand(table, "pline", LayerWord<PlineCommand>);
    RegisterCommand(table, "hatch", LayerWord<HatchCommand>);
    RegisterCommand(table, "circle", LayerWord<CircleCommand>);
    RegisterCommand(table, "arc", LayerWord<ArcCommand>);
    RegisterCommand(table, "text", LayerWord<TextCommand>);
    RegisterCommand(table, "atrdef", LayerWord<AtrdefCommand>);
    RegisterCommand(table, "dim", LayerWord<DimCommand>);
    RegisterCommand(table, "insert", LayerWord<InsertCommand>);
    RegisterCommand(table, "qvdref", LayerWord<QvdrefCommand>);
    RegisterCommand(table, "bmref", LayerWord<BmrefCommand>);
    RegisterCommand(table, "3d", LayerWord<NothingCommand>);
    RegisterCommand(table, "etsv", LayerWord<EtsvCommand>);
    RegisterCommand(table, "svte", LayerWord<SvteCommand>);
    RegisterCommand(table, "edraw", LayerWord<EdrawCommand>);
    RegisterCommand(table, "eunsel", LayerWord<EunselCommand>);
    RegisterCommand(table, "etext", LayerWord<EtextCommand>);
    RegisterCommand(table, "edim", LayerWord<EdimCommand>);
    RegisterCommand(table, "ebatr", LayerWord<EbatrCommand>);
    RegisterCommand(table, "ebname", LayerWord<EbnameCommand>);
    RegisterDrawingCommands(table);
    RegisterEntityFunctions(table);
}

}  // namespace planorex
