#pragma once

#include "UPrintDefs.h"

#include <string>

struct _cairo;
struct _cairo_surface;

// The drawing state of one local print device, shared with its context.
// While the printer is open, a cairo context draws on a PDF surface whose
// bytes collect in `job`: the page is the whole sheet at the printer's
// resolution, one device pixel per unit. EndPrint hands the bytes to the
// spooler as one job.
struct ULocalPrintEnviroment
{
    _cairo* m_pCairo = nullptr;           // null while the printer is closed
    _cairo_surface* m_pSurface = nullptr; // the PDF surface m_pCairo draws on
    std::string m_Job;                    // the PDF stream written so far
    bool m_bJobStarted = false;           // StartPrint began a job on this opening
    std::string m_JobTitle;               // UTF-8

    // The printer as the spooler reported it when it was opened.
    std::string m_PrinterName;
    int m_nPrinterState = -1; // 1 online, 0 offline, -1 unknown
    std::string m_Media;      // PWG name; empty for the printer's default
    int m_nDpiX = 0;
    int m_nDpiY = 0;
    int m_nSheetWidth = 0;  // pixels
    int m_nSheetHeight = 0; // pixels
    double m_dMarginLeftMM = 0;
    double m_dMarginRightMM = 0;
    double m_dMarginTopMM = 0;
    double m_dMarginBottomMM = 0;
    int m_nPhysicalOffsetX = 0; // the left and top margins in pixels
    int m_nPhysicalOffsetY = 0;

    // Pen, brush and text: the colours survive a close and reopen, the pen
    // width and font belong to one opening.
    int m_nPenWidth = -1; // pixels; -1 before a pen was made
    int m_nPenColor = 0;  // 0xRRGGBB
    int m_nBrushColor = 0xFFFFFF;
    int m_nTextColor = 0;
    int m_nTextAlign = 0;
    bool m_bFontSet = false;
    std::string m_FontFace; // UTF-8
    int m_nFontHeight = 0;  // pixels, negative: the character height
    bool m_bFontBold = false;
    bool m_bFontItalic = false;
    bool m_bFontUnderline = false;
    bool m_bFontStrikeout = false;

    int m_nCurrentX = 0; // the point MoveToU set and LineToU moves on from
    int m_nCurrentY = 0;

    PRN_STATUS m_nStatus = PRN_OK;
};
