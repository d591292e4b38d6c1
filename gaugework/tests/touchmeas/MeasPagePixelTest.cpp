// One application page whose view shows two levels (the package study and
// its current sub-study), painted widget by widget, must equal the same
// scene drawn by direct painter calls at the places the layout rules give:
// the box at y 100 of the page, level i at i x 395 inside it, each level's
// buttons in the cells of its layout parameters (46 + column x (202 + 28),
// 25 + row x (140 + 35)), the current study in the selected colour and the
// blank places not at all. A stand-in delegate paints every measurement
// button as a block of its state's colour and nothing else, so that the
// picture shows where the widgets are and which are shown.

#include "TouchMeasScene.h"
#include "WidgetTreePainter.h"

#include "UAbstractUIDelegate.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UMeasCmdButton.h"
#include "UPainter.h"
#include "URegion.h"
#include "UTouchMeasItemPackageSpec.h"
#include "UTouchPadMeasAppPage.h"
#include "UTouchPadMeasScrollableCtrlBox.h"
#include "UTouchPadMeasView.h"
#include "UUIManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace touchmeas_test;

namespace
{
constexpr int kCanvasW = 1600, kCanvasH = 1000;
constexpr unsigned kBackdrop = 0xFF202830u;
constexpr unsigned kButton = 0xFF3070A0u;
constexpr unsigned kSelected = 0xFFD09030u;

class BlockDelegate : public UAbstractUIDelegate
{
public:
    void Paint(UPainter* painter, UGraphObject* target) override
    {
        auto* button = dynamic_cast<UMeasCmdButton*>(target);
        if (button != nullptr)
            painter->FillRectangle(0, 0, button->GetWidth(), button->GetHeight(),
                                   button->IsSelected() ? kSelected : kButton);
    }
};

struct Canvas
{
    Canvas()
    {
        for (int i = 0; i < kCanvasW * kCanvasH; ++i)
            image.Data()[i] = kBackdrop;
    }
    UImage image{kCanvasW, kCanvasH, nullptr, 0};
    UImageDevice device{&image};
};

class MeasPagePixelTest : public TouchMeasScene
{
protected:
    void SetUp() override
    {
        TouchMeasScene::SetUp();
        for (int type = 0; type < 400; ++type)
            UUIManager::Instance()->RegisterUIDelegate(type, new BlockDelegate());
    }
    void TearDown() override
    {
        delete page;
        page = nullptr;
        spec.reset();
        UUIManager::Instance()->ResetForTesting();
        TouchMeasScene::TearDown();
    }

    std::unique_ptr<UTouchMeasItemPackageSpec> spec;
    UTouchPadMeasAppPage* page = nullptr;
};

// Where the two pictures differ: the count and the first few points.
std::string Differences(const UImage& a, const UImage& b)
{
    std::ostringstream out;
    int count = 0;
    for (int y = 0; y < kCanvasH; ++y)
        for (int x = 0; x < kCanvasW; ++x)
        {
            const unsigned pa = a.Data()[y * kCanvasW + x];
            const unsigned pb = b.Data()[y * kCanvasW + x];
            if (pa != pb && count++ < 5)
                out << " (" << x << "," << y << ") " << std::hex << pa << "!=" << pb << std::dec;
        }
    return std::to_string(count) + " differ:" + out.str();
}
} // namespace

TEST_F(MeasPagePixelTest, TwoLevelsAtTheirPlaces)
{
    RegisterTree();
    spec = std::make_unique<UTouchMeasItemPackageSpec>(kTop, 0xFFFF, 0, true, false);
    spec->m_bHasSubStudy = true;
    ASSERT_TRUE(spec->Navigate({kSub, kTop}, true, false));
    page = new UTouchPadMeasAppPage();
    page->ResetParent(TouchAppLayer());
    page->SetWidth(kCanvasW);
    page->SetHeight(kCanvasH);
    page->Show();
    page->SetSpec(spec.get());
    page->Construct();
    UTouchPadMeasView* view = page->GetBox()->GetMeasView();
    ASSERT_EQ(view->GetLevelCount(), 2);

    Canvas painted;
    meas_test::PaintWidgetTree(page, &painted.device);

    Canvas drawn;
    const auto block = [&](int x, int y, int w, int h, unsigned colour) {
        URegion region(URect(0, 0, kCanvasW, kCanvasH));
        UPainter painter(&drawn.device, &drawn.device, &region, 0, 0);
        painter.FillRectangle(x, y, w, h, colour);
    };
    const int box_y = 100;
    const int level_h = 395;
    // Level 0: Len A, Len B, Touch Sub (current) and Touch Two in row 0.
    for (int column = 0; column < 4; ++column)
        block(46 + column * (202 + 28), box_y + 25, 202, 146, column == 2 ? kSelected : kButton);
    // Level 1: Sub Len and Touch Inner.
    for (int column = 0; column < 2; ++column)
        block(46 + column * (202 + 28), box_y + level_h + 25, 202, 146, kButton);

    EXPECT_EQ(0, std::memcmp(painted.image.Data(), drawn.image.Data(), sizeof(unsigned) * kCanvasW * kCanvasH))
        << Differences(painted.image, drawn.image);
}
