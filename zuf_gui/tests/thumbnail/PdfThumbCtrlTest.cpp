// The PDF page thumbnails over a three-page document that cairo writes:
// the page keys, the physical zooms, the fit-page and fit-width
// resolutions against the Python model, a file that cannot be opened and a
// page that renders to nothing. No page parser is made here (the PDF
// view's tests render with one), so only its absence is reported.

#include "MUPDFDocument.h"
#include "UNewListView.h"
#include "UPdfThumbCtrl.h"
#include "USinglePdfParserManager.h"
#include "UThumbListModel.h"

#include "PdfDocumentTest.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
const std::string kPdfModel = std::string(TEST_DATA_DIR) + "/thumbnail/pdf_pages.py";

class PdfThumbCtrlTest : public PdfDocumentTest
{
protected:
    void SetUp() override
    {
        PdfDocumentTest::SetUp();
        m_pView = new UNewListView(m_pParent, 5, 0, 0, 800, 600, nullptr);
        m_pCtrl = std::make_unique<UPdfThumbCtrl>(m_pView);
        m_Pdf = m_Dir.Path() + "/three.pdf";
        ASSERT_EQ(RunProgram({"/usr/bin/python3", kPdfModel, "make", m_Pdf}), 0);
    }
    void TearDown() override
    {
        m_pCtrl.reset();
        PdfDocumentTest::TearDown();
    }
    // The resolution the model gives for the first page as the library
    // renders it before any zoom.
    int ModelResolution(int mode)
    {
        EXPECT_TRUE(MUPDFDocument::Pdf_Open(m_Pdf.c_str(), 1));
        MUPDFDocument::Pdf_ShowPage(1, 0);
        const int w = MUPDFDocument::GetImgWidth(), h = MUPDFDocument::GetImgHeight();
        const int resolution = MUPDFDocument::GetResolution();
        MUPDFDocument::Pdf_Close();
        MUPDFDocument::ReleaseForTesting();
        std::string out;
        EXPECT_EQ(RunProgram({"/usr/bin/python3", kPdfModel, "zoom", std::to_string(mode), "800", "600", "20", "100",
                              std::to_string(w), std::to_string(h), std::to_string(resolution)},
                             out),
                  0);
        return std::atoi(out.c_str());
    }

    UNewListView* m_pView = nullptr;
    std::unique_ptr<UPdfThumbCtrl> m_pCtrl;
    std::string m_Pdf;
};
} // namespace

TEST_F(PdfThumbCtrlTest, PagesGetKeysAndPhysicalZoomsTheirResolution)
{
    ScopedAssertRecorder asserts;
    m_pCtrl->DisplayPDF(m_Pdf.c_str(), UPdfThumbCtrl::ZOOM_PHYSICAL_125);
    EXPECT_EQ(m_pCtrl->GetPageCount(), 3);
    EXPECT_EQ(m_pCtrl->GetTotalPages(), 3);
    EXPECT_EQ(UPdfThumbCtrl::s_physicDPI, 96);
    EXPECT_EQ(m_pCtrl->GetZoomDpi(), 120);
    ASSERT_EQ(m_pCtrl->GetCount(), 3);
    for (int row = 0; row < 3; ++row)
    {
        char name[256] = "";
        m_pCtrl->GetFileName(row, name);
        EXPECT_EQ(std::string(name), m_Pdf + "-" + std::to_string(row + 1) + ".PDF");
        UVariant icon;
        m_pCtrl->GetModel()->Data(m_pCtrl->GetModel()->Index(row, 0, m_pView->GetRootIndex()), icon, IconFileRole);
        EXPECT_STREQ(icon.AsString(), "");
    }
    // Cells hold the page at 120 dpi (2 inches wide: 240) plus the margin.
    EXPECT_EQ(m_pView->ItemWidth(), 800);
    EXPECT_EQ(m_pView->ItemHeight(), 120 + 100);
    m_pCtrl->Zoom(UPdfThumbCtrl::ZOOM_PHYSICAL_150);
    EXPECT_EQ(m_pCtrl->GetZoomDpi(), 144);
    m_pCtrl->Zoom(UPdfThumbCtrl::ZOOM_PHYSICAL);
    EXPECT_EQ(m_pCtrl->GetZoomDpi(), 96);
    // No page parser was made here: only its absence is reported.
    const std::vector<std::string>& reported = asserts.Reported();
    EXPECT_EQ(std::count(reported.begin(), reported.end(), "m_pManager"), 1);
}

TEST_F(PdfThumbCtrlTest, FitZoomsFollowTheModel)
{
    for (UPdfThumbCtrl::ENUM_ZOOM_FACTOR zoom : {UPdfThumbCtrl::ZOOM_FIT_PAGE, UPdfThumbCtrl::ZOOM_FIT_WIDTH})
    {
        SCOPED_TRACE(zoom);
        const int expected = ModelResolution(zoom);
        EXPECT_GT(expected, 0);
        ScopedAssertRecorder asserts;
        UPdfThumbCtrl ctrl(m_pView);
        ctrl.DisplayPDF(m_Pdf.c_str(), zoom);
        EXPECT_EQ(ctrl.GetZoomDpi(), expected);
        MUPDFDocument::Pdf_Close();
        MUPDFDocument::ReleaseForTesting();
    }
}

TEST_F(PdfThumbCtrlTest, UnreadableFileAndEmptyPageKeepTheResolution)
{
    ScopedAssertRecorder asserts;
    m_pCtrl->DisplayPDF(m_Pdf.c_str(), UPdfThumbCtrl::ZOOM_PHYSICAL_125);
    ASSERT_EQ(m_pCtrl->GetZoomDpi(), 120);
    const std::string broken = m_Dir.Path() + "/broken.pdf";
    WriteWholeFile(broken, "%PDF-1.4 not really");
    asserts.Clear();
    m_pCtrl->DisplayPDF(broken.c_str(), UPdfThumbCtrl::ZOOM_PHYSICAL);
    ASSERT_FALSE(asserts.Reported().empty());
    EXPECT_EQ(asserts.Reported()[0], "0");
    EXPECT_EQ(m_pCtrl->GetPageCount(), 3);
    EXPECT_EQ(m_pCtrl->GetZoomDpi(), 120);
    // Nothing open: the page renders to no size, which gives no new
    // resolution.
    m_pCtrl->Zoom(UPdfThumbCtrl::ZOOM_FIT_PAGE);
    m_pCtrl->Zoom(UPdfThumbCtrl::ZOOM_FIT_WIDTH);
    EXPECT_EQ(m_pCtrl->GetZoomDpi(), 120);
    m_pCtrl->Zoom(static_cast<UPdfThumbCtrl::ENUM_ZOOM_FACTOR>(9));
    EXPECT_EQ(m_pCtrl->GetZoomDpi(), 120);
}

TEST_F(PdfThumbCtrlTest, PhysicalResolutionComesFromTheLayoutKey)
{
    m_Keys.Set("Machine_Physic_DPI", "144");
    UPdfThumbCtrl ctrl(m_pView);
    EXPECT_EQ(UPdfThumbCtrl::s_physicDPI, 144);
    m_Keys.Set("Machine_Physic_DPI", "0");
    UPdfThumbCtrl kept(m_pView);
    EXPECT_EQ(UPdfThumbCtrl::s_physicDPI, 144);
    // The class value is the process's: put the default back.
    UPdfThumbCtrl::s_physicDPI = 96;
}
