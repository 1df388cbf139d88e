/*
 * Keeps a printer's page set-up as set-up text and opens print jobs on a platform printer made
 * only on first need. Device creates the QPrinter and records its default layout. SetupString
 * parses text into a layout built from that default, the getter writes the current layout back to
 * text, and hasSetup_ decides whether there is any text to report. OpenPage wraps an opened job in
 * a Page holding this printer through shared_from_this, so a Printer must be owned by a
 * shared_ptr, as Create makes it.
 */
#include "report/printer.h"

#include "model/error_reporting.h"
#include "platform/print_dialogs.h"
#include "platform/print_job.h"
#include "report/core/printer_setup_text.h"
#include "report/page.h"

#include <QPageSize>
#include <QPrinter>

namespace kestrolane {

namespace {

// Empty until SetDefaultSetupSource installs a reader; PageSetup then falls back to the empty
// text.
Printer::SetupSource& setupSource() {
    static Printer::SetupSource source;
    return source;
}

// Custom (any case) needs a positive width and height in points; any other name must equal a
// standard size's key, ignoring case. No match gives nullopt, and the caller keeps the layout's
// size.
std::optional<QPageSize> pageSizeNamed(const PrinterSetupText& setup) {
    if (setup.PageSize.compare(u"Custom", Qt::CaseInsensitive) == 0) {
        if (setup.PageWidth <= 0 || setup.PageHeight <= 0) return std::nullopt;
        return QPageSize(QSizeF(setup.PageWidth, setup.PageHeight), QPageSize::Point,
                         QStringLiteral("Custom"));
    }
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto sizeId = static_cast<QPageSize::PageSizeId>(id);
        if (QPageSize::key(sizeId).compare(setup.PageSize, Qt::CaseInsensitive) == 0)
            return QPageSize(sizeId);
    }
    return std::nullopt;
}

} // namespace

void Printer::SetDefaultSetupSource(SetupSource source) {
    setupSource() = std::move(source);
}

std::shared_ptr<Printer> Printer::Create(const QString& setupString) {
    return std::make_shared<Printer>(setupString);
}

Printer::Printer(const QString& setupString) {
    // The platform printer waits for its first use: an empty set-up needs none yet.
    ErrorReportingProperties::Guard(QStringLiteral(" Printer-Constructor"), [&] {
        if (!setupString.isEmpty()) SetupString(setupString);
    });
}

namespace {
// Counts the QPrinters made in this run: one for each Printer whose Device was asked for.
qint64& platformPrintersMade() {
    static qint64 made = 0;
    return made;
}
} // namespace

qint64 Printer::PlatformPrintersMade() {
    return platformPrintersMade();
}

// Const, yet it makes the device on first call through the mutable members. The default layout is
// taken before any set-up touches the device, so it stays the platform's own page.
QPrinter& Printer::Device() const {
    if (!mPrinterSetup) {
        // Loads the print system (its plugin, the print client) and asks it for its default page.
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        defaultLayout_ = printer->pageLayout();
        mPrinterSetup = std::move(printer);
        ++platformPrintersMade();
    }
    return *mPrinterSetup;
}

Printer::~Printer() = default;

// Empty while no set-up was given or confirmed, even with a device already made; sizes and margins
// are written in points.
QString Printer::SetupString() const {
    if (!hasSetup_) return QString();
    const QPageLayout layout = Device().pageLayout();
    PrinterSetupText setup;
    const QPageSize size = layout.pageSize();
    if (size.id() == QPageSize::Custom) {
        setup.PageSize = QStringLiteral("Custom");
        const QSizeF points = size.size(QPageSize::Point);
        setup.PageWidth = points.width();
        setup.PageHeight = points.height();
    } else {
        setup.PageSize = QPageSize::key(size.id());
    }
    setup.Landscape = layout.orientation() == QPageLayout::Landscape;
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    setup.MarginLeft = margins.left();
    setup.MarginTop = margins.top();
    setup.MarginRight = margins.right();
    setup.MarginBottom = margins.bottom();
    return setup.Text();
}

void Printer::SetupString(const QString& text) {
    const std::optional<PrinterSetupText> setup = PrinterSetupText::Parse(text);
    if (!setup) {
        // No set-up in the text: the platform's default page again (with no platform printer
        // yet, it has that page already when it is made).
        if (mPrinterSetup) mPrinterSetup->setPageLayout(defaultLayout_);
        hasSetup_ = false;
        return;
    }
    QPrinter& device = Device();
    // Starts from the platform default, not the current layout, so a field the text leaves out
    // returns to the default instead of keeping an earlier set-up's value.
    QPageLayout layout = defaultLayout_;
    if (auto size = pageSizeNamed(*setup)) layout.setPageSize(*size);
    if (setup->Landscape)
        layout.setOrientation(*setup->Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Points first, so the margins read below and the value_or fallbacks share the text's unit.
    layout.setUnits(QPageLayout::Point);
    // With no minimum, QPageLayout accepts the text's margins instead of refusing those under the
    // printer's minimum.
    layout.setMinimumMargins(QMarginsF());
    QMarginsF margins = layout.margins();
    margins.setLeft(setup->MarginLeft.value_or(margins.left()));
    margins.setTop(setup->MarginTop.value_or(margins.top()));
    margins.setRight(setup->MarginRight.value_or(margins.right()));
    margins.setBottom(setup->MarginBottom.value_or(margins.bottom()));
    // Margins that leave no printable area on this paper would make the printable width or
    // height negative: the page is printed without margins instead.
    const QSizeF paper = layout.fullRect(QPageLayout::Point).size();
    // Example: Letter portrait is 612 points wide; left 300 and right 312 sum to 612, so all four
    // margins become zero.
    if (margins.left() + margins.right() >= paper.width() ||
        margins.top() + margins.bottom() >= paper.height())
        margins = QMarginsF();
    layout.setMargins(margins);
    device.setPageLayout(layout);
    hasSetup_ = true;
}

// UserCancelled is always false, so this is true only between OpenPage and EndPrinting.
bool Printer::isPrinting() {
    if (UserCancelled()) EndPrinting();
    return !mFinished;
}

bool Printer::Landscape() const {
    return Device().pageLayout().orientation() == QPageLayout::Landscape;
}

void Printer::Landscape(bool landscape) {
    Device().setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    hasSetup_ = true;
}

// Points equal device units here, truncated: Letter with 18-point margins gives 612 - 36 = 576, 8
// inches.
qint64 Printer::PageWidth() const {
    return static_cast<qint64>(Device().pageLayout().paintRect(QPageLayout::Point).width());
}

qint64 Printer::PageHeight() const {
    return static_cast<qint64>(Device().pageLayout().paintRect(QPageLayout::Point).height());
}

// Measured from where drawing starts: Letter with an 18-point left margin gives 612 - 18 = 594.
qint64 Printer::PaperRight() const {
    const QPageLayout layout = Device().pageLayout();
    return static_cast<qint64>(layout.fullRect(QPageLayout::Point).width() -
                               layout.paintRect(QPageLayout::Point).left());
}

void Printer::PageSetup(QWidget* parent) {
    // Kept for a cancelled dialog; text without Margin means no set-up, so the dialog starts from
    // the default set-up text.
    const QString saved = SetupString();
    if (!saved.contains(QStringLiteral("Margin"), Qt::CaseInsensitive))
        SetupString(setupSource() ? setupSource()() : QString());
    if (platform::CurrentPrintDialogs().PageSetup(Device(), parent)) {
        hasSetup_ = true; // what the dialog chose is the set-up now
        return;
    }
    SetupString(saved);
}

// A null job returns before mFinished changes, so isPrinting stays false; the Page takes height
// before width.
std::shared_ptr<Page> Printer::OpenPage() {
    std::shared_ptr<PrintJob> job = platform::CurrentPrintDialogs().Open(Device());
    if (!job) return nullptr;
    auto page = std::make_shared<Page>(job, PageHeight(), PageWidth(), shared_from_this());
    mFinished = false;
    return page;
}

std::shared_ptr<Page> Printer::StartPrinting() {
    return ErrorReportingProperties::GuardOr<std::shared_ptr<Page>>(
        nullptr, QStringLiteral(" Printer-StartPrinting"), [&] { return OpenPage(); });
}

std::shared_ptr<Page> Printer::StartPrintingWithDialog(QWidget* parent) {
    return ErrorReportingProperties::GuardOr<std::shared_ptr<Page>>(
        nullptr, QStringLiteral(" Printer-StartPrintingWithDialog"), [&]() -> std::shared_ptr<Page> {
            // Cancelled: no job is opened, so nothing is half open and nothing is reported.
            if (!platform::CurrentPrintDialogs().Print(Device(), parent)) return nullptr;
            return OpenPage();
        });
}

} // namespace kestrolane
