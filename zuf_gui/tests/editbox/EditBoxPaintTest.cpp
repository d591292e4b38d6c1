/*
 * Paints a caption with a selection running through it into a memory image and compares every
 * pixel with a reference image that a Python script renders for the same rows. The fixture
 * installs the font and sets the selection colours; the test then builds the selection with key
 * presses, since a box's row data exists once it has wrapped its caption. The wrapped rows are
 * read back from the box's view and handed to the script, so the comparison covers glyphs, colours
 * and row positions but not the choice of where rows break.
 */
#include "RudevUrudev.h"
#include "UColorGroup.h"
#include "UColorRoleLib.h"
#include "UEditBox.h"
#include "UEditDoc.h"
#include "UEditView.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URegion.h"

#include "../edittext/EditTestSupport.h"
#include "FileTestSupport.h"
#include "ReferenceImage.h"
#include "RunProgram.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// The script gets the first four colours as hex strings in its argument list, so a value changed
// here must be changed there too. The unfocused brush is not passed on: a box that painted with it
// would differ from the reference.
constexpr unsigned kPaintBackground = 0xFF202020u, kPaintNormal = 0xFF10E010u, kPaintSelected = 0xFFE01010u,
                   kPaintBrush = 0xFF3050A0u, kPaintUnfocusedBrush = 0xFF606060u;

class EditBoxPaintTest : public EditInputTest
{
protected:
    void SetUp() override
    {
        EditInputTest::SetUp();
        ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &m_Sans));
        UColorGroup* group = UColorRoleLib::Instance()->GetColorGroup(0);
        group->SetSysColor(UString("EDITTEXT_SELECTED_FOCUS_BACKGROUND"), kPaintBrush);
        group->SetSysColor(UString("EDITTEXT_SELECTED_NONFOCUS_BACKGROUND"), kPaintUnfocusedBrush);
        group->SetSysColor(UString("EDITTEXT_SELECTED_FONT"), kPaintSelected);
    }
    void TearDown() override
    {
        // The colour group belongs to a shared instance, so colours left in it would reach
        // whatever test runs next.
        UColorRoleLib::Instance()->GetColorGroup(0)->Clear();
        EditInputTest::TearDown();
    }
    UFontDescriptor m_Sans;
};
} // namespace

// Rows with a selection running across them, against FreeType's render of
// the same rows.
TEST_F(EditBoxPaintTest, ASelectionAcrossRowsMatchesFreeTypePixelForPixel)
{
    constexpr int W = 120, H = 80;
    struct Case
    {
        const char* name;
        int lineSpace;
        // Plain Right presses that place the caret, followed below by the number of Shift+Right
        // presses that select from there.
        int from;
        int count;
    };
    const Case cases[] = {
        {"across two rows", 0, 3, 14},
        {"across three rows with line space", 3, 2, 25},
        {"from a row start", 0, 0, 5},
    };
    ScopedTempDir dir;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* box = Make<UEditBox>(1, 10, 10, W, H);
        box->SetTextFont(&m_Sans);
        box->SetLineSpace(c.lineSpace);
        ASSERT_TRUE(box->RequestFocus());
        box->SetCaption("alpha beta gamma delta epsilon zeta");
        for (int i = 0; i < c.from; ++i)
        {
            Press(box, EditKeys::kRight);
        }
        for (int i = 0; i < c.count; ++i)
        {
            Press(box, EditKeys::kRight, 1);
        }
        const UEditView* view = box->GetView();
        ASSERT_GE(view->GetLineCount(), 2);
        UImage image(W, H, nullptr, 0);
        for (int i = 0; i < W * H; ++i)
        {
            // Pixels the painter leaves alone must equal the background the script starts from.
            image.Data()[i] = kPaintBackground;
        }
        {
            // The inner block destroys the painter and the device before the pixels are read.
            UImageDevice device(&image);
            URegion region(URect(0, 0, W, H));
            UPainter painter(&device, &device, &region, 0, 0, &region);
            box->PaintCaption(&painter, kPaintNormal);
        }
        const int step = m_Sans.LineHeight() + c.lineSpace;
        std::vector<std::string> args = {"/usr/bin/python3",
                                         GuiFixture("editbox/edit_box_rows_ref.py"),
                                         std::string(ScopedGuiFonts::kFolder) + "DejaVuSans.ttf",
                                         "12",
                                         std::to_string(RudevUrudev::GetDisplayHorizontalDPI()),
                                         std::to_string(W),
                                         std::to_string(H),
                                         std::to_string(box->GetViewXMargin()),
                                         std::to_string(box->GetViewYMargin()),
                                         std::to_string(step),
                                         std::to_string(m_Sans.LineHeight()),
                                         "FF202020",
                                         "10E010",
                                         "E01010",
                                         "3050A0",
                                         dir / "rows.argb"};
        const std::string text = box->GetCaption();
        int selectedRows = 0;
        for (int i = 0; i < view->GetLineCount(); ++i)
        {
            const UEditViewLine& line = view->GetLine(i);
            // Row offsets count from the start of their paragraph. They can index the whole
            // caption here because it has no line break and is therefore a single paragraph.
            const std::string row = text.substr(static_cast<size_t>(line.start),
                                                static_cast<size_t>(line.end - line.start));
            // Selection offsets count from the row's start. Each row adds exactly three arguments,
            // before, inside and after the selection, and empty pieces are passed as well so that
            // the triples stay aligned.
            args.push_back(row.substr(0, static_cast<size_t>(line.selStart)));
            args.push_back(row.substr(static_cast<size_t>(line.selStart),
                                      static_cast<size_t>(line.selEnd - line.selStart)));
            args.push_back(row.substr(static_cast<size_t>(line.selEnd)));
            selectedRows += line.selEnd > line.selStart ? 1 : 0;
        }
        EXPECT_GE(selectedRows, c.count > 10 ? 2 : 1);
        // The cases share one output path, so a failed run has to stop the test before an earlier
        // case's image is read as this one's.
        ASSERT_EQ(RunProgram(args), 0);
        const std::vector<uint32_t> expected = ReadArgb(dir / "rows.argb");
        const std::vector<uint32_t> actual(image.Data(), image.Data() + W * H);
        ASSERT_EQ(expected.size(), actual.size());
        int differing = 0;
        for (size_t i = 0; i < actual.size(); ++i)
        {
            // Each differing pixel is counted but just the first four are printed. The index gives
            // the position by row: with a width of 120, index 250 is (10,2).
            if (actual[i] != expected[i] && ++differing <= 4)
            {
                std::printf("(%d,%d): %08X, expected %08X\n", static_cast<int>(i % W), static_cast<int>(i / W),
                            actual[i], expected[i]);
            }
        }
        EXPECT_EQ(differing, 0);
        delete box;
    }
}
