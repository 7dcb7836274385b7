// A fresh headless program with an entity store, a scratch directory, and builders that make
// records of every class the way the creation operations fill them.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/blocks.h"
#include "core/core_state.h"
#include "core/entity_store.h"
#include "core/shell.h"
#include "platform/headless_host.h"

namespace planorex::testing {

// Builds entity bodies byte by byte and passes them to the store, so tests can state exact
// layouts. Chained appenders fill a growing buffer, and the class builders put a common four-byte
// header before their fixed fields and variable tail. Make turns a body into a loose record, Add
// links it into the drawing and AddMember appends it to a block. SetUp has to run first, as it
// resets the system values and connects the state to the host and shell.
class Bytes {
  public:
    Bytes& u8(int v) {
        data.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    // The low byte goes first: 0x0381 is stored as 0x81, 0x03.
    Bytes& u16(int v) {
        u8(v & 0xFF);
        return u8((v >> 8) & 0xFF);
    }
    Bytes& f32(float v) {
        std::uint8_t b[4];
        StoreFloat(b, v);
        data.insert(data.end(), b, b + 4);
        return *this;
    }
    Bytes& f64(double v) {
        std::uint8_t b[8];
        StoreReal(b, v);
        data.insert(data.end(), b, b + 8);
        return *this;
    }
    // The length takes one byte, so 255 characters are the limit. At 256 it would be 0 with the
    // characters still following.
    Bytes& str(const std::string& s) {
        u8(static_cast<int>(s.size()));
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& raw(const std::string& s) {
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& zeros(int n) {
        data.insert(data.end(), static_cast<std::size_t>(n), 0);
        return *this;
    }
    Bytes& append(const Bytes& other) {
        data.insert(data.end(), other.data.begin(), other.data.end());
        return *this;
    }
    int size() const { return static_cast<int>(data.size()); }
    std::vector<std::uint8_t> data;
};

// A shell without a window: it keeps the message boxes shown and takes their default answer.
class QuietShell : public Shell {
  public:
    int ShowMessageBox(const MessageBoxRequest& request) override {
        shownMessages.push_back(request.text);
        shownBoxes.push_back(request);
        return request.defaultButton;
    }
    void SetStatusText(const std::string& text) override { status = text; }
    std::string status;
    std::vector<std::string> shownMessages;
    std::vector<MessageBoxRequest> shownBoxes;
};

class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSystemValues(state.values, &shell);
        state.host = &host;
        state.shell = &shell;
        char pattern[] = "/tmp/planorex_store_XXXXXX";
        directory = mkdtemp(pattern);
        state.programDirectory = Stored(directory + "/");
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    static std::string Stored(const std::string& hostPath) {
        std::string s = hostPath;
        for (char& c : s) {
            if (c == '/') {
                c = '\\';
            }
        }
        return s;
    }
    std::string HostFile(const std::string& name) const { return directory + "/" + name; }
    std::string StoredFile(const std::string& name) const { return Stored(HostFile(name)); }

    // A file that cannot be opened gives an empty result, just like an empty file.
    std::vector<std::uint8_t> ReadFile(const std::string& name) const {
        std::ifstream in(HostFile(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(HostFile(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A record from a body image, with the header as creation fills it.
    EntityRecord* Make(const Bytes& body) {
        // The record is in no list yet, so the caller has to link it or free it.
        EntityRecord* r = MakeRecord(state.store, state.values, body.data.data(), body.size());
        EXPECT_NE(r, nullptr);
        EXPECT_EQ(RecordSize(*r), body.size() + kRecordOverhead);
        return r;
    }
    static Bytes Header(int entityClass, int layer = 0, int colour = 0, int width = 0) {
        Bytes b;
        b.u8(entityClass).u8(layer).u8(colour).u8(width);
        return b;
    }
    static Bytes PolyBody(const std::vector<Point2>& vertices, int lineType = 0, int style = 0,
                          float size = 0, int layer = 0) {
        Bytes b = Header(kClassFlatPoly, layer, 3, 2);
        // The last byte holds the vertex count minus one, so 256 vertices are stored as 255. At
        // least one vertex is required, since an empty list would store 255 as well.
        b.f32(size).u8(0).u8(lineType).u8(style).u8(static_cast<int>(vertices.size()) - 1);
        for (const Point2& p : vertices) {
            b.f64(p.x).f64(p.y);
        }
        return b;
    }
    static Bytes ArcBody(Point2 c, Point2 s, Point2 e, int lineStyle = 0) {
        Bytes b = Header(kClassArc, 1);
        b.f64(c.x).f64(c.y).f64(s.x).f64(s.y).f64(e.x).f64(e.y).zeros(3).u8(lineStyle);
        return b;
    }
    static Bytes TextBody(const std::string& text, Point2 p = {1, 2}, int justify = 0x21) {
        Bytes b = Header(kClassText, 2, 5);
        b.f64(p.x).f64(p.y).f64(2.5).f64(2.0).f64(0.5).zeros(3).u8(justify).str(text);
        return b;
    }
    // The place of the flags depends on the strings: T, dd and ppp end at 48 + 2 + 3 + 4 = 57,
    // where the flags begin.
    static Bytes AttDefBody(const std::string& tag, const std::string& def, const std::string& prompt,
                            int flags, Point2 p = {0, 0}) {
        Bytes b = Header(kClassAttDef);
        b.f64(p.x).f64(p.y).f64(1.0).f64(1.0).f64(0.0).zeros(3).u8(0);
        b.str(tag).str(def).str(prompt).u16(flags);
        return b;
    }
    static Bytes DimBody(const std::string& text) {
        Bytes b = Header(kClassDim, 4);
        for (int i = 0; i < 11; ++i) {
            b.f64(i * 1.5);
        }
        b.zeros(3).u8(0x06).str(text);
        return b;
    }
    // The block is stored by id, not by pointer. One count byte serves positions and values, so
    // callers pass equally many of both.
    static Bytes InsertBody(const BlockDef& block, const std::vector<Point2>& positions,
                            const std::vector<std::string>& values, Point2 at = {10, 20}) {
        Bytes b = Header(kClassInsert, 6, 1, 1);
        b.f64(1.0).f64(2.0).f64(0.25);
        std::uint8_t id[4];
        StoreU32(id, block.id);
        b.data.insert(b.data.end(), id, id + 4);
        b.zeros(3).u8(static_cast<int>(positions.size())).f64(at.x).f64(at.y);
        for (const Point2& p : positions) {
            b.f64(p.x).f64(p.y);
        }
        for (const std::string& v : values) {
            b.str(v);
        }
        return b;
    }
    static Bytes DrawingRefBody(const std::string& fileName) {
        Bytes b = Header(kClassDrawingRef, 7);
        b.f64(1.0).f64(1.0).f64(0.0).f64(5).f64(6).str(fileName);
        return b;
    }

    EntityRecord* Add(const Bytes& body) {
        EntityRecord* r = Make(body);
        LinkNew(state.store, r);
        return r;
    }
    BlockDef* AddBlock(const std::string& name, Point2 base = {0, 0}) {
        BlockDef* block = NewBlock(state.store, state.values, name, base);
        // New blocks go to the front, so adding C, B, A gives the list A, B, C.
        block->next = state.store.blocks;
        state.store.blocks = block;
        return block;
    }
    void AddMember(BlockDef* block, const Bytes& body) {
        EntityRecord* r = Make(body);
        // Following the address of each link lets an empty block and a filled one share the same
        // final assignment.
        EntityRecord** tail = &block->entities;
        while (*tail != nullptr) {
            tail = &(*tail)->next;
        }
        *tail = r;
    }

    // Erased records are included as long as they are linked.
    std::vector<const EntityRecord*> Entities() const {
        std::vector<const EntityRecord*> list;
        for (const EntityRecord* r = state.store.head; r != nullptr; r = r->next) {
            list.push_back(r);
        }
        return list;
    }

    HeadlessHost host;
    QuietShell shell;
    CoreState state;
    std::string directory;
};

}  // namespace planorex::testing
