#pragma once
// Printing the file list on a Qt printer, in the framework's order of calls: prepare (the print
// dialog), begin (fonts, measures, page count), one print call per page, end. The view holds one
// CListPrint; print and preview both run through RunPrintJob.
#include "core/display_formats.h"
#include "output/print_layout.h"

#include <QFont>
#include <QFontMetrics>

#include <functional>
#include <optional>

class CListControl;
class QPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

// The settings a print job is laid out by, taken when it starts.
struct PrintSettings {
    bool fullPaths = true; // the record layout, with each file's full path (PrintPath)
    DisplayFormats formats;
};

// One print job or preview as the printing calls see it.
struct CPrintInfo {
    QPrinter* m_pPrinter = nullptr;
    bool m_bPreview = false;
    bool m_bDirect = false; // print without the print dialog
    bool m_bToFile = false; // the job goes to a PDF file named for this job only
    int m_nCurPage = 1;     // the page being printed, from 1
    int m_nFromPage = 0;    // the range chosen in the print dialog; 0: from the first / to the last
    int m_nToPage = 0;
    int m_nMaxPage = 0xFFFF; // set when printing begins
    int m_nCopies = 1;       // copies drawn by the job itself: a preview shows one
    bool m_bCollate = true;  // each copy whole (1 2 1 2), or each page repeated (1 1 2 2)
    PrintSettings m_settings;
    // Told before each page is drawn, with the pages drawn and the pages of the whole job; false
    // stops the job. Unset: every page is drawn without a word.
    std::function<bool(int done, int total)> m_progress;

    void SetMaxPage(int page) { m_nMaxPage = page; }
    int GetFromPage() const;
    int GetToPage() const;
};

// Widths of texts in the printer fonts, on the printer (print and preview measure alike).
class CPrinterMeasure : public IPrintTextMeasure {
  public:
    CPrinterMeasure(const QFont& regular, const QFont& bold, QPaintDevice* device);
    int TextWidth(PrintFont font, std::string_view text) const override;
    const QFontMetrics& Metrics(PrintFont font) const { return font == PrintFont::Bold ? m_bold : m_regular; }

  private:
    QFontMetrics m_regular;
    QFontMetrics m_bold;
};

class CListPrint {
  public:
    explicit CListPrint(const CListControl& list) : m_list(list) {}

    // Shows the print dialog unless the job is direct or a preview; false when cancelled. On a
    // machine without printers the job goes to a PDF file that the user names.
    bool OnPreparePrinting(CPrintInfo& info, QWidget* parent);
    void OnBeginPrinting(QPainter& dc, CPrintInfo& info);
    void OnPrint(QPainter& dc, CPrintInfo& info);
    void OnEndPrinting(QPainter& dc, CPrintInfo& info);

    // The printer fonts exist from OnBeginPrinting to OnEndPrinting; the measures stay until the
    // next job measures again.
    std::optional<QFont> m_fontPrint;
    std::optional<QFont> m_fontPrintBold;
    CPrintMeasures m_measures;

  private:
    const CListControl& m_list;
};

// Runs begin, the pages in range (m_nCopies times, collated or not) and end on info's printer,
// whose output is already set up. False when the printer could not be started or finished, or
// when m_progress stopped the job, which is then aborted on the printer.
bool RunPrintJob(CListPrint& print, CPrintInfo& info);
