#pragma once

#include "UFilePrint.h"

class UIfPageDrawDelegate;
class UIfPrinterPainter;
class UPrintContext;
class UPrintDC;

// Prints an area-tree (IF) file page by page: the page walker draws each
// page element on the printer painter, one sheet per page.
class ZUF_GUI_EXPORT UIFPrint : public UFilePrint
{
public:
    UIFPrint() = default;
    ~UIFPrint() override;

    bool Print(const std::string& path, const PrnSrvDataType& printer) override;
    bool DrawPage(const std::string&, int) override { return true; }
    // Prints every page of the file on the open device.
    void ParseIF(const std::string& path);

    UPrintDC* GetDevice() const { return m_pDc; }

private:
    void Release();

    UPrintDC* m_pDc = nullptr;
    UPrintContext* m_pPrintContext = nullptr;
    int m_nHorzRes = 0;
    int m_nVertRes = 0;
    UIfPageDrawDelegate* m_pDelegate = nullptr;
    UIfPrinterPainter* m_pPainter = nullptr;

    // The status whose box is open.
    static int s_nShownStatus;
};
