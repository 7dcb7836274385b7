// The drawing-wide statements: load and save, block renaming, the list order, clearing the entity
// list, statistics and memory figures, and the statements on the value block's tables.
#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/blocks.h"
#include "core/drawing_file.h"
#include "core/entity_store.h"
#include "edit/entity_commands.h"
#include "edit/entity_values.h"
#include "platform/file_layer.h"
#include "render/entity_draw.h"
#include "edit/feedback.h"
#include "script/command_table.h"
#include "edit/editor_state.h"

namespace planorex {

namespace {

// info mem leaves its ten figures in reals 916..925.
constexpr int kMemoryFigures = 916;

// load [block] file...
void LoadCommand(EditorState& state, Words& w) {
    auto [block, file] = w.TextPairFrom(1);
    const LoadResult result = LoadDrawing(state, nullptr, 0, block, file);
    if (result.drawingRefMet) {
        for (EntityRecord* r = state.store.head; r != nullptr; r = r->next) {
            if (r->entityClass() == kClassDrawingRef && !r->Has(kErased)) {
                DrawEntity(state, *r, false);
            }
        }
    }
}

// save [block] file...
void SaveCommand(EditorState& state, Words& w) {
    auto [block, file] = w.TextPairFrom(1);
    SaveDrawing(state, block, file);
}

// bren old new...: inserts hold the block's id, so the definition keeps its place and only its name
// changes.
void BrenCommand(EditorState& state, Words& w) {
    const std::string oldName = w.Text(1);
    std::string newName = w.TextFrom(2);
    if (newName.size() > 255) {
        newName.resize(255);
    }
    BlockDef* block = FindBlock(state.store, oldName);
    if (block == nullptr || FindBlock(state.store, newName) != nullptr) {
        return;
    }
    block->name = newName;
    state.values.Switch(kDrawingModified) = 1;
}

void ToplistCommand(EditorState& state, Words& w) {
    const int n = w.Integer(1);
    SortEntities(state.store, n > 0 ? n * 16 : n);
}

// kill: every record of the entity list goes at once; blocks stay. The marks, their geometries and
// the intersection memory of object snap name points of entities that are gone, so they go too.
void KillCommand(EditorState& state, Words&) {
    EntityStore& store = state.store;
    state.store.currentEntity = nullptr;
    ClearMarks(state);
    FreeList(store, store.head);
    FreeList(store, store.redefinedOldMembers);
    store.blockRedefined = false;
    store.lastDefinedBlock = nullptr;
    store.undoMark = nullptr;
    state.values.Real(kSelectedCount) = 0;
    const bool recording = store.recordingUndo;
    store.recordingUndo = true;
    SetUndoLabel(state, kUndoNone);
    store.recordingUndo = recording;
}

// new: an empty drawing called NONAME.QVD, so that the next save asks for a name instead of writing
// over the file the drawing came from. The entity list goes as with kill, the blocks with it; the
// settings stay.
void NewCommand(EditorState& state, Words& words) {
    KillCommand(state, words);
    EntityStore& store = state.store;
    while (store.blocks != nullptr) {
        BlockDef* block = store.blocks;
        UnlinkBlock(store, block);
        FreeBlock(store, block);
    }
    store.currentFileName = "NONAME.QVD";
    store.autosavedSeparately = false;
    state.values.Switch(kDrawingModified) = 0;
    store.lastSaveTick = state.host != nullptr ? state.host->TickCount() : 0;
}

// The free and total bytes of drive d (0 the current drive); the host has one file tree, so every
// drive letter reads the tree of the root.
void DiskSpace(int drive, double& freeBytes, double& totalBytes) {
    std::error_code error;
    const std::filesystem::path path = drive == 0 ? std::filesystem::current_path(error) : "/";
    const std::filesystem::space_info info = std::filesystem::space(path, error);
    if (error) {
        freeBytes = -1;
        totalBytes = -1;
        return;
    }
    freeBytes = static_cast<double>(info.available);
    totalBytes = static_cast<double>(info.capacity);
}

void InfoCommand(EditorState& state, Words& w) {
    const std::string& word = w.Word(1);
    if (word == "gdb") {
        CountByType(state.store, state.values, static_cast<double>(state.interpreter.inputCounter));
    } else if (word == "layer") {
        CountByLayer(state.store, state.values);
    } else if (word == "mem") {
        const struct mallinfo2 info = mallinfo2();
        const double figures[10] = {
            static_cast<double>(info.arena + info.hblkhd),      // total address space
            0,                                                  // uncommitted
            static_cast<double>(info.arena + info.hblkhd),      // committed
            static_cast<double>(info.uordblks + info.hblkhd),   // allocated
            static_cast<double>(info.fordblks),                 // free
            static_cast<double>(info.fsmblks),                  // free in small blocks
            static_cast<double>(info.fordblks - info.fsmblks),  // free in big blocks
            static_cast<double>(info.keepcost),                 // not yet used (top of the heap)
            0,                                                  // overhead
            0,                                                  // error code
        };
        for (int i = 0; i < 10; ++i) {
            state.values.Real(kMemoryFigures + i) = figures[i];
        }
    } else if (word == "dsk") {
        const int drive = w.Integer(2);
        if (drive < 0 || drive > 26) {
            return;
        }
        double freeBytes = 0;
        double totalBytes = 0;
        DiskSpace(drive, freeBytes, totalBytes);
        w.SetNumber(3, freeBytes);
        w.SetNumber(4, totalBytes);
    }
}

// Quicksort with the middle element as pivot over indices lo..hi.
template <typename Key, typename Swap>
void QuickSort(int lo, int hi, Key key, Swap swap) {
    while (lo < hi) {
        const double pivot = key((lo + hi) / 2);
        int i = lo;
        int j = hi;
        while (i <= j) {
            while (key(i) < pivot) {
                ++i;
            }
            while (key(j) > pivot) {
                --j;
            }
            if (i <= j) {
                swap(i, j);
                ++i;
                --j;
            }
        }
        if (j - lo < hi - i) {
            QuickSort(lo, j, key, swap);
            lo = i;
        } else {
            QuickSort(i, hi, key, swap);
            hi = j;
        }
    }
}

void SortCommand(EditorState& state, Words& w) {
    const std::string& word = w.Word(1);
    if (word == "w") {
        double x1 = w.Number(2);
        double y1 = w.Number(3);
        double x2 = w.Number(4);
        double y2 = w.Number(5);
        if (x1 > x2) {
            std::swap(x1, x2);
        }
        if (y1 > y2) {
            std::swap(y1, y2);
        }
        w.SetNumber(2, x1);
        w.SetNumber(3, y1);
        w.SetNumber(4, x2);
        w.SetNumber(5, y2);
    } else if (word == "xy") {
        const int i = w.Integer(2);
        const int j = w.Integer(3);
        if (i < 0 || i > 255 || j < 0 || j > 255) {
            return;
        }
        const int byY = w.Integer(4) != 0 ? 1 : 0;
        SystemValues& values = state.values;
        QuickSort(
            i, j, [&](int k) { return values.Real(kValueBlock + 2 * k + byY); },
            [&](int a, int b) {
                std::swap(values.Real(kValueBlock + 2 * a), values.Real(kValueBlock + 2 * b));
                std::swap(values.Real(kValueBlock + 2 * a + 1), values.Real(kValueBlock + 2 * b + 1));
            });
    } else if (word == "#") {
        const int i = w.Integer(2);
        const int j = w.Integer(3);
        if (i < 0 || i > 999 || j < 0 || j > 999) {
            return;
        }
        auto& cells = state.interpreter.cells;
        QuickSort(
            i, j, [&](int k) { return cells[k]; }, [&](int a, int b) { std::swap(cells[a], cells[b]); });
    }
}

// svxy start step / svxy + n / svxy - n over reals 788..1299.
void SvxyCommand(EditorState& state, Words& w) {
    SystemValues& values = state.values;
    const std::string& word = w.Word(1);
    if (word == "+" || word == "-") {
        const int n = w.Integer(2);
        if (n < 0 || n > 510) {
            return;
        }
        if (word == "+") {
            for (int k = kValueAreaEnd; k > kValueBlock + n; --k) {
                values.Real(k) = values.Real(k - 1);
            }
        } else {
            for (int k = kValueBlock + n; k < kValueAreaEnd; ++k) {
                values.Real(k) = values.Real(k + 1);
            }
        }
        return;
    }
    double v = w.Number(1);
    const double step = w.Number(2);
    for (int k = kValueBlock; k <= kValueAreaEnd; ++k) {
        values.Real(k) = v;
        v += step;
    }
}

// udsl n get|set w b c f1 f2 f3 f4: entry n of the line-type table.
void UdslCommand(EditorState& state, Words& w) {
    const int n = w.Integer(1);
    if (n < 1 || n > 255) {
        return;
    }
    std::uint8_t* entry = state.values.lineTypes.data() + (n - 1) * kLineTypeEntrySize;
    const std::string& word = w.Word(2);
    if (word == "get") {
        w.SetNumber(3, LoadU16(entry));
        w.SetNumber(4, entry[2]);
        w.SetNumber(5, entry[3]);
        for (int i = 0; i < 4; ++i) {
            w.SetNumber(6 + i, LoadFloat(entry + 4 + 4 * i));
        }
    } else if (word == "set") {
        if (!w.Absent(3) && w.Integer(3) >= 0 && w.Integer(3) <= 0xFFFF) {
            StoreU16(entry, static_cast<std::uint16_t>(w.Integer(3)));
        }
        for (int i = 0; i < 2; ++i) {
            if (!w.Absent(4 + i) && w.Integer(4 + i) >= 0 && w.Integer(4 + i) <= 255) {
                entry[2 + i] = static_cast<std::uint8_t>(w.Integer(4 + i));
            }
        }
        for (int i = 0; i < 4; ++i) {
            if (!w.Absent(6 + i)) {
                StoreFloat(entry + 4 + 4 * i, static_cast<float>(w.Number(6 + i)));
            }
        }
    }
}

void NothingCommand(EditorState&, Words&) {}

}  // namespace

void RegisterDrawingCommands(CommandTable& table) {
    RegisterCommand(table, "load", LayerWord<LoadCommand>);
    RegisterCommand(table, "save", LayerWord<SaveCommand>);
    RegisterCommand(table, "bren", LayerWord<BrenCommand>);
    RegisterCommand(table, "toplist", LayerWord<ToplistCommand>);
    RegisterCommand(table, "kill", LayerWord<KillCommand>);
    RegisterCommand(table, "new", LayerWord<NewCommand>);
    RegisterCommand(table, "info", LayerWord<InfoCommand>);
    RegisterCommand(table, "sort", LayerWord<SortCommand>);
    RegisterCommand(table, "svxy", LayerWord<SvxyCommand>);
    RegisterCommand(table, "udsl", LayerWord<UdslCommand>);
    RegisterCommand(table, "index", LayerWord<NothingCommand>);
    RegisterCommand(table, "db", LayerWord<NothingCommand>);
}

}  // namespace planorex
