#include "platform/print_job.h"

#include "model/message_hook.h"
#include "model/runtime_exception.h"
#include "platform/core/atomic_file.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace kestrolane {

// ---- ReplayRecorder ----------------------------------------------------------------------------

void ReplayRecorder::Keep(std::function<void(SurfaceBackend&)> op) {
    if (!closed_) ops_.push_back(std::move(op));
}

void ReplayRecorder::DrawLine(const SurfaceState& s, const QRectF& clip, QPointF a, QPointF b) {
    Keep([s, clip, a, b](SurfaceBackend& t) { t.DrawLine(s, clip, a, b); });
}

void ReplayRecorder::DrawOval(const SurfaceState& s, const QRectF& clip, const QRectF& box, bool fill) {
    Keep([s, clip, box, fill](SurfaceBackend& t) { t.DrawOval(s, clip, box, fill); });
}

void ReplayRecorder::DrawRect(const SurfaceState& s, const QRectF& clip, const QRectF& box, bool fill) {
    Keep([s, clip, box, fill](SurfaceBackend& t) { t.DrawRect(s, clip, box, fill); });
}

void ReplayRecorder::DrawText(const SurfaceState& s, const QRectF& clip, QPointF baseline,
                              const QString& text) {
    Keep([s, clip, baseline, text](SurfaceBackend& t) { t.DrawText(s, clip, baseline, text); });
}

void ReplayRecorder::DrawPicture(const SurfaceState& s, const QRectF& clip, const QRectF& box,
                                 const QImage& picture) {
    // QImage is shared on copy: the picture is kept once.
    Keep([s, clip, box, picture](SurfaceBackend& t) { t.DrawPicture(s, clip, box, picture); });
}

void ReplayRecorder::Replay(SurfaceBackend& target) const {
    for (const auto& op : ops_)
        op(target);
}

// ---- PrintJob ----------------------------------------------------------------------------------

PrintJob::PrintJob(int width, int height, qint64 firstPage, qint64 lastPage,
                   std::unique_ptr<SheetOutput> output)
    : sheet_(std::make_shared<ReplayRecorder>()), surface_(std::make_shared<Graphics>(sheet_, width, height)),
      firstPage_(firstPage), lastPage_(lastPage), output_(std::move(output)) {}

PrintJob::~PrintJob() {
    Release();
}

void PrintJob::ScaleSheets(int width, int height, double scale) {
    *surface_ = Graphics(sheet_, width, height);
    scale_ = scale;
}

void PrintJob::Emit() {
    if (output_) output_->Sheet(*sheet_, !emittedAny_, scale_);
    emittedAny_ = true;
    sheet_->Clear();
}

void PrintJob::NextPage() {
    if (released_) return;
    Emit();
}

void PrintJob::ClearRect(double x, double y, double w, double h) {
    if (released_) return;
    if (x <= 0 && y <= 0 && x + w >= surface_->Width() && y + h >= surface_->Height()) {
        sheet_->Clear();
        return;
    }
    Graphics white(*surface_);
    white.ForeColor = Qt::white;
    white.FillRect(x, y, w, h);
}

void PrintJob::Release() {
    if (released_) return;
    released_ = true;
    Emit();
    sheet_->SetClosed(true);
    if (output_) output_->End();
}

void RecordingSheets::Sheet(const ReplayRecorder& sheet, bool, double scale) {
    RecordingBackend recorder;
    sheet.Replay(recorder);
    record_->Sheets.push_back(std::move(recorder.Ops));
    record_->Scales.push_back(scale);
}

namespace {

// Tells the user that a job's output went nowhere, and why.
void tellFailure(const QString& reason) {
    Globals::DisplayMessage(QStringLiteral("The report could not be printed."), reason, QStringLiteral("OK"),
                            QString(), QString(), 2, nullptr);
}

// Sheets go to a printer through one painter at 72 units per inch. A job printed to a file is
// made in memory and replaces the file whole, through the one atomic writer, only when it ended
// well: a failed job leaves an old file as it was, and the user is told why.
class PrinterSheets : public SheetOutput {
public:
    explicit PrinterSheets(QPrinter& printer) : device_(&printer) {
        int resolution = printer.resolution();
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
            path_ = printer.outputFileName();
            buffer_.setBuffer(&document_);
            buffer_.open(QIODevice::WriteOnly);
            pdf_ = std::make_unique<QPdfWriter>(&buffer_);
            pdf_->setResolution(resolution);
            pdf_->setPdfVersion(printer.pdfVersion());
            pdf_->setTitle(printer.docName());
            pdf_->setCreator(printer.creator());
            pdf_->setPageLayout(printer.pageLayout());
            resolution = pdf_->resolution();
            device_ = pdf_.get();
        }
        if (!painter_.begin(device_))
            throw RuntimeException(QStringLiteral("The printer cannot start printing"));
        dotsPerUnit_ = resolution / 72.0;
        painter_.scale(dotsPerUnit_, dotsPerUnit_);
        backend_ = std::make_unique<PainterBackend>(painter_);
    }
    ~PrinterSheets() override { End(); }

    void Sheet(const ReplayRecorder& sheet, bool first, double scale) override {
        if (!painter_.isActive()) return;
        if (!first) {
            device_->newPage();
            backend_->Forget(); // a new sheet is not known to carry the last one's state
        }
        if (scale != scale_) {
            // One transform for the whole sheet: type scales with its places, at any size.
            painter_.setTransform(QTransform::fromScale(dotsPerUnit_ * scale, dotsPerUnit_ * scale));
            backend_->Forget(); // its clip was given in the former units
            scale_ = scale;
        }
        sheet.Replay(*backend_);
    }
    // Runs from destructors too: tells the user and throws nothing.
    void End() override {
        if (!painter_.isActive()) return;
        if (!painter_.end()) {
            tellFailure(path_.isEmpty() ? QStringLiteral("The printer did not accept the job.")
                                        : QStringLiteral("%1: the document could not be made.").arg(path_));
            return;
        }
        if (path_.isEmpty()) return;
        try {
            AtomicFile::Write(path_, document_);
        } catch (const std::exception& error) {
            tellFailure(QString::fromUtf8(error.what()));
        }
    }

private:
    QPagedPaintDevice* device_;
    QString path_; // the file printed to; empty for a printer
    QByteArray document_;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> pdf_;
    QPainter painter_;
    double dotsPerUnit_ = 1.0;
    double scale_ = 1.0; // the sheets' scale the painter's transform holds
    std::unique_ptr<PainterBackend> backend_;
};

} // namespace

std::shared_ptr<PrintJob> PrintJob::Open(QPrinter& printer) {
    auto output = std::make_unique<PrinterSheets>(printer);
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
    qint64 first = 1;
    qint64 last = kNoLastPage;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = printer.toPage() >= first ? printer.toPage() : kNoLastPage;
    }
    return std::make_shared<PrintJob>(static_cast<int>(area.width()), static_cast<int>(area.height()), first,
                                      last, std::move(output));
}

} // namespace kestrolane
