#pragma once
// The printed pages of the file list, toolkit-free: from the printer's measures, the texts of a
// page with their positions and fonts. Positions are printer device units, x to the right and y
// downwards from the top left of the printable area; y is the top of a text line. The printing
// code only draws what this returns, so print and preview cannot differ.
#include "core/display_formats.h"
#include <string>
#include <string_view>
#include <vector>

class CListControl;

enum class PrintFont { Regular, Bold };

struct PrintText {
    int x = 0;
    int y = 0;
    PrintFont font = PrintFont::Regular;
    std::string text; // UTF-8
};

// Widths of texts in the two printer fonts, measured on the printer.
class IPrintTextMeasure {
  public:
    virtual ~IPrintTextMeasure() = default;
    virtual int TextWidth(PrintFont font, std::string_view text) const = 0;
};

// What a print job measures when it begins; kept until the next job measures again.
struct CPrintMeasures {
    int m_nPrintCharWidth = 0;      // C: average character width of the bold font
    int m_nPrintLineHeight = 0;     // L: character height plus external leading of the bold font
    int m_nPrintLinesPerPage = 0;   // file lines per page, table layout
    int m_nPrintRecordsPerPage = 0; // files per page, record layout
    int m_nPageWidth = 0;           // H: printable width
    int m_nPageHeight = 0;          // V: printable height
};

// number * numerator / denominator, rounded half away from zero; -1 when denominator is 0.
int MulDiv(int number, int numerator, int denominator);
// The printer fonts' character height: 8 points at the printer's vertical resolution.
int PrintFontHeight(int logPixelsY);

// The measures of a page from the bold font's C and L and the printable area H x V. A page
// always holds at least one file in either layout, however short it is.
CPrintMeasures MeasurePrintPage(int charWidth, int lineHeight, int pageWidth, int pageHeight);

// Pages for rows files in the layout in force (printPath: record layout); at least 1.
int PrintPageCount(int rows, const CPrintMeasures& measures, bool printPath);

// The texts of page (counted from 1) of list, footer included, sizes and dates in formats.
std::vector<PrintText> LayoutPrintPage(const CListControl& list, int page, bool printPath,
                                       const CPrintMeasures& measures, const IPrintTextMeasure& measure,
                                       const DisplayFormats& formats);
