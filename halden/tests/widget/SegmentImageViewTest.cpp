// The segment colour-map views over a Pillow-made colour map: configuration
// reading (duplicates, defaults, hostile counts and paths), fills and
// outlines pixel-exact against a model of the same map, clicks and mouse
// reports by segment, and the zoomed load into the temporary folder.

#include "FileTestSupport.h"
#include "KernelTestSupport.h"
#include "RecordingParentWidget.h"
#include "ReferenceImage.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedEnvConfig.h"
#include "UBovineImageView.h"
#include "UChildMessage.h"
#include "UColorChangableWidget.h"
#include "UEroseView.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UMessage.h"
#include "UPainter.h"
#include "UPicture.h"
#include "URegion.h"
#include "UWMSImageView.h"
#include "UWMSImageViewForSE.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace
{
// Loads segment views from small configuration files and compares what they paint with images
// computed by a Python model from the same colour map. A map colour marks the pixels of a segment,
// and the configuration ties that colour to an id, a position and labels. PaintSegment renders one
// segment view off screen, Expected runs the model, and DiffSegment compares the two. The fixture
// makes a fresh map in a temporary folder and a recording parent that collects the requests sent
// up by the views.
constexpr int kMapW = 48;
constexpr int kMapH = 32;
constexpr unsigned kLeft = 0xFF112233u;
constexpr unsigned kTopRight = 0xFF445566u;
constexpr unsigned kBottomRight = 0xFF778899u;

// Writes eight upper-case digits without a prefix, the form in which the script receives its
// colours.
std::string Hex(unsigned v)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%08X", v);
    return text;
}

std::string Script()
{
    return GuiFixture("segments/segment_ref.py");
}

// The assertion leaves only this helper, so the caller goes on after a failure. Called from SetUp,
// a failure still keeps the test body from running.
void MakeMap(const std::string& path, int w = kMapW, int h = kMapH)
{
    ASSERT_EQ(RunProgram({"/usr/bin/python3", Script(), "map", path, std::to_string(w), std::to_string(h)}), 0);
}

// Runs the model on the given image and reads back the pixels it wrote. The name becomes the file
// name in the build folder, so two calls with the same name overwrite each other's result. A
// failed run is a non-fatal failure because a function that returns a value cannot use the fatal
// form.
std::vector<uint32_t> Expected(const std::string& png, unsigned key, unsigned fill, int edge, unsigned edgeColour,
                               const std::string& name)
{
    const std::string out = std::string(TEST_BINARY_DIR) + "/" + name + ".expected-model.argb";
    EXPECT_EQ(RunProgram({"/usr/bin/python3", Script(), "expect", png, Hex(key), Hex(fill), std::to_string(edge),
                          Hex(edgeColour), out}),
              0);
    return ReadArgb(out);
}

// What a segment view paints in a pass whose paint region is its own clip
// region, as the screen gives it: painted where it lies (the views' parents
// lie at (0, 0) in these tests), then cut out at the view's place.
std::vector<uint32_t> PaintSegment(UEroseView* view)
{
    // The clip region is generated first because the painter below works on a copy of it.
    view->GenerateClipRegion();
    const int w = view->GetWidth();
    const int h = view->GetHeight();
    const int x0 = view->GetPosi()->GetX();
    const int y0 = view->GetPosi()->GetY();
    // The image starts at (0, 0) and reaches to the view's lower right corner, because painting
    // happens at the view's own place. A 24 by 16 view at (3, 3) would need 27 by 19 pixels, of
    // which only the view's part is returned.
    UImage image(x0 + w, y0 + h, nullptr, 0);
    {
        // The inner block ends the painter and the device before the pixels are read.
        UImageDevice device(&image);
        URegion clip(view->GetClipRegion());
        UPainter painter(&device, &device, &clip, x0, y0, &clip);
        view->Paint(&painter);
    }
    std::vector<uint32_t> out;
    out.reserve(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.push_back(*static_cast<const UImage&>(image).GetAddr(x0 + x, y0 + y));
    return out;
}

// Returns 0 when the painted segment equals the model. The key selects the segment's pixels in the
// image, the fill is what they should show, and an edge of 0 asks for no outline. The image must
// have the view's size, since both pixel lists are read with the view's width and height.
int DiffSegment(UEroseView* view, const std::string& png, unsigned key, unsigned fill, int edge, unsigned edgeColour,
                const std::string& name)
{
    return DiffPictures("segments", "segment_ref.py", name, PaintSegment(view),
                        Expected(png, key, fill, edge, edgeColour, name), view->GetWidth(), view->GetHeight());
}

// A configuration file of the given lines in section [Heart], beside the map.
std::string WriteConfig(const std::string& folder, const std::string& lines, const std::string& name = "cfg.ini")
{
    // The configuration names its image without a folder, so it has to lie beside the map. Using a
    // name again in the same folder replaces the earlier file.
    const std::string path = folder + "/" + name;
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // its path is returned.
    std::ofstream(path, std::ios::binary) << "[Heart]\r\n" << lines;
    return path;
}

// Three segments with ids 5, 7, 5: the repeated id names the bottom right.
const char* const kThreeSegments = "IMAGE_FILENAME=map.png\r\n"
                                   "SEGMENT_NUM=3\r\n"
                                   "INIT_COLOR=0xFF203040\r\n"
                                   "ERROR_FLAG_WIDTH=6\r\n"
                                   "SEGMENT_ID_1=5\r\n"
                                   "SEGMENT_ID_COLOR_1=FF112233\r\n"
                                   "SEGMENT_ID_POS_X_1=10\r\n"
                                   "SEGMENT_ID_POS_Y_1=16\r\n"
                                   "SEGMENT_ID_2=7\r\n"
                                   "SEGMENT_ID_COLOR_2=0xFF445566\r\n"
                                   "SEGMENT_ID_POS_X_2=36\r\n"
                                   "SEGMENT_ID_POS_Y_2=8\r\n"
                                   "SEGMENT_ID_3=5\r\n"
                                   "SEGMENT_ID_COLOR_3=FF778899\r\n"
                                   "SEGMENT_ID_POS_X_3=36\r\n"
                                   "SEGMENT_ID_POS_Y_3=24\r\n";
} // namespace

class SegmentImageViewTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_map = m_dir.Path() + "/map.png";
        MakeMap(m_map);
        // The parent lies at (0, 0), which PaintSegment relies on when it takes a view's position
        // as its place in the image.
        m_parent = new RecordingParentWidget(nullptr, 0, 0, 0, 200, 200);
    }
    void TearDown() override
    {
        // The parent goes before the base class takes down what the widgets ran on.
        delete m_parent;
        MainTaskTest::TearDown();
    }

    ScopedClipRectPool m_pools{16384};
    ScopedTempDir m_dir;
    std::string m_map;
    RecordingParentWidget* m_parent = nullptr;
};

TEST_F(SegmentImageViewTest, RepeatedIdsGiveOneSegmentInTheMapViewsAndTwoInTheSeView)
{
    const std::string cfg = WriteConfig(m_dir.Path(), kThreeSegments);

    // The entries 5, 7, 5 give two records: the third entry does not add one but changes the
    // colour of the first, which keeps its place at the front.
    auto* wms = new UWMSImageView(m_parent, 1, 0, 0, 100, 100);
    wms->LoadImageView(cfg.c_str(), "Heart", false);
    std::list<int> ids;
    wms->GetAllSegment(ids);
    EXPECT_EQ(ids, (std::list<int>{5, 7}));
    ASSERT_EQ(wms->GetSegments().size(), 2u);
    // The last colour of id 5 wins; without the initial colour each segment
    // is filled with its map colour.
    EXPECT_EQ(wms->GetSegments()[0].mColor, kBottomRight);
    EXPECT_EQ(wms->GetSegments()[1].mColor, kTopRight);
    EXPECT_EQ(wms->GetErrorFlagWidth(), 6);
    ASSERT_NE(wms->GetPicture(), nullptr);
    // Without a zoom size the picture keeps the map's 48 by 32 pixels, whatever the size of the
    // view.
    EXPECT_EQ(wms->GetPicture()->GetWidth(), kMapW);
    EXPECT_EQ(wms->GetPicture()->GetHeight(), kMapH);

    // This loader keeps a record for each entry, so id 5 appears twice and an index here is not
    // the index in the map view.
    auto* se = new UWMSImageViewForSE(m_parent, 2, 0, 0, 100, 100);
    se->LoadImageViewForSe(cfg.c_str(), "Heart", true);
    ids.clear();
    se->GetAllSegment(ids);
    EXPECT_EQ(ids, (std::list<int>{5, 7, 5}));
    // The SE loader keeps its own hatch cell.
    EXPECT_EQ(se->GetErrorFlagWidth(), 12);
    for (const auto& record : se->GetSegments())
    {
        EXPECT_EQ(record.mColor, 0xFF203040u);
        ASSERT_NE(record.mLabel, nullptr);
        // Labels and segment views hang under the picture, not under the view itself, so their
        // positions count from the picture's corner.
        EXPECT_EQ(record.mLabel->Parent(), static_cast<UObjectData*>(se->GetPicture()));
        EXPECT_EQ(record.mView->Parent(), static_cast<UObjectData*>(se->GetPicture()));
        EXPECT_EQ(record.mLabel->GetWidth(), 100);
        EXPECT_EQ(record.mLabel->GetHeight(), 30);
        // A caption of -1 leaves the label empty.
        EXPECT_STREQ(record.mLabel->GetCaption(), "");
    }
    // The 100 by 30 label is centred on the configured point (36, 8): 36 - 50 = -14 and 8 - 15 =
    // -7. A negative position is kept as it is.
    EXPECT_EQ(se->GetSegments()[1].mLabel->GetPosi()->GetX(), 36 - 50);
    EXPECT_EQ(se->GetSegments()[1].mLabel->GetPosi()->GetY(), 8 - 15);
    // No mask colour was set before this load, so the picture masks opaque black.
    EXPECT_TRUE(se->GetPicture()->BgColorMasked());
    EXPECT_EQ(se->GetPicture()->MaskedBgColor(), 0xFF000000u);

    // A caption set by id reaches both records that share the id, not just the first one found.
    se->SetSegmentCaption(5, "42");
    EXPECT_STREQ(se->GetSegments()[0].mLabel->GetCaption(), "42");
    EXPECT_STREQ(se->GetSegments()[2].mLabel->GetCaption(), "42");
    EXPECT_STREQ(se->GetSegments()[1].mLabel->GetCaption(), "");

    auto* bovine = new UBovineImageView(m_parent, 3, 0, 0, 100, 100);
    bovine->LoadImageView(cfg.c_str(), "Heart");
    ASSERT_EQ(bovine->GetSegments().size(), 2u);
    EXPECT_EQ(bovine->GetSegments()[0].mId, 5);
    EXPECT_EQ(bovine->GetSegments()[1].mId, 7);
}

TEST_F(SegmentImageViewTest, FillsAndOutlinesMatchTheModelPixelForPixel)
{
    const std::string cfg = WriteConfig(m_dir.Path(), kThreeSegments);
    auto* wms = new UWMSImageView(m_parent, 1, 0, 0, 100, 100);
    wms->LoadImageView(cfg.c_str(), "Heart", true);
    ASSERT_EQ(wms->GetSegments().size(), 2u);
    // Id 5 has to be compared with the bottom right colour, because its second entry took over the
    // record. The pointers stay usable below since the setters change the views in place.
    UEroseView* five = wms->GetSegments()[0].mView;
    UEroseView* seven = wms->GetSegments()[1].mView;

    // The initial colour fills each segment's own map pixels.
    EXPECT_EQ(DiffSegment(five, m_map, kBottomRight, 0xFF203040u, 0, 0, "wms_init_5"), 0);
    EXPECT_EQ(DiffSegment(seven, m_map, kTopRight, 0xFF203040u, 0, 0, "wms_init_7"), 0);

    wms->SetSegmentColor(7, 0xFF00C000u);
    wms->SetSegmentEdgeLine(7, 2, 0xFFFF0000u, true);
    // The record follows the fill colour; the colour of the outline does not enter it.
    EXPECT_EQ(wms->GetSegments()[1].mColor, 0xFF00C000u);
    EXPECT_EQ(DiffSegment(seven, m_map, kTopRight, 0xFF00C000u, 2, 0xFFFF0000u, "wms_edge_7"), 0);

    // 0xFFFFFFFF keeps the fill.
    wms->SetSegmentColor(7, 0xFFFFFFFFu);
    EXPECT_EQ(wms->GetSegments()[1].mColor, 0xFF00C000u);
    // The record and the view each hold the colour, so both are checked for the value that was
    // kept.
    EXPECT_EQ(seven->GetBGColor(), 0xFF00C000u);

    // The hatch cell comes from "ERROR_FLAG_WIDTH" (6 here), drawn by the
    // shaped view as the toolkit's own model of it says.
    wms->SetSegmentEdgeLine(7, 0, 0, false);
    // The outline was switched off just before, so the hatch is all that lies over the fill.
    wms->SetSegmentError(7, true);
    {
        const std::string out = std::string(TEST_BINARY_DIR) + "/wms_hatch_7.expected-model.argb";
        // The hatch has its own model script, since the segment script's arguments carry no hatch.
        // The run is checked fatally because its output file is read next.
        ASSERT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("../../../zuf_gui/tests/data/displaywidgets/erose_ref.py"),
                              "expect", m_map, Hex(kTopRight), std::to_string(kMapW), std::to_string(kMapH),
                              Hex(0xFF00C000u), "6", "2", "0", "0", out}),
                  0);
        EXPECT_EQ(DiffPictures("segments", "segment_ref.py", "wms_hatch_7", PaintSegment(seven), ReadArgb(out), kMapW,
                               kMapH),
                  0);
    }
    wms->SetSegmentError(7, false);
    // Clearing the error brings back the plain fill, so the hatch leaves nothing behind in the
    // view.
    EXPECT_EQ(DiffSegment(seven, m_map, kTopRight, 0xFF00C000u, 0, 0, "wms_no_hatch_7"), 0);

    // The SE view, without the initial colour: the map colours themselves,
    // the left segment with its hole and its half-transparent pixel left out.
    const std::string se_cfg = WriteConfig(m_dir.Path(),
                                           "IMAGE_FILENAME=map.png\r\nSEGMENT_NUM=1\r\nINIT_COLOR=0\r\n"
                                           "SEGMENT_ID_1=1\r\nSEGMENT_ID_COLOR_1=FF112233\r\n"
                                           "SEGMENT_ID_POS_X_1=5\r\nSEGMENT_ID_POS_Y_1=5\r\n",
                                           "se.ini");
    auto* se = new UWMSImageViewForSE(m_parent, 2, 0, 0, 100, 100);
    // Set before the load, because the load creates the picture that has to receive the colour.
    // Without this call the picture would mask black, as in the test above.
    se->SetMaskedBgColor(0xFF123456u, true);
    se->LoadImageViewForSe(se_cfg.c_str(), "Heart", false);
    ASSERT_EQ(se->GetSegments().size(), 1u);
    EXPECT_EQ(se->GetPicture()->MaskedBgColor(), 0xFF123456u);
    // Key and fill are the same colour here: without the initial colour a segment shows the colour
    // it has in the map.
    EXPECT_EQ(DiffSegment(se->GetSegments()[0].mView, m_map, kLeft, kLeft, 0, 0, "se_map_1"), 0);
}

TEST_F(SegmentImageViewTest, UsableSegmentsReportPressesAndMouseMovesBySegmentId)
{
    const std::string cfg = WriteConfig(m_dir.Path(), kThreeSegments);
    // Both kinds go through the same steps and must send the same requests. The SE class has its
    // own load method, hence the cast on the base pointer.
    for (bool se_kind : {false, true})
    {
        SCOPED_TRACE(se_kind ? "SE" : "WMS");
        // The parent is shared by both passes, so the events of the first must not count in the
        // second.
        m_parent->Clear();
        UWMSImageView* view = se_kind ? new UWMSImageViewForSE(m_parent, 1, 0, 0, 100, 100)
                                      : new UWMSImageView(m_parent, 1, 0, 0, 100, 100);
        if (se_kind)
            static_cast<UWMSImageViewForSE*>(view)->LoadImageViewForSe(cfg.c_str(), "Heart", true);
        else
            view->LoadImageView(cfg.c_str(), "Heart", true);
        // The map view has two records and the SE view three, but index 1 is id 7 in both.
        ASSERT_GE(view->GetSegments().size(), 2u);
        UEroseView* seven = view->GetSegments()[1].mView;

        // The segment view's press travels up (through the picture in SE).
        seven->RequestToParent(UWMSImageView::REQ_SEGMENT_PRESSED, 0);
        // A press from a child that is no segment view.
        view->GetPicture()->RequestToParent(UWMSImageView::REQ_SEGMENT_PRESSED, 0);
        // Unlike the presses, these two notices are mailed; they too must arrive with the
        // segment's id and in the order sent.
        seven->MailToParent(UWMSImageView::REQ_SEGMENT_MOUSE_IN, 0);
        seven->MailToParent(UWMSImageView::REQ_SEGMENT_MOUSE_OUT, 0);
        // A message of all zeros must add nothing to the expected events.
        UMessage idle{};
        view->HandleMessage(&idle);
        UMessage dbl{};
        dbl.Message = 0x1001038;
        view->MouseLBDoubleClick(&dbl);

        // In order: the press from segment 7, the press from the picture, which is no segment and
        // so gives -1, the mouse entering and leaving segment 7, and the double click, which
        // carries 0 and not an id.
        const std::vector<std::pair<int, long long>> want = {
            {0x1002007, 7}, {0x1002007, -1}, {0x1002008, 7}, {0x1002009, 7}, {0x100207E, 0}};
        std::vector<std::pair<int, long long>> got;
        // The parent may record other events too, so only requests from this view with one of the
        // four ids are kept, in the order they came.
        for (const auto& e : m_parent->m_Events)
            if (e.kind == RecordingParentWidget::Request && e.childId == 1 &&
                (e.id == 0x1002007 || e.id == 0x1002008 || e.id == 0x1002009 || e.id == 0x100207E))
                got.emplace_back(e.id, e.lParam);
        EXPECT_EQ(got, want);

        // Unusable: mouse-transparent; 0xFFFFFFFF leaves the colour alone.
        const unsigned before = view->GetSegments()[1].mColor;
        view->SetSegmentCanNotBeUse(7, 0xFFFFFFFFu);
        EXPECT_TRUE(seven->GetMouseTransparent());
        EXPECT_EQ(view->GetSegments()[1].mColor, before);
        // Making the segment usable undoes the mouse transparency and sets the given colour in one
        // call.
        view->SetSegmentCanBeUse(7, 0xFF0000FFu);
        EXPECT_FALSE(seven->GetMouseTransparent());
        EXPECT_EQ(view->GetSegments()[1].mColor, 0xFF0000FFu);
        // Colour only: the mouse state stays as it was.
        view->SetSegmentColor(7, 0xFF00FF00u);
        EXPECT_FALSE(seven->GetMouseTransparent());

        ScopedAssertRecorder asserts;
        // No segment has id 99, so the call is reported instead of being ignored.
        view->SetSegmentColor(99, 0xFF00FF00u);
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
        // The next pass creates its view with the same id under the same parent, so this one must
        // be gone by then.
        delete view;
    }
}

TEST_F(SegmentImageViewTest, BovineLabelColoursAndSegments)
{
    struct Case
    {
        const char* name;
        const char* colourLines;
        unsigned tip;
        unsigned value;
    };
    // A colour of 0 counts as not given: it leads to the same defaults, 65535 and 1, as a missing
    // key.
    const Case cases[] = {
        {"missing", "", 65535, 1},
        {"zero", "SEGMENT_ID_TIP_COLOR=0\r\nSEGMENT_ID_VALUE_COLOR=0\r\n", 65535, 1},
        {"set", "SEGMENT_ID_TIP_COLOR=255\r\nSEGMENT_ID_VALUE_COLOR=7\r\n", 255, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string cfg = WriteConfig(m_dir.Path(),
                                            std::string("IMAGE_FILENAME=map.png\r\nSEGMENT_NUM=2\r\n"
                                                        "INIT_COLOR=FF0A0B0C\r\n") +
                                                c.colourLines +
                                                "SEGMENT_ID_1=3\r\nSEGMENT_ID_COLOR_1=FF445566\r\n"
                                                "SEGMENT_ID_POS_X_1=30\r\nSEGMENT_ID_POS_Y_1=20\r\n"
                                                "SEGMENT_ID_TIP_POS_X_1=30\r\nSEGMENT_ID_TIP_POS_Y_1=10\r\n"
                                                "SEGMENT_ID_CAPTION_1=17\r\n"
                                                "SEGMENT_ID_2=4\r\nSEGMENT_ID_COLOR_2=FF778899\r\n"
                                                "SEGMENT_ID_POS_X_2=30\r\nSEGMENT_ID_POS_Y_2=28\r\n"
                                                "SEGMENT_ID_TIP_POS_X_2=30\r\nSEGMENT_ID_TIP_POS_Y_2=20\r\n"
                                                "SEGMENT_ID_CAPTION_2=0\r\n");
        ScopedAssertRecorder asserts;
        // The view lives on the stack and ends with each pass, well before TearDown deletes its
        // parent.
        UBovineImageView view(m_parent, 9, 0, 0, 100, 100);
        view.LoadImageView(cfg.c_str(), "Heart");
        EXPECT_EQ(view.GetTipLabelColor(), c.tip);
        EXPECT_EQ(view.GetValueLabelColor(), c.value);
        ASSERT_EQ(view.GetSegments().size(), 2u);
        const auto& first = view.GetSegments()[0];
        EXPECT_EQ(first.mTipLabel->GetFgColor(), c.tip);
        EXPECT_EQ(first.mValueLabel->GetFgColor(), c.value);
        // The configured number becomes the text of the value label.
        EXPECT_STREQ(first.mValueLabel->GetCaption(), "17");
        // The tip label is placed from its own TIP_POS keys, moved by 25 and 7: (30, 10) becomes
        // (5, 3).
        EXPECT_EQ(first.mTipLabel->GetPosi()->GetX(), 30 - 25);
        EXPECT_EQ(first.mTipLabel->GetPosi()->GetY(), 10 - 7);
        EXPECT_EQ(first.mTipLabel->GetId(), -1);
        // The load has no switch for the initial colour as the WMS views do; the configured one is
        // applied straight away.
        EXPECT_EQ(view.GetSegmentBgColor(3), 0xFF0A0B0Cu);
        EXPECT_TRUE(asserts.Reported().empty());
    }

    const std::string cfg = WriteConfig(m_dir.Path(), kThreeSegments, "three.ini");
    UBovineImageView view(m_parent, 9, 0, 0, 100, 100);
    ScopedAssertRecorder asserts;
    view.LoadImageView(cfg.c_str(), "Heart");
    ASSERT_EQ(view.GetSegments().size(), 2u);
    // An unknown segment answers the fixed background colour.
    EXPECT_EQ(view.GetSegmentBgColor(0xFF0F2941), UBovineImageView::kUnknownSegmentColor);
    EXPECT_EQ(view.GetSegmentBgColor(12345), 0xFF0F2941u);

    // The last argument decides whether the number is shown. With true the label reads 55; the
    // second call passes 56 with false, and the label is emptied instead of keeping the old
    // number.
    view.ShowSegment(7, 0xFF00AA00u, 55, true);
    EXPECT_EQ(view.GetSegmentBgColor(7), 0xFF00AA00u);
    EXPECT_STREQ(view.GetSegments()[1].mValueLabel->GetCaption(), "55");
    view.ShowSegment(7, 0xFF00AA00u, 56, false);
    EXPECT_STREQ(view.GetSegments()[1].mValueLabel->GetCaption(), "");
    view.HideSegment(7);
    // Hiding does not stop the pixel comparison further down, because it calls Paint directly on
    // the view.
    EXPECT_FALSE(view.GetSegments()[1].mView->IsVisible());
    EXPECT_FALSE(view.GetSegments()[1].mValueLabel->IsVisible());
    EXPECT_EQ(view.GetSegments()[1].mTipLabel->Parent(), static_cast<UObjectData*>(view.GetPicture()));
    // The fill is pixel-exact too.
    EXPECT_EQ(DiffSegment(view.GetSegments()[1].mView, m_map, kTopRight, 0xFF00AA00u, 0, 0, "bovine_7"), 0);

    // The views of the loop above used id 9 as well, so earlier events are dropped before the
    // press is sent.
    m_parent->Clear();
    view.GetSegments()[0].mView->RequestToParent(UBovineImageView::REQ_SEGMENT_PRESSED, 0);
    std::vector<long long> pressed;
    for (const auto& e : m_parent->EventsOf(0x1002007))
        if (e.childId == 9)
            pressed.push_back(e.lParam);
    // The first record has id 5, and its press must arrive exactly once.
    EXPECT_EQ(pressed, std::vector<long long>{5});
}

TEST_F(SegmentImageViewTest, BadConfigurationsAreReportedAndLoseNothing)
{
    // Folders nested until the configuration path passes 255 characters.
    std::string deep = m_dir.Path();
    // Each pass adds 27 characters, so the folder ends at 250 or more, and the 8 of "/cfg.ini"
    // bring the path to at least 258. Each folder name stays short; only the whole path is too
    // long.
    while (deep.size() < 250)
        deep += "/abcdefghijklmnopqrstuvwxyz";
    std::filesystem::create_directories(deep);
    // The map is copied along so that the length of the path is the only thing wrong with this
    // configuration.
    std::filesystem::copy_file(m_map, deep + "/map.png");
    const std::string long_cfg = WriteConfig(deep, kThreeSegments);
    ASSERT_GT(long_cfg.size(), 255u);
    const std::string cfg = WriteConfig(m_dir.Path(), kThreeSegments);

    auto* wms = new UWMSImageView(m_parent, 1, 0, 0, 100, 100);
    auto* se = new UWMSImageViewForSE(m_parent, 2, 0, 0, 100, 100);
    UBovineImageView bovine(m_parent, 3, 0, 0, 100, 100);
    {
        ScopedAssertRecorder asserts;
        wms->LoadImageView(long_cfg.c_str(), "Heart", true);
        se->LoadImageViewForSe(long_cfg.c_str(), "Heart", true);
        bovine.LoadImageView(long_cfg.c_str(), "Heart");
        // A null path meets the same check as an overlong one, so the four calls give four equal
        // reports.
        wms->LoadImageView(nullptr, "Heart", true);
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>(4, "strlen(cfg_file) <= UMAXPATH && NULL != cfg_file"));
    }
    // The refusal comes before anything is created: there is neither a picture nor a segment.
    EXPECT_EQ(wms->GetPicture(), nullptr);
    EXPECT_TRUE(wms->GetSegments().empty());
    EXPECT_EQ(se->GetPicture(), nullptr);
    EXPECT_EQ(bovine.GetPicture(), nullptr);

    // A loaded view keeps its segments through a refused or unreadable load.
    wms->LoadImageView(cfg.c_str(), "Heart", true);
    ASSERT_EQ(wms->GetSegments().size(), 2u);
    {
        // The reports are caught here but not compared, since this part is about what the view
        // still holds afterwards.
        ScopedAssertRecorder asserts;
        wms->LoadImageView(long_cfg.c_str(), "Heart", true);
        wms->LoadImageView((m_dir.Path() + "/missing.ini").c_str(), "Heart", true);
        // The three loads fail in different ways: a path that is too long, a file that does not
        // exist, and a section that the file lacks.
        wms->LoadImageView(cfg.c_str(), "NoSuchSection", true);
    }
    EXPECT_EQ(wms->GetSegments().size(), 2u);

    // A missing count: reported twice, then a picture without segments.
    const std::string no_count = WriteConfig(m_dir.Path(), "IMAGE_FILENAME=map.png\r\nINIT_COLOR=0\r\n", "nocount.ini");
    {
        ScopedAssertRecorder asserts;
        wms->LoadImageView(no_count.c_str(), "Heart", true);
        // The first report is for the missing key, the second for the count of 0 that results from
        // it.
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false", "0 != segment_num"}));
    }
    EXPECT_NE(wms->GetPicture(), nullptr);
    // This load does go through, so the two segments of the earlier one are replaced by none.
    EXPECT_TRUE(wms->GetSegments().empty());

    // A hostile count runs only over the keys the section has: the missing
    // ones are reported, and every id is then 0.
    const std::string huge = WriteConfig(m_dir.Path(),
                                         "IMAGE_FILENAME=map.png\r\nSEGMENT_NUM=2147483647\r\nINIT_COLOR=0\r\n"
                                         "SEGMENT_ID_1=4\r\nSEGMENT_ID_COLOR_1=FF112233\r\n",
                                         "huge.ini");
    {
        ScopedAssertRecorder asserts;
        // The SE view shows how far the loop ran, because it keeps a record for each entry. A view
        // that merges equal ids would fold the four entries with id 0 into one.
        se->LoadImageViewForSe(huge.c_str(), "Heart", true);
        // Five keys: segment 1 and four segments of missing keys.
        EXPECT_EQ(se->GetSegments().size(), 5u);
        EXPECT_GT(asserts.Count(), 0u);
    }

    // An image that does not decode leaves the view without picture.
    std::ofstream(m_dir.Path() + "/broken.png") << "not a picture";
    const std::string broken = WriteConfig(m_dir.Path(), "IMAGE_FILENAME=broken.png\r\nSEGMENT_NUM=0\r\n", "broken.ini");
    {
        ScopedAssertRecorder asserts;
        wms->LoadImageView(broken.c_str(), "Heart", true);
    }
    // The picture of the load before is gone too: an image that fails to decode empties the view,
    // while a refused path leaves it as it was.
    EXPECT_EQ(wms->GetPicture(), nullptr);
    EXPECT_TRUE(wms->GetSegments().empty());
}

TEST_F(SegmentImageViewTest, AZoomedLoadScalesIntoTheTemporaryFolder)
{
    const std::string temp = m_dir.Path() + "/wmstemp/sub";
    ScopedEnvConfig env("WmsTempDir=" + temp + "\n");
    const std::string cfg = WriteConfig(m_dir.Path(), kThreeSegments);
    auto* wms = new UWMSImageView(m_parent, 1, 0, 0, 100, 100);
    // Border and zoom size are set before the load, which uses them to scale the image and to
    // place the picture and the segment views.
    wms->SetBorderTick(3);
    // Half of 48 by 32 in both directions, so the map keeps its proportions.
    wms->SetZoomSize(24, 16);
    // A stale file of the same name is replaced.
    std::filesystem::create_directories(temp);
    // The old content is no image, so the load could not give a picture if it read this file
    // instead of writing its own.
    std::ofstream(temp + "/map.png") << "stale";
    {
        ScopedAssertRecorder asserts;
        wms->LoadImageView(cfg.c_str(), "Heart", false);
        EXPECT_TRUE(asserts.Reported().empty());
    }
    const std::string zoomed = temp + "/map.png";
    ASSERT_TRUE(std::filesystem::exists(zoomed));
    ASSERT_NE(wms->GetPicture(), nullptr);
    EXPECT_EQ(wms->GetPicture()->GetWidth(), 24);
    EXPECT_EQ(wms->GetPicture()->GetHeight(), 16);
    // The border of 3 moves the picture and the segment views alike, which keeps them lying on
    // each other.
    EXPECT_EQ(wms->GetPicture()->GetPosi()->GetX(), 3);
    ASSERT_EQ(wms->GetSegments().size(), 2u);
    for (const auto& record : wms->GetSegments())
    {
        EXPECT_EQ(record.mView->GetWidth(), 24);
        EXPECT_EQ(record.mView->GetHeight(), 16);
        EXPECT_EQ(record.mView->GetPosi()->GetY(), 3);
    }
    // The shapes are those of the zoomed file, and that file is the map
    // scaled by half (Pillow's reading of it agrees with the view's).
    EXPECT_EQ(DiffSegment(wms->GetSegments()[1].mView, zoomed, kTopRight, kTopRight, 0, 0, "zoom_7"), 0);
    const std::string half = m_dir.Path() + "/half.png";
    MakeMap(half, 24, 16);
    // Both images go through the same key and fill, so a differing pixel means a different shape.
    // The key is matched as a colour, which requires the scaled file to still contain the map's
    // own colour.
    const std::vector<uint32_t> ours = Expected(zoomed, kTopRight, 0xFF000001u, 0, 0, "zoom_ours");
    const std::vector<uint32_t> model = Expected(half, kTopRight, 0xFF000001u, 0, 0, "zoom_model");
    // Checked fatally because the loop indexes both lists by the length of the first.
    ASSERT_EQ(ours.size(), model.size());
    int differing = 0;
    for (size_t i = 0; i < ours.size(); ++i)
        differing += ours[i] != model[i];
    EXPECT_EQ(differing, 0);

    // Without the location the zoomed load stops with a report.
    ScopedEnvConfig none("Other=1\n");
    ScopedAssertRecorder asserts;
    wms->LoadImageView(cfg.c_str(), "Heart", false);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
    // The picture from the successful load does not survive this one, so the view is left without
    // any.
    EXPECT_EQ(wms->GetPicture(), nullptr);
}

TEST_F(SegmentImageViewTest, SavingAViewOffAnyScreenIsReportedAndWritesNothing)
{
    const std::string cfg = WriteConfig(m_dir.Path(), kThreeSegments);
    auto* wms = new UWMSImageView(m_parent, 1, 0, 0, 100, 100);
    wms->LoadImageView(cfg.c_str(), "Heart", true);
    const std::string out = m_dir.Path() + "/saved.bmp";
    ScopedAssertRecorder asserts;
    // The view's parent was created without a parent of its own, so no screen stands above them.
    // The report comes before any output file is made.
    wms->Save(out.c_str());
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"p_srn_reg"});
    EXPECT_FALSE(std::filesystem::exists(out));
}
