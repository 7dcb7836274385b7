// bmp load/save file, bmp make/create W H, bmp size W H, bmp copy x1 y1 x2 y2 x y. The picture lives
// in the run's open files until CloseOpenFiles frees it at the end of the run.
#include "render/bitmap_commands.h"

#include <memory>
#include <string>

#include "platform/bitmap.h"
#include "platform/file_layer.h"
#include "platform/raster_canvas.h"
#include "script/command_table.h"
#include "render/render_state.h"
#include "core/file_failure.h"
#include "core/file_names.h"

namespace planorex {

namespace {

constexpr Colour kEmptyPicture = 0xFFFFFF;  // a new picture is white
constexpr int kIoSaveFailed = -1;

// A new, empty script bitmap in place of the old one; null (and the failure flag) when memory ran out.
Bitmap* NewScriptBitmap(RenderState& state) {
    state.scriptFiles.bitmap.reset();
    std::shared_ptr<Bitmap> bitmap(new (std::nothrow) Bitmap);
    if (bitmap == nullptr) {
        state.values.Switch(kFailureFlag) = 1;
        return nullptr;
    }
    state.scriptFiles.bitmap = bitmap;
    return bitmap.get();
}

std::string FileNameFrom(Words& words, int i) {
    std::string name = words.TextFrom(i);
    ResolveFileName(words.state(), "", name);
    return name;
}

void LoadPicture(RenderState& state, Words& words) {
    SetIoStatus(state, kIoOk);
    const std::string name = FileNameFrom(words, 2);
    Bitmap* bitmap = NewScriptBitmap(state);
    if (bitmap == nullptr) {
        return;
    }
    if (name.empty() || !LoadBmp(HostPath(name), *bitmap)) {
        state.scriptFiles.bitmap.reset();
        SetIoStatus(state, kIoFileNotFound);
    }
}

void SavePicture(RenderState& state, Words& words) {
    SetIoStatus(state, kIoOk);
    const Bitmap* bitmap = ScriptBitmap(state);
    if (bitmap == nullptr) {
        return;
    }
    const std::string name = FileNameFrom(words, 2);
    if (name.empty()) {
        SetIoStatus(state, kIoSaveFailed);
        return;
    }
    const int code = SaveBmpFile(*bitmap, HostPath(name));
    if (code != kIoOk) {
        // The box names the cause; scripts keep reading a failed picture save as -1.
        ShowSaveFailure(state, name, code);
        SetIoStatus(state, kIoSaveFailed);
    }
}

void MakePicture(RenderState& state, Words& words) {
    const int width = words.Integer(2);
    const int height = words.Integer(3);
    Bitmap* bitmap = NewScriptBitmap(state);
    if (bitmap == nullptr || width <= 0 || height <= 0) {
        return;  // a picture without pixels
    }
    if (!CreateBitmap(*bitmap, width, height, kEmptyPicture)) {
        state.scriptFiles.bitmap.reset();
        state.values.Switch(kFailureFlag) = 1;
    }
}

void PictureSize(RenderState& state, Words& words) {
    const Bitmap* bitmap = ScriptBitmap(state);
    words.SetNumber(2, bitmap != nullptr ? bitmap->width : -1);
    words.SetNumber(3, bitmap != nullptr ? bitmap->height : -1);
}

void CopyFromDrawingArea(RenderState& state, Words& words) {
    Bitmap* bitmap = ScriptBitmap(state);
    const auto* area = dynamic_cast<const RasterCanvas*>(state.screenCanvas);
    if (bitmap == nullptr || bitmap->Empty() || area == nullptr) {
        return;
    }
    CopyCanvasToBitmap(*area, words.Integer(2), words.Integer(3), words.Integer(4), words.Integer(5), *bitmap,
                       words.Integer(6), words.Integer(7));
}

void BmpCommand(RenderState& state, Words& words) {
    const std::string& sub = words.Word(1);
    if (sub == "load") {
        LoadPicture(state, words);
    } else if (sub == "save") {
        SavePicture(state, words);
    } else if (sub == "make" || sub == "create") {
        MakePicture(state, words);
    } else if (sub == "size") {
        PictureSize(state, words);
    } else if (sub == "copy") {
        CopyFromDrawingArea(state, words);
    }
}

}  // namespace

Bitmap* ScriptBitmap(RenderState& state) {
    return static_cast<Bitmap*>(state.scriptFiles.bitmap.get());
}

void RegisterBitmapCommands(CommandTable& table) {
    RegisterCommand(table, "bmp", LayerWord<BmpCommand>);
}

}  // namespace planorex
