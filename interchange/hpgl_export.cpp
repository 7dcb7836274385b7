// The HPGL export: the plotter device writes into the plot file through a file-backed sink, and
// the entity drawing does the rest.
#include "interchange/hpgl_export.h"

#include <string>

#include "core/entity_store.h"
#include "platform/file_layer.h"
#include "platform/safe_save.h"
#include "render/entity_draw.h"
#include "render/grid.h"
#include "render/output_device.h"
#include "render/plotter.h"
#include "render/view.h"
#include "edit/editor_state.h"
#include "core/file_failure.h"
#include "core/file_names.h"

namespace planorex {

namespace {

constexpr int kLastWindow = 775;  // reals 775, 776 and 777, 778: the two corners

// Writes into the open plot file and keeps the first failure.
class FilePlotSink final : public PlotSink {
  public:
    explicit FilePlotSink(FileHandle& file) : file_(file) {}
    void Write(std::string_view text) override {
        if (status_ == kIoOk && !text.empty()) {
            status_ = file_.Write(text.data(), text.size());
        }
    }
    void Flush() {
        if (status_ == kIoOk) {
            status_ = file_.Flush();
        }
    }
    int Status() const { return status_; }

  private:
    FileHandle& file_;
    int status_ = kIoOk;
};

void WriteVariables(EditorState& state, FilePlotSink& sink, int first, int end) {
    for (int n = first; n < end; ++n) {
        sink.Write(state.interpreter.area.Variable(n));
        sink.Flush();
    }
}

}  // namespace

void HpglExport(EditorState& state, double originX, double originY, double factor, int firstHeader,
                int firstTrailer, int nameVariable) {
    SetIoStatus(state, -1);
    if (!(factor > 0) || firstHeader < 0 || firstTrailer < firstHeader || nameVariable < firstTrailer ||
        nameVariable > kQvpLastLine) {
        return;
    }
    std::string name = state.interpreter.area.Variable(nameVariable);
    ResolveFileName(state, "", name);
    if (name.empty()) {
        return;
    }
    // Written beside the target and renamed onto it when whole, so a failed plot leaves the
    // earlier file of that name as it was.
    SafeSave file;
    const int created = file.Begin(name);
    SetIoStatus(state, created);
    if (created != kIoOk) {
        ShowSaveFailure(state, name, created);
        return;
    }
    FilePlotSink sink(file.File());
    OutputState& output = state.output;
    PlotSink* const previousSink = output.plotSink;
    output.plotSink = &sink;
    ResetPlotterState(state);
    output.plotter.originX = originX;
    output.plotter.originY = originY;
    output.plotter.factor = factor;

    WriteVariables(state, sink, firstHeader, firstTrailer);

    SystemValues& values = state.values;
    PlotCoord(state, "IW", values.Real(kLastWindow), values.Real(kLastWindow + 1));
    PlotCoord(state, ",", values.Real(kLastWindow + 2), values.Real(kLastWindow + 3));
    PlotWrite(state, ";");

    for (EntityRecord* e = state.store.head; e != nullptr; e = e->next) {
        if (!e->Has(kSelected) || e->Has(kErased)) {
            continue;
        }
        e->SetFlag(kSelected, false);
        e->SetFlag(kPrevious, true);
        SetOutputDevice(state, OutputDevice::Plotter);
        DrawEntity(state, *e, false);
        SetOutputDevice(state, OutputDevice::Screen);
        DrawEntity(state, *e, false);
    }
    values.Real(kSelectedCount) = 0;

    WriteVariables(state, sink, firstTrailer, nameVariable);
    output.plotSink = previousSink;

    file.NoteResult(sink.Status());
    const int saved = file.Commit();
    SetIoStatus(state, saved);
    if (saved != kIoOk) {
        ShowSaveFailure(state, name, saved);
    }
    DrawGrid(state, static_cast<std::uint32_t>(values.Integer(kGridColour)));
}

}  // namespace planorex
