#pragma once
// Printer: the program's printer set-up and the door to its print jobs.
//
// It keeps the page set-up (paper, orientation, margins) as a set-up string of our own (see
// report/core/printer_setup_text.h), runs the page-setup dialog starting from the default set-up
// text, opens print jobs with or without the print dialog, and answers the resolution the page
// items convert inches with: 72 units per inch, whatever the printer (the report constants are
// made for it; output stays vector-sharp).
//
// A fresh printer has no set-up string (the empty text) and uses the platform's default page;
// a string set, or a confirmed page-setup dialog, gives it one, which then always contains
// "Margin". Nothing here is stored on disk.
//
// The platform printer (QPrinter) under it is made on first use (a set-up text given, page
// setup, printing, a page property asked): making it loads the print system, which a run that
// prints nothing never needs.
//
// Failures: StartPrinting, StartPrintingWithDialog and the constructor report through the
// error record (labels " Printer-..."); the start operations then answer null. PageSetup and
// the properties pass failures to their caller.

#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace kestrolane {

class Page;

class Printer : public std::enable_shared_from_this<Printer> {
public:
    // The designed constructor: a new set-up; setupString, when not empty, is applied to it.
    static std::shared_ptr<Printer> Create(const QString& setupString);
    explicit Printer(const QString& setupString);
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    QString SetupString() const;
    void SetupString(const QString& text);
    bool isPrinting();
    qint64 HorizontalResolution() const { return kUnitsPerInch; }
    qint64 VerticalResolution() const { return kUnitsPerInch; }
    qint64 LeftOffset() const { return 0; }
    qint64 TopOffset() const { return 0; }
    bool Landscape() const;
    void Landscape(bool landscape);
    // The page as the set-up offers it for drawing, in device units: the sheet less the
    // set-up's own margins (the job's drawing surface covers exactly this).
    qint64 PageWidth() const;
    qint64 PageHeight() const;
    // The sheet's right edge, device units from the page's left: the page width and the set-up's
    // right margin, as far as anything drawn past the page still lands on the paper.
    qint64 PaperRight() const;

    // The page-setup dialog, starting from the default set-up text when the set-up has none;
    // a cancelled dialog puts the set-up string back exactly as it was.
    void PageSetup(QWidget* parent);
    std::shared_ptr<Page> StartPrinting();
    // Null when the user cancels the print dialog: then no job was opened and nothing reported.
    std::shared_ptr<Page> StartPrintingWithDialog(QWidget* parent);
    void EndPrinting() { mFinished = true; }
    // One-sheet jobs with no cancel key to poll: never cancelled.
    static bool UserCancelled() { return false; }

    // The default set-up text (the program installs the reader of "PrinterSetupString2.txt");
    // none installed: the empty text, which keeps the platform's default.
    using SetupSource = std::function<QString()>;
    static void SetDefaultSetupSource(SetupSource source);

    // The platform printer, made here when it is still missing (output file and format are set
    // here, e.g. by tests).
    QPrinter& PlatformPrinter() { return Device(); }
    // How many platform printers were made in this run.
    static qint64 PlatformPrintersMade();

    static constexpr qint64 kUnitsPerInch = 72;

private:
    std::shared_ptr<Page> OpenPage();
    QPrinter& Device() const;
    // Made by Device; defaultLayout_ is the platform's page as it was made.
    mutable std::unique_ptr<QPrinter> mPrinterSetup;
    mutable QPageLayout defaultLayout_;
    bool hasSetup_ = false;
    bool mFinished = true;
};

} // namespace kestrolane
