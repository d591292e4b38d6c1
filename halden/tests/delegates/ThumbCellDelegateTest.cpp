// The touch panel's thumbnail cell, painted through the delegate and
// compared pixel for pixel with the same scene drawn by direct painter
// calls: the frame picture chosen by the cell's state, the check box under
// the frame's lower left, the stress-echo mark at the lower left, the busy
// mark, the flow-imaging text, the custom items and the number in the
// touch panel's number colour; rows without data; the thumbnail marked as
// painted; the painter's font kept.

#include "HaldenInit.h"
#include "UTouchPadNewListViewUIDel.h"

#include "UColorInfoFile.h"
#include "UCustomAutoDefineDataSet.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UNewListView.h"
#include "UThumbImage.h"
#include "UUIDelegateBuilder.h"
#include "UVariant.h"
#include "UViewItemStyleOption.h"

#include "ScopedGuiFonts.h"
#include "ViewSceneOracle.h"
#include "ViewTableModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
constexpr int kItemW = 110, kItemH = 80;
constexpr unsigned kNumberColour = 0xFF40E0A0u;

std::string Clip(int i)
{
    return ViewThumbClip(i);
}

class ThumbCellDelegateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The touch panel's own marks, made from pictures of the test skin
        // under the names the cell asks for.
        namespace fs = std::filesystem;
        m_Icons = fs::temp_directory_path() / ("thumbcell_icons_" + std::to_string(::getpid()));
        fs::create_directories(m_Icons);
        const fs::path skin = fs::path(DelegateSkinDir()) / "icons";
        const std::pair<const char*, const char*> kCopies[] = {
            {"Skin_Thumb_StressEcho", "StressEchoIcon"},
            {"Skin_Thumb_Busy", "TouchPanel_Image_Busyness"},
            {"Dialog_CheckBox_Selected_Float", "TouchPanel_CheckBox_Selected_Normal_Dark"},
            {"Dialog_CheckBox_Unselected_Float", "TouchPanel_CheckBox_Unselected_Normal_Dark"},
        };
        for (const auto& [from, to] : kCopies)
            fs::copy_file(skin / (std::string(from) + ".png"), m_Icons / (std::string(to) + ".png"),
                          fs::copy_options::overwrite_existing);
        UIconLib::Instance()->AddIconFilesDir(UString(m_Icons.c_str()));
        const fs::path colours = m_Icons / "ColorInfo.ini";
        std::ofstream(colours) << "[Color]\nTHUMBNAILAS_NONCINE_FONT=0xFF40E0A0\n";
        UColorInfoFile::GetInstance()->LoadIniFile(colours.c_str());
        ASSERT_EQ(static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue("THUMBNAILAS_NONCINE_FONT")),
                  kNumberColour);
        for (const char* name : {"StressEchoIcon", "TouchPanel_Image_Busyness",
                                 "TouchPanel_CheckBox_Selected_Normal_Dark", "ThumbDelete", "Skin_Thumb_Picture"})
            ASSERT_NE(ViewIcon(name), nullptr) << name;
    }
    void TearDown() override { std::filesystem::remove_all(m_Icons); }

    std::unique_ptr<UNewListView> MakeView(ViewTableModel* model)
    {
        return ViewMakeThumbList(model, m_Skin.Font(), 130, 100, kItemW, kItemH, 1);
    }
    // The cell painter alone at the option's rectangle.
    std::vector<uint32_t> PaintCell(UTouchPadNewListViewUIDel& del, UNewListView* view, const UModelIndex& index,
                                    const UViewItemStyleOption& option)
    {
        return ViewScenePaint(
            *view,
            [&](UPainter& p) {
                del.InitPainter(&p, view);
                del.PaintThumbListCellOnTop(view, index, option);
            },
            nullptr);
    }
    // The number of a cell, right-aligned 4 pixels in from the content's
    // lower right, moved left by the layout's share of the frame width.
    void DrawNumber(UPainter& p, int number, int x1, int y1, int shift)
    {
        UFontDescriptor* font = m_Skin.GroupFont("ThumbNumber");
        const std::string text = std::to_string(number);
        const UFontDescriptor* previous = p.GetFont();
        p.SetFont(font);
        const int w = font->GetStringDim(text.c_str()).width;
        p.SetPenColor(kNumberColour);
        p.WriteString(x1 - 4 - w - shift, y1 - 4 - font->MaxGlyphHeight(), w, text.c_str());
        p.SetFont(previous);
    }

    ViewSkinScope m_Skin;
    std::filesystem::path m_Icons;
};

UViewItemStyleOption Option(int left, int top, unsigned state)
{
    UViewItemStyleOption option;
    option.m_Rect = URect(left, top, left + kItemW, top + kItemH);
    option.m_nState = state;
    return option;
}
} // namespace

// A selected, current cell under the pointer uses clip 8 with a type text
// and 16 without; with the table's entries 8 to 23 empty the fallback is
// 1 or 5. Each scene: the frame picture centred, the check box under its
// lower left, the number.
TEST_F(ThumbCellDelegateTest, FramePictureByStateAndType)
{
    struct Row
    {
        const char* name;
        const char* type;
        bool named;
        int clip;
    };
    const Row rows[] = {
        {"typed", "ab", true, 8},
        {"untyped", nullptr, true, 16},
        {"typed fallback", "ab", false, 1},
        {"untyped fallback", nullptr, false, 5},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ViewTableModel model(1, 1);
        std::unique_ptr<UNewListView> view = MakeView(&model);
        if (!row.named)
            for (int i = 8; i < 24; ++i)
                view->SetThumbnaiClipPasteImgName("", i);
        const UModelIndex index = model.Index(0, 0, UModelIndex());
        if (row.type != nullptr)
            model.SetText(0, 0, row.type, IconFileRole);
        else
            model.SetData(index, UVariant(), IconFileRole, false);
        const UViewItemStyleOption option = Option(10, 8, 0x40u | 0x8u | 0x800u);
        UTouchPadNewListViewUIDel del;
        const std::vector<uint32_t> actual = PaintCell(del, view.get(), index, option);
        const std::vector<uint32_t> expected = ViewScenePaint(
            *view,
            [&](UPainter& p) {
                const UImage* frame = ViewIcon(Clip(row.clip).c_str());
                ASSERT_NE(frame, nullptr);
                const int x0 = 10 + (kItemW - frame->Width()) / 2, y0 = 8 + (kItemH - frame->Height()) / 2;
                const int x1 = x0 + frame->Width(), y1 = y0 + frame->Height();
                p.CopyPicture(x0, y0, frame, 0x010203u);
                const UImage* box = ViewIcon("TouchPanel_CheckBox_Selected_Normal_Dark");
                p.CopyPicture(x0 - 20, y1 - box->Height() + 20, box, 0);
                DrawNumber(p, 1, x1, y1, 10 * frame->Width() / 100);
            },
            view->GetTextFont());
        EXPECT_NE(expected, ViewScenePaint(*view, [](UPainter&) {}, nullptr));
        EXPECT_EQ(DiffPictures("painter", "make_painter_refs.py", DelegateFileName(std::string("tp_thumb_") + row.name),
                               actual, expected, kViewCanvasW, kViewCanvasH),
                  0);
    }
}

// Every mark of a full cell in its place and order: the thumbnail with the
// delete mark, the frame, the unselected check box, the flow-imaging text
// and a custom text and icon in the cell's text colour, the stress-echo
// mark at the lower left, the busy mark at the right, the number; the
// painter's font is the same afterwards and the thumbnail is marked
// painted.
TEST_F(ThumbCellDelegateTest, FullCellMarksInOrder)
{
    ViewTableModel model(1, 1);
    std::unique_ptr<UNewListView> view = MakeView(&model);
    const UModelIndex index = model.Index(0, 0, UModelIndex());
    ViewMarkThumbCell(model, index);
    model.SetText(0, 0, "PW", ThumbDescriptionRole);
    const UViewItemStyleOption option = Option(12, 6, 0);

    UTouchPadNewListViewUIDel del;
    const UFontDescriptor* fontAfter = nullptr;
    const UFontDescriptor* fontBefore = nullptr;
    const std::vector<uint32_t> actual = ViewScenePaint(
        *view,
        [&](UPainter& p) {
            del.InitPainter(&p, view.get());
            fontBefore = p.GetFont();
            del.PaintThumbListCellOnTop(view.get(), index, option);
            fontAfter = p.GetFont();
        },
        m_Skin.Font());
    EXPECT_EQ(fontAfter, fontBefore);

    UFontDescriptor* streamix = m_Skin.GroupFont("Streamix");
    UFontDescriptor* small = m_Skin.GroupFont("Small");
    const std::vector<uint32_t> expected = ViewScenePaint(
        *view,
        [&](UPainter& p) {
            const UImage* picture = ViewIcon("Skin_Thumb_Picture");
            const int px = 12 + (kItemW - picture->Width()) / 2, py = 6 + (kItemH - picture->Height()) / 2;
            p.CopyPicture(px, py, picture, 0);
            p.CopyPicture(px, py, ViewIcon("ThumbDelete"), 0);
            // Unselected, neither current nor under the pointer, typed: 15.
            const UImage* frame = ViewIcon(Clip(15).c_str());
            const int x0 = 12 + (kItemW - frame->Width()) / 2, y0 = 6 + (kItemH - frame->Height()) / 2;
            const int x1 = x0 + frame->Width(), y1 = y0 + frame->Height();
            p.CopyPicture(x0, y0, frame, 0x010203u);
            const UImage* box = ViewIcon("TouchPanel_CheckBox_Unselected_Normal_Dark");
            p.CopyPicture(x0 - 20, y1 - box->Height() + 20, box, 0);
            const UFontDescriptor* previous = p.GetFont();
            // The flow-imaging text, centred, above the layout's lift (4).
            p.SetFont(streamix);
            const int w = std::min(streamix->GetStringDim("PW").width, x1 - x0 - 10);
            int cutW = 0, g = 0;
            UPainter::TextCut(w, cutW, g, "PW", streamix, false);
            p.SetPenColor(0xC8C8C8u);
            p.WriteText((x0 + x1 - w) / 2, std::max(y0 - 5, y1 - 4 - g), w, std::min(g, y1 - 4 - y0 - 5), "PW", 3, 0,
                        0);
            p.SetFont(small);
            p.WriteText(x0 + 2, y0 + 2, x1 - (x0 + 2) - 5, y1 - (y0 + 2) - 5, "Hi", 3, 0, 0);
            p.SetFont(previous);
            p.CopyPicture(x0 + 30, y0 + 3, ViewIcon("Skin_Cell_Icon"), 0);
            const UImage* echo = ViewIcon("StressEchoIcon");
            p.CopyPicture(x0 + 5, y1 - echo->Height() - 5, echo, 0);
            const UImage* busy = ViewIcon("TouchPanel_Image_Busyness");
            p.CopyPicture(x1 - busy->Width() - 5, (y0 + y1 - busy->Height()) / 2, busy, 0);
            DrawNumber(p, 1, x1, y1, 10 * frame->Width() / 100);
        },
        m_Skin.Font());
    EXPECT_EQ(DiffPictures("painter", "make_painter_refs.py", DelegateFileName("tp_thumb_full"), actual, expected,
                           kViewCanvasW, kViewCanvasH),
              0);
    UVariant after;
    index.Data(ThumbRole, after);
    ASSERT_NE(after.AsThumb(), nullptr);
    EXPECT_TRUE(after.AsThumb()->GetPictureFlag());
}

// A row without data shows clip 24 centred in the cell and nothing else;
// without a view nothing is drawn.
TEST_F(ThumbCellDelegateTest, EmptyRowAndNoView)
{
    ViewTableModel model(1, 1);
    std::unique_ptr<UNewListView> view = MakeView(&model);
    const UViewItemStyleOption option = Option(5, 4, 0x40u);
    UTouchPadNewListViewUIDel del;
    const std::vector<uint32_t> actual = PaintCell(del, view.get(), UModelIndex(), option);
    const std::vector<uint32_t> expected = ViewScenePaint(
        *view,
        [&](UPainter& p) {
            const UImage* empty = ViewIcon(Clip(24).c_str());
            ASSERT_NE(empty, nullptr);
            p.CopyPicture(5 + (kItemW - empty->Width()) / 2, 4 + (kItemH - empty->Height()) / 2, empty, 0);
        },
        view->GetTextFont());
    EXPECT_EQ(DiffPictures("painter", "make_painter_refs.py", DelegateFileName("tp_thumb_empty"), actual, expected,
                           kViewCanvasW, kViewCanvasH),
              0);
    const std::vector<uint32_t> backdrop = ViewScenePaint(*view, [](UPainter&) {}, nullptr);
    EXPECT_NE(expected, backdrop);
    const std::vector<uint32_t> none = ViewScenePaint(
        *view,
        [&](UPainter& p) {
            del.InitPainter(&p, view.get());
            del.PaintThumbListCellOnTop(nullptr, model.Index(0, 0, UModelIndex()), option);
        },
        nullptr);
    EXPECT_EQ(none, backdrop);
}

// A view painted through the delegate the builder gives under the
// registered name paints its cells with the touch panel's cell painter:
// the same picture as a delegate of the class, not the list delegate's.
TEST_F(ThumbCellDelegateTest, RegisteredDelegatePaintsTouchPanelCells)
{
    ViewTableModel model(1, 1);
    std::unique_ptr<UNewListView> view = MakeView(&model);
    model.SetText(0, 0, "se", IconFileRole);
    UUIDelegateBuilder::Instance()->ResetForTesting();
    HaldenInit().InitUIDelegateBuilder();
    UString name(UTouchPadNewListViewUIDel::kRegisteredName);
    std::unique_ptr<UAbstractUIDelegate> built(UUIDelegateBuilder::Instance()->CreateUIDelegate(name));
    UUIDelegateBuilder::Instance()->ResetForTesting();
    ASSERT_NE(built, nullptr);
    UTouchPadNewListViewUIDel own;
    UNewListViewUIDel list;
    const auto paint = [&](UAbstractUIDelegate& del) {
        return ViewScenePaint(*view, [&](UPainter& p) { del.Paint(&p, view.get()); }, nullptr);
    };
    const std::vector<uint32_t> byBuilt = paint(*built);
    EXPECT_EQ(byBuilt, paint(own));
    EXPECT_NE(byBuilt, paint(list));
}
