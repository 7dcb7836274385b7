#!/usr/bin/env bash
# Writes the fuzzers' seed files into fuzz/corpus/: drawings, DXF, HPGL and compiled programs made by
# the program itself (fuzz/seeds/SEEDS.QVP), the other formats built byte by byte here, and a few
# delivered files. Usage: tools/make_fuzz_seeds.sh [BUILD_DIR]  (a build holding build/planorex)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
corpus="$here/fuzz/corpus"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$build/planorex" --batch "$here/fuzz/seeds/SEEDS.QVP" "$work" >/dev/null
cp "$work/ALL.QVD" "$work/PART.QVD" "$work/LINE.QVD" "$corpus/drawing/"
cp "$work/ALL.DXF" "$corpus/dxf/"
cp "$work/ALL.PLT" "$corpus/hpgl/"

# Compiled programs: the `compile` statement rewrites a copy of each delivered program.
for program in LINE CIRCLE ZOOMS; do
    cp "$here/data/$program.QVP" "$work/$program.QVP"
    printf '900$ = param 1\ncompile 900$\n' >"$work/COMPILE.QVP"
    "$build/planorex" --batch "$work/COMPILE.QVP" "$work/$program.QVP" >/dev/null
    cp "$work/$program.QVP" "$corpus/program_compiled/$program.QVP"
    cp "$here/data/$program.QVP" "$corpus/program_source/$program.QVP"
done
cp "$here/data/QV.QVP" "$corpus/program_source/QV.QVP"
cp "$here/data/QV.QVT" "$corpus/texts/QV.QVT"
cp "$here/data/cs/QV.QVT" "$corpus/texts/QV_CS.QVT"
cp "$here/data/16.QVF" "$corpus/font/16.QVF"
cp "$here/data/MSG_INF.BMP" "$corpus/bmp/MSG_INF.BMP"
cp "$here/data/BMP/WIDTH3.BMP" "$corpus/bmp/WIDTH3.BMP"

python3 - "$corpus" "$here/data" <<'PY'
import struct, sys, os
corpus, data = sys.argv[1], sys.argv[2]

def write(kind, name, content):
    with open(os.path.join(corpus, kind, name), "wb") as f:
        f.write(content)

# Fonts: the header and the first glyph lines of a stroke, a hatched and a solid font.
for n in (2, 15, 14):
    lines = open(os.path.join(data, "%d.QVF" % n), "rb").read().split(b"\r\n")
    write("font", "HEAD%d.QVF" % n, b"\r\n".join(lines[:40]) + b"\r\n")

# Texts: a few lines, quoted ones among them, and lines of every ending.
write("texts", "SHORT.QVT", b'first\r\n" padded "\r\n""\r\nLF only\nno end')

# BMP: 1, 4, 8, 24 and 32 bits per pixel, bottom-up and top-down, an old core header, bit fields.
def bmp(width, height, bits, top_down=False, core=False, fields=False):
    colours = 1 << bits if bits <= 8 else 0
    palette = b"".join(bytes([i * 37 % 256, i * 91 % 256, i * 13 % 256] + ([] if core else [0]))
                       for i in range(colours))
    stride = (width * bits + 31) // 32 * 4
    rows = b"".join(bytes((x * 7 + y * 3) % 256 for x in range(stride)) for y in range(height))
    if core:
        info = struct.pack("<IHHHH", 12, width, height, 1, bits)
    else:
        info = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, bits,
                           3 if fields else 0, len(rows), 2835, 2835, 0, 0)
        if fields:
            info += struct.pack("<III", 0x00FF0000, 0x0000FF00, 0x000000FF)
    offset = 14 + len(info) + len(palette)
    return b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset) + info + palette + rows
write("bmp", "B1.BMP", bmp(13, 5, 1))
write("bmp", "B4.BMP", bmp(7, 4, 4, top_down=True))
write("bmp", "B8.BMP", bmp(5, 3, 8))
write("bmp", "B8CORE.BMP", bmp(6, 2, 8, core=True))
write("bmp", "B24.BMP", bmp(3, 3, 24, top_down=True))
write("bmp", "B32F.BMP", bmp(4, 2, 32, fields=True))

# Slides: the level-2 header in either byte order, every record kind.
def slide(big):
    order = ">" if big else "<"
    w = lambda v: struct.pack(order + "H", v & 0xFFFF)
    out = b"AutoCAD Slide\r\n\x1a" + bytes([0, 0x56, 2]) + w(639) + w(479)
    out += struct.pack("<I", 13333333) + w(2) + w(0x1234)
    out += w(10) + w(10) + w(200) + w(100)                     # vector
    out += w(0xFE00 | 20) + bytes([0xF6])                        # offset vector
    out += w(0xFB00 | 5) + bytes([5, 0x20, 0x30])                # offset vector with a move
    out += w(0xFF00 | 3)                                         # colour
    out += w(0xFD00) + w(3) + w(0)                               # solid fill: three corners
    out += w(0xFD00) + w(50) + w(50) + w(0xFD00) + w(90) + w(50) + w(0xFD00) + w(70) + w(90)
    out += w(0xFD00) + w(0) + w(0xFFFF)                          # fill end
    return out + w(0xFC00)
write("slide", "LITTLE.SLD", slide(False))
write("slide", "BIG.SLD", slide(True))

# HPGL: every instruction the reader acts on, and some it skips.
write("hpgl", "ALLWORDS.PLT",
      b"IN;SP2;PU0,0;PD100,0,100,100;PR-50,0 0,-50;PA200 200;AA200,100,90;CI30;"
      b"PM0;PU0,0;PD10,0,10,10;PM2;FP;LT2;PW0.5;DT@;SI0.3,0.4;DI0,1;LO5;CS0;"
      b"LBHello@PU;IP0,0,100,100;SC0,10,0,10;PE<=ABC;SP0;")

# DXF: a layer table, a block with an attribute definition, and inserts of it.
groups = ["0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1009", "0", "ENDSEC",
          "0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "70", "1",
          "0", "LAYER", "2", "WALLS", "70", "0", "62", "3", "6", "DASHED", "0", "ENDTAB", "0", "ENDSEC",
          "0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "8", "0", "2", "DOOR", "70", "2",
          "10", "0", "20", "0", "0", "LINE", "8", "WALLS", "10", "0", "20", "0", "11", "5", "21", "5",
          "0", "ATTDEF", "8", "0", "10", "1", "20", "1", "40", "2", "1", "x", "3", "Tag?", "2", "TAG",
          "70", "0", "0", "ENDBLK", "0", "ENDSEC",
          "0", "SECTION", "2", "ENTITIES",
          "0", "INSERT", "8", "0", "2", "DOOR", "10", "10", "20", "10", "41", "2", "42", "2", "50", "30",
          "66", "1", "0", "ATTRIB", "8", "0", "10", "1", "20", "1", "40", "2", "1", "value", "2", "TAG",
          "0", "SEQEND",
          "0", "POLYLINE", "8", "0", "66", "1", "70", "1", "0", "VERTEX", "8", "0", "10", "0", "20", "0",
          "42", "0.5", "0", "VERTEX", "8", "0", "10", "5", "20", "0", "0", "SEQEND",
          "0", "CIRCLE", "8", "WALLS", "10", "0", "20", "0", "40", "3",
          "0", "ARC", "8", "0", "10", "0", "20", "0", "40", "3", "50", "0", "51", "90",
          "0", "TEXT", "8", "0", "10", "0", "20", "0", "40", "2", "1", "Text", "72", "1",
          "0", "SOLID", "8", "0", "10", "0", "20", "0", "11", "1", "21", "0", "12", "0", "22", "1",
          "13", "1", "23", "1", "0", "POINT", "8", "0", "10", "4", "20", "4",
          "0", "LWPOLYLINE", "8", "0", "90", "2", "10", "0", "20", "0", "10", "1", "20", "1",
          "0", "ENDSEC", "0", "EOF"]
write("dxf", "R12.DXF", ("\r\n".join(groups) + "\r\n").encode())
PY
ls -la "$corpus"/*
