#pragma once
// The drawing surface of one print job, sheet by sheet, as the page-layout library needs it:
// the range of sheets the user chose, a way to move on to a fresh sheet, erasing, and ending the
// job, which sends its sheets.
//
// Each sheet is recorded as drawing operations and handed to the output only when it is
// emitted (NextPage or Release). So a sheet that is erased whole, or one the job never emits
// (below the chosen range), leaves no trace in the output, and nothing is kept as a raster.
// A job whose sheets are scaled (ScaleSheets) hands each one on with its scale, and the output
// draws it through one transform: every place, pen and glyph smaller by the same factor.
//
// Guarantees:
// - Surface() is the same object for the whole job; its state (font, pen, colour) is shared by
//   everyone who draws on it. After Release it still accepts drawing, which goes nowhere.
// - Release is idempotent; the destructor releases.
// - Open throws RuntimeException when the printer cannot start; nothing else here throws.
// - A job on a printer that prints to a PDF file is made in memory and, when it ends well,
//   replaces the file whole through AtomicFile::Write (a temporary file beside it, renamed):
//   a job that cannot be written (a folder without write permission, a full disk) leaves an
//   old file as it was and tells the user the system's reason; the program goes on.

#include "platform/drawing_surface.h"

#include <QtGlobal>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;

namespace kestrolane {

// Keeps drawing operations and replays them, unchanged, onto another backend.
class ReplayRecorder : public SurfaceBackend {
public:
    void DrawLine(const SurfaceState& s, const QRectF& clip, QPointF a, QPointF b) override;
    void DrawOval(const SurfaceState& s, const QRectF& clip, const QRectF& box, bool fill) override;
    void DrawRect(const SurfaceState& s, const QRectF& clip, const QRectF& box, bool fill) override;
    void DrawText(const SurfaceState& s, const QRectF& clip, QPointF baseline, const QString& text) override;
    void DrawPicture(const SurfaceState& s, const QRectF& clip, const QRectF& box,
                     const QImage& picture) override;

    void Replay(SurfaceBackend& target) const;
    void Clear() { ops_.clear(); }
    bool Empty() const { return ops_.empty(); }
    // While closed, operations are dropped (a job that has ended).
    void SetClosed(bool closed) { closed_ = closed; }

private:
    void Keep(std::function<void(SurfaceBackend&)> op);
    std::vector<std::function<void(SurfaceBackend&)>> ops_;
    bool closed_ = false;
};

// Where emitted sheets go.
class SheetOutput {
public:
    virtual ~SheetOutput() = default;
    // One finished sheet, to be drawn scaled by scale (1: as it is) from its top-left corner;
    // first is true for the job's first emitted sheet.
    virtual void Sheet(const ReplayRecorder& sheet, bool first, double scale) = 0;
    // The job has ended: no more sheets.
    virtual void End() = 0;
};

class PrintJob {
public:
    static constexpr qint64 kNoLastPage = std::numeric_limits<qint64>::max();

    // width x height surface units; sheets firstPage..lastPage are the range chosen for printing.
    PrintJob(int width, int height, qint64 firstPage, qint64 lastPage, std::unique_ptr<SheetOutput> output);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // A job on a printer at 72 units per inch; the surface covers the set-up's printable area and
    // the range is the printer's (all sheets unless a page range was chosen). Throws
    // RuntimeException when the printer cannot start.
    static std::shared_ptr<PrintJob> Open(QPrinter& printer);

    const std::shared_ptr<Graphics>& Surface() const { return surface_; }
    // Lays the sheets out on width x height units (which may pass the printable area), each
    // drawn on the output scaled by scale (0 < scale <= 1; 1: as it is) from its top-left
    // corner. Surface() stays the same object, now of that size, its state as new. Call it
    // before anything is drawn.
    void ScaleSheets(int width, int height, double scale);
    qint64 FirstPage() const { return firstPage_; }
    qint64 LastPage() const { return lastPage_; }

    // Emits the current sheet and continues on a fresh one.
    void NextPage();
    // Erases a rectangle of the current sheet (to white); the whole sheet erased drops its drawing.
    void ClearRect(double x, double y, double w, double h);
    // Emits the current sheet and ends the job.
    void Release();
    bool Released() const { return released_; }

private:
    void Emit();
    std::shared_ptr<ReplayRecorder> sheet_;
    std::shared_ptr<Graphics> surface_;
    qint64 firstPage_, lastPage_;
    double scale_ = 1.0;
    std::unique_ptr<SheetOutput> output_;
    bool released_ = false;
    bool emittedAny_ = false;
};

// A job output that records the emitted sheets into a record that outlives the job (tests):
// each sheet's operations in the job's own units, and the scale the output would draw it at.
class RecordingSheets : public SheetOutput {
public:
    struct Record {
        std::vector<std::vector<RecordedOp>> Sheets;
        std::vector<double> Scales; // one for each sheet
        bool Ended = false;
    };
    explicit RecordingSheets(std::shared_ptr<Record> record) : record_(std::move(record)) {}
    void Sheet(const ReplayRecorder& sheet, bool first, double scale) override;
    void End() override { record_->Ended = true; }

private:
    std::shared_ptr<Record> record_;
};

} // namespace kestrolane
