// One box of each kind painted into a memory picture of its screen (the
// capture's painting of its subtree, each object inside its clip region)
// against the delegate oracle: the box and each of its parts painted by its
// own delegate at the rectangle the box reports for it.

#include "BoxTestSupport.h"
#include "DelegateOracle.h"
#include "UButtonUIDelegate.h"
#include "UConfirmDlg.h"
#include "UConfirmExDlg.h"
#include "UDialogTitleUIDelegate.h"
#include "UGraphObjectCapture.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UMessageDialogUIdel.h"
#include "UMultiTextUIDel.h"
#include "UPainter.h"
#include "URegion.h"
#include "UUIManager.h"
#include "UWarningDlg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
class PaintOracleWarningDlg : public UWarningDlg
{
public:
    PaintOracleWarningDlg(UObject* parent, const UImage* icon) : UWarningDlg(parent, 0x7801, 40, 30, 200, 60, icon) {}
};

class PaintOracleConfirmDlg : public UConfirmDlg
{
public:
    explicit PaintOracleConfirmDlg(UObject* parent) : UConfirmDlg(parent, 0x7802, 40, 30, 180, 50, "Go", "Stop") {}
};

// The boxes' scene: the delegate oracle's skin, the boxes' delegates and
// layout keys, and the main screen.
class BoxPaintOracleTest : public BoxDialogTest
{
protected:
    void SetUp() override
    {
        BoxDialogTest::SetUp();
        m_pSkin = std::make_unique<DelegateSkinScope>();
        // The box keys again over the skin's layout file.
        m_Keys.Set("ZUF_DIALOG_TITLE_HEIGHT", "30");
        m_Keys.Set("ZUF_COMMON_DLG_BUTTON_WIDTH", "80");
        m_Keys.Set("ZUF_COMMON_DLG_BUTTON_HEIGHT", "28");
        m_Keys.Set("XMarginSpace", "10");
        m_Keys.Set("YMarginSpace", "8");
        m_Keys.Set("XMarginBetweenButtons", "6");
        UUIManager* ui = UUIManager::Instance();
        ui->RegisterUIDelegate(15, new UMessageDialogUIdel);
        ui->RegisterUIDelegate(14, new UDialogTitleUIDelegate);
        ui->RegisterUIDelegate(8, new UButtonUIDelegate);
        ui->RegisterUIDelegate(26, new UMultiTextUIDel);
    }
    void TearDown() override
    {
        // The screens' regions took rectangles of the skin scope's pool:
        // they give them back before it goes.
        m_Main.Hide();
        m_Second.Hide();
        m_pSkin.reset();
        BoxDialogTest::TearDown();
    }

    // What the capture paints of the box: its screen's painting cut to it.
    static std::vector<uint32_t> Captured(UGraphObject& box)
    {
        std::unique_ptr<UImage> image(UGraphObjectCapture(&box).SaveImg(static_cast<IMG_RGB_FORMAT>(1), false, false));
        if (image == nullptr)
            return {};
        return std::vector<uint32_t>(image->Data(), image->Data() + image->Width() * image->Height());
    }
    // The oracle: the box, then every part of it, each by its delegate
    // inside the rectangle it reports, the parts over the box.
    // painted: the ids of the parts that changed the picture.
    static std::vector<uint32_t> Expected(UGraphObject& box, std::vector<int>* painted)
    {
        const int bx = box.GetPosi()->GetX();
        const int by = box.GetPosi()->GetY();
        const int w = box.GetWidth();
        const int h = box.GetHeight();
        UImage image(w, h, nullptr, 0);
        UImageDevice device(&image);
        auto paint = [&](UGraphObject& part) {
            UAbstractUIDelegate* del = part.GetUIDelegate();
            if (del == nullptr || !part.IsVisible())
                return;
            const int x = part.GetPosi()->GetX() - bx;
            const int y = part.GetPosi()->GetY() - by;
            URegion region(URect(x, y, x + part.GetWidth(), y + part.GetHeight()));
            region &= URect(0, 0, w, h);
            UPainter painter(&device, &device, &region, x, y, &region);
            del->Paint(&painter, &part);
        };
        paint(box);
        for (UGraphObject* part : PartsOf(box))
        {
            const std::vector<uint32_t> before(image.Data(), image.Data() + w * h);
            paint(*part);
            if (painted != nullptr && before != std::vector<uint32_t>(image.Data(), image.Data() + w * h))
                painted->push_back(part->GetId());
        }
        return std::vector<uint32_t>(image.Data(), image.Data() + w * h);
    }
    static std::vector<UGraphObject*> PartsOf(UGraphObject& box)
    {
        std::vector<UGraphObject*> parts;
        for (int id : {0x1004003, -2, kOkButton, kCancelButton, 0x100402C, 0x100402D})
        {
            if (auto* part = dynamic_cast<UGraphObject*>(box.ChildWithId(id)))
                parts.push_back(part);
        }
        return parts;
    }
    void ExpectBoxScene(const std::string& name, UBaseDialog& box)
    {
        SCOPED_TRACE(name);
        box.Show();
        ASSERT_TRUE(box.IsVisible());
        const std::vector<uint32_t> actual = Captured(box);
        ASSERT_EQ(actual.size(), static_cast<size_t>(box.GetWidth()) * box.GetHeight());
        std::vector<int> painted;
        const std::vector<uint32_t> expected = Expected(box, &painted);
        const std::vector<uint32_t> blank(expected.size(), 0u);
        EXPECT_NE(expected, blank) << "the oracle paints nothing";
        // The title bar and the text draw over the box; the buttons' skin
        // pictures are not in the oracle's skin, so they draw nothing here
        // (their places are the layout tests' business).
        EXPECT_EQ(painted, (std::vector<int>{0x1004003, -2}));
        int differ = 0;
        for (size_t i = 0; i < actual.size(); ++i)
            differ += actual[i] != expected[i] ? 1 : 0;
        EXPECT_EQ(differ, 0) << name << ": pixels that differ";
        box.Hide();
    }

    std::unique_ptr<DelegateSkinScope> m_pSkin;
};
} // namespace

TEST_F(BoxPaintOracleTest, EachBoxPaintsAsItsPartsDelegatesAtTheirRectangles)
{
    const UImage* icon = UIconLib::Instance()->LoadIcon(UString("Skin_Message_Icon"), true);
    ASSERT_NE(icon, nullptr);
    {
        PaintOracleWarningDlg warning(&m_Main, icon);
        warning.SetTitle("Warning");
        warning.SetLabel("The probe is not connected.");
        ExpectBoxScene("warning", warning);
    }
    {
        PaintOracleConfirmDlg confirm(&m_Main);
        confirm.SetTitle("Delete");
        confirm.SetLabel("Delete the exam?");
        ExpectBoxScene("confirmation", confirm);
    }
    {
        std::unique_ptr<UConfirmExDlg> three(UConfirmExDlgTestAccess::Make(&m_Main, 200, 40));
        three->SetTitle("Save");
        three->SetLabel("Save the report?");
        ExpectBoxScene("three buttons", *three);
    }
}
