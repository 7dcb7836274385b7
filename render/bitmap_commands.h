// The bmp statement: the script's one off-screen picture, loaded from or saved to a .BMP file, made
// empty, or filled with pixels of the drawing area.
#pragma once

namespace planorex {

struct CommandTable;
struct RenderState;
struct Bitmap;

void RegisterBitmapCommands(CommandTable& table);

// The script bitmap, or null when there is none.
Bitmap* ScriptBitmap(RenderState& state);

}  // namespace planorex
