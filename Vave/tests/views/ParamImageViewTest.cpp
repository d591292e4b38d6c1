// The parametric image view over a computed global region study: pages and
// arrows at four and at one a page, parameter groups from the settings
// file, the "Param setting" menu's order, the group dialog, and the value
// tables and pictures it exports, read back with Python's csv and PIL.

#include "FileTestSupport.h"
#include "RunProgram.h"
#include "VaveCsvReader.h"
#include "ScopedGlobalStudy.h"
#include "UEnvironmentConfig.h"
#include "UGraphicsRoiScene.h"
#include "URoiView.h"
#include "UVaveExamDataMng.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveParamImageView.h"
#include "UVaveParamImgItem.h"
#include "UVaveParamSettingDlg.h"
#include "UViewMenu.h"
#include "ZuzudadoDOParamImgType.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Prints the picture's size and its pixels as hex RGB, row by row.
const char* const kJpegReader = R"(
import sys
from PIL import Image
img = Image.open(sys.argv[1]).convert("RGB")
print(img.size[0], img.size[1])
print(" ".join("%02x%02x%02x" % img.getpixel((x, y)) for y in range(img.size[1]) for x in range(img.size[0])))
)";

// Fixture that gives each test a freshly computed study, a profile file pointing the environment
// config into the study's folder, and a shown view. The order and the abbreviations of the
// parameters live in the globals VaveParamOrder and VaveParamAbbrList, and loading a group or
// using the menu changes the order, so both are saved on construction and put back in TearDown.
// Without that, one test's group would leak into the next.
class ParamImageViewTest : public ::testing::Test
{
protected:
    // The region is 36 by 34 pixels, the size that the picture test expects of the exported files.
    void SetUp() override { Start(QRect(2, 2, 36, 34)); }
    // Runs from SetUp and again from a test that needs another region, so it first drops what an
    // earlier run left. The view goes before the study it shows.
    void Start(const QRect& region)
    {
        m_pView.reset();
        // One exam at a time: the old one is reset before the new opens.
        m_pGlobal.reset();
        m_pGlobal = std::make_unique<ScopedGlobalStudy>(region);
        ASSERT_NE(m_pGlobal->Get(), nullptr);
        // The settings file of a user data folder of the test.
        m_User = m_pGlobal->Folder() + "/user";
        // An ofstream does not create folders, so the settings folder has to exist before
        // WriteSettings is called.
        std::filesystem::create_directories(m_User + "/Setting/VAVE");
        const std::string ini = m_pGlobal->Folder() + "/envconfig.ini";
        {
            // The block closes the stream, so the text is on disk before the config is bound to
            // the file.
            std::ofstream out(ini);
            out << "[CONFIG]\nUserDataPath=" << m_User << "\nExamFileTempDir=" << m_pGlobal->Folder() << "/root\n";
        }
        // The config is one instance for the whole process and would otherwise still be bound to
        // an earlier test's folder. The reset and the new binding come before the view is built.
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
        m_pView = std::make_unique<UVaveParamImageView>(nullptr);
        m_pView->resize(900, 500);
        m_pView->show();
    }
    // The same order as in Start, view before study, and the global lists are put back last, when
    // no view is left to use them.
    void TearDown() override
    {
        m_pView.reset();
        m_pGlobal.reset();
        VaveParamOrder = m_SavedOrder;
        VaveParamAbbrList = m_SavedAbbrs;
    }
    // Replaces the whole settings file. The temporary stream is destroyed at the end of the
    // statement, so the text is written out before the caller goes on to load it.
    void WriteSettings(const std::string& text)
    {
        std::ofstream(m_User + "/Setting/VAVE/VAVE_Setting.ini", std::ios::binary) << text;
    }
    QString Label() const { return m_pView->m_pPageLabel->text(); }
    // isVisible() is true only when the parents are shown too, so a view that was never shown
    // would report no arrows whatever its page count.
    bool ArrowsShown() const { return m_pView->m_pLeftButton->isVisible() && m_pView->m_pRightButton->isVisible(); }
    // Reads the global order list, not the tiles, so tests that care about the tiles have to check
    // their hidden state separately.
    QStringList Shown() const
    {
        QStringList names;
        for (int type : VaveParamOrder)
            names << VaveParamAbbrs.value(type);
        return names;
    }
    // With -c the file becomes sys.argv[1] of the script. A failed run is a non-fatal failure that
    // prints the output, and the caller still gets that output.
    std::string Python(const char* script, const std::string& file)
    {
        std::string output;
        EXPECT_EQ(RunProgram({"/usr/bin/python3", "-c", script, file}, output), 0) << output;
        return output;
    }

    // Initialised when gtest constructs the fixture, which is before SetUp, so the copies hold the
    // lists as they were before the test touched them.
    const QVector<int> m_SavedOrder = VaveParamOrder;
    const QVector<std::string> m_SavedAbbrs = VaveParamAbbrList;
    std::unique_ptr<ScopedGlobalStudy> m_pGlobal;
    std::string m_User;
    // Declared after the study, so by reverse destruction the view would go first even without
    // TearDown.
    std::unique_ptr<UVaveParamImageView> m_pView;
};

TEST_F(ParamImageViewTest, TwelveTypesAtFourAPageWrapAround)
{
    m_pView->UpdateParamImages();
    EXPECT_EQ(m_pView->m_nPageCount, 3);
    EXPECT_EQ(Label(), "1/3");
    // Going left from the first page wraps to the last. The label counts from one and the stack
    // from zero, so "3/3" is index 2.
    m_pView->m_pLeftButton->click();
    EXPECT_EQ(Label(), "3/3");
    EXPECT_EQ(m_pView->m_pStackedWidget->currentIndex(), 2);
    m_pView->m_pRightButton->click();
    EXPECT_EQ(Label(), "1/3");
    // Moves to page 2 first, so that the label check after the resize shows that resizing keeps
    // the page.
    m_pView->m_pRightButton->click();
    m_pView->resize(700, 400);
    QApplication::processEvents();
    EXPECT_EQ(Label(), "2/3");
    // The left arrow is a 30 pixel square centred in the left ninth of the view: 700 / 9 = 77, 77
    // / 2 = 38, 38 - 15 = 23, and vertically 200 - 15 = 185.
    EXPECT_EQ(m_pView->m_pLeftButton->geometry(), QRect((700 / 9) / 2 - 15, 400 / 2 - 15, 30, 30));
    EXPECT_EQ(m_pView->m_pZoomButton->geometry(), QRect(700 - 15, 5, 10, 10));
    QSignalSpy zoom(m_pView.get(), SIGNAL(resizeClicked()));
    m_pView->m_pZoomButton->click();
    EXPECT_EQ(zoom.count(), 1);
}

TEST_F(ParamImageViewTest, GroupsFromTheSettingsFile)
{
    // In the C++ source "\\t" puts a backslash and a t into the file, not a tab. A name counts
    // only when that separator follows it, so "PkI\\tAUC" gives PkI alone. An unknown name is
    // skipped without ending the list, and a current group that is not in the file gives an empty
    // list and "0/0". Five names at four a page make two pages, the one case with arrows.
    const struct
    {
        const char* value;
        const char* current;
        const char* shown;
        const char* label;
        bool arrows;
    } cases[] = {
        {"PkI\\tAUC\\tAT\\tWiAUC\\tRT\\t", "G", "PkI,AUC,AT,WiAUC,RT", "1/2", true},
        {"PkI\\tAUC", "G", "PkI", "1/1", false},
        {"PkI\\tNope\\tSR\\t", "G", "PkI,SR", "1/1", false},
        {"PkI\\t", "Other", "", "0/0", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        WriteSettings(std::string("[Group]\nG=") + c.value + "\n[Current_Group_Name]\nCurrent_Group_Name=" +
                      c.current + "\n");
        // Each case needs a new view, because a view reads the file only on its first
        // LoadParamGroup.
        m_pView = std::make_unique<UVaveParamImageView>(nullptr);
        m_pView->show();
        m_pView->LoadParamGroup();
        EXPECT_EQ(Shown().join(','), c.shown);
        EXPECT_EQ(Label(), c.label);
        EXPECT_EQ(ArrowsShown(), c.arrows);
        // The name is kept even when no such group exists, as with "Other".
        EXPECT_EQ(m_pView->m_strGroupName, c.current);
        const int n = int(VaveParamOrder.size());
        // All twelve tiles exist in every case and only the first n are unhidden. isHidden() is
        // used because a tile on a page that is not in front is not visible, though it is not
        // hidden either.
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(!m_pView->m_vecItems[i]->isHidden(), i < n) << i;
    }
    // Five names: the fifth tile heads page 2 and the hidden ones keep their
    // places.
    WriteSettings("[Group]\nG=PkI\\tAUC\\tAT\\tWiAUC\\tRT\\t\n[Current_Group_Name]\nCurrent_Group_Name=G\n");
    m_pView = std::make_unique<UVaveParamImageView>(nullptr);
    m_pView->show();
    m_pView->LoadParamGroup();
    // Tile 4 belongs to page 4 / 4 = 1, at its first cell.
    auto* grid = static_cast<QGridLayout*>(m_pView->m_vecPages[1]->layout());
    EXPECT_EQ(grid->itemAtPosition(0, 0)->widget(), m_pView->m_vecItems[4]);
    EXPECT_TRUE(m_pView->m_vecItems[5]->sizePolicy().retainSizeWhenHidden());
    EXPECT_EQ(m_pView->m_vecItems[4]->GetTitleLabel()->text(), "RT(s)");
    // Later calls only refresh: a changed file is not read again.
    WriteSettings("[Group]\nG=SR\\t\n[Current_Group_Name]\nCurrent_Group_Name=G\n");
    // The file now holds one name, so a second read would give a list of one instead of five.
    m_pView->LoadParamGroup();
    EXPECT_EQ(Shown().size(), 5);
}

TEST_F(ParamImageViewTest, SwitchingThePageSize)
{
    WriteSettings("[Group]\nG=PkI\\tAUC\\tAT\\t\n[Current_Group_Name]\nCurrent_Group_Name=G\n");
    m_pView->LoadParamGroup();
    EXPECT_EQ(Label(), "1/1");
    EXPECT_FALSE(ArrowsShown());
    // At one a page there is a stacked page for each of the twelve tiles, hidden ones included,
    // while the label counts just the three shown types. Hence "1/3" beside twelve pages.
    m_pView->m_pSwitchButton->click();
    EXPECT_EQ(m_pView->m_nItemsPerPage, 1);
    EXPECT_EQ(Label(), "1/3");
    EXPECT_TRUE(ArrowsShown());
    EXPECT_EQ(m_pView->m_vecPages.size(), 12);
    m_pView->m_pRightButton->click();
    // The tiles are laid out anew on a switch: page 1 now holds tile 1, where at four a page it
    // would start with tile 4.
    EXPECT_EQ(static_cast<QGridLayout*>(m_pView->m_vecPages[1]->layout())->itemAtPosition(0, 0)->widget(),
              m_pView->m_vecItems[1]);
    m_pView->m_pSwitchButton->click();
    EXPECT_EQ(m_pView->m_nItemsPerPage, 4);
    EXPECT_EQ(Label(), "1/1");
    EXPECT_FALSE(ArrowsShown());
    EXPECT_EQ(m_pView->m_vecPages.size(), 3);
    // Going back to four a page must not unhide the tiles outside the group: three names leave
    // tile 2 shown and tile 3 hidden.
    EXPECT_FALSE(m_pView->m_vecItems[2]->isHidden());
    EXPECT_TRUE(m_pView->m_vecItems[3]->isHidden());
}

TEST_F(ParamImageViewTest, MenuRebuildsTheListInMenuOrder)
{
    WriteSettings("[Group]\nG=AT\\tPkI\\t\n[Current_Group_Name]\nCurrent_Group_Name=G\n");
    m_pView->LoadParamGroup();
    ASSERT_EQ(Shown().join(','), "AT,PkI");
    QSignalSpy titles(m_pView.get(), SIGNAL(sigUpdateSheetTitle(QVector<ZuzudadoDOParamImgType>)));
    QStringList boxes;
    // Sending the context menu event blocks until the menu closes, so the work on the open menu is
    // queued beforehand and runs inside the menu's own event loop.
    QTimer::singleShot(0, [this, &boxes] {
        for (QCheckBox* box : m_pView->m_vecParamCheckBoxes)
            boxes << QString::number(box->isChecked());
        ASSERT_EQ(m_pView->m_vecParamCheckBoxes.size(), 12);
        m_pView->m_vecParamCheckBoxes[1]->setChecked(true); // AUC
        m_pView->m_pMenu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10));
    QApplication::sendEvent(m_pView.get(), &event);
    // Read before the new tick: the boxes stand in menu order, with PkI first and AT third,
    // although the file lists AT first.
    EXPECT_EQ(boxes.join(""), "101000000000");
    EXPECT_EQ(m_pView->m_pMenu, nullptr);
    // One more tick rebuilds the whole list from the boxes, so AT and PkI change places and the
    // order from the file is lost.
    EXPECT_EQ(Shown().join(','), "PkI,AUC,AT");
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles[0][0].value<QVector<ZuzudadoDOParamImgType>>().size(), 3);
}

TEST_F(ParamImageViewTest, GroupDialogSwitchesOnlyToAnotherGroup)
{
    WriteSettings("[Group]\nA=PkI\\t\nB=AUC\\tSR\\t\n[Current_Group_Name]\nCurrent_Group_Name=A\n");
    m_pView->LoadParamGroup();
    QSignalSpy titles(m_pView.get(), SIGNAL(sigUpdateSheetTitle(QVector<ZuzudadoDOParamImgType>)));
    // Picks a group in the dialog and confirms it. The timer is queued before the click, because
    // the click does not return until the dialog is closed.
    const auto choose = [this](const QString& name) {
        QTimer::singleShot(0, [this, name] {
            auto* dialog = m_pView->findChild<UVaveParamSettingDlg*>();
            ASSERT_NE(dialog, nullptr);
            const auto rows = dialog->m_pTable->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(rows.size(), 1);
            dialog->m_pTable->setCurrentItem(rows[0]);
            dialog->OnOKButtonClicked();
        });
        m_pView->m_pSettingButton->click();
    };
    // Confirming the group that is already current emits no signal and leaves the list alone.
    choose("A");
    EXPECT_EQ(titles.count(), 0);
    EXPECT_EQ(Shown().join(','), "PkI");
    choose("B");
    EXPECT_EQ(titles.count(), 1);
    EXPECT_EQ(Shown().join(','), "AUC,SR");
    EXPECT_EQ(m_pView->m_strGroupName, "B");
    // The data manager holds the group name as well, and it has to agree with the view after a
    // switch.
    EXPECT_EQ(UVaveExamDataMng::GetInstance()->GetCurGroupName(), "B");
}

TEST_F(ParamImageViewTest, ValueTableOfASmallRegionReplacesALongerFile)
{
    // Replaces the study from SetUp by one of 3 by 2 pixels, small enough to compare all six
    // values.
    Start(QRect(2, 2, 3, 2));
    WriteSettings("[Group]\nG=PkI\\t\n[Current_Group_Name]\nCurrent_Group_Name=G\n");
    m_pView->LoadParamGroup();
    ScopedTempDir out;
    const std::string data = out.Path() + "/ParamImageData/Data";
    std::filesystem::create_directories(data);
    // The old file is longer than the new table, so text left over from it would show up as extra
    // or broken rows.
    std::ofstream(data + "/PkI.csv") << std::string(4000, 'x') << "\n";
    ASSERT_TRUE(m_pView->ExportParamImageData(QString::fromStdString(out.Path())));
    std::vector<float> values(6);
    ASSERT_TRUE(m_pGlobal->Get()->GetParamImageValues(values.data(), PARAM_IMG_PKI));
    std::istringstream lines(Python(kVaveCsvReader, data + "/PkI.csv"));
    std::string line;
    std::getline(lines, line);
    // The reader prints the kind of line ending first, then one line per row with its cells joined
    // by "|".
    EXPECT_EQ(line, "crlf");
    int row = 0;
    while (std::getline(lines, line))
    {
        // Stops a surplus row before it would index past the six values.
        ASSERT_LT(row, 2);
        QStringList cells = QString::fromStdString(line).split('|');
        // Each value followed by a comma, the last one too.
        ASSERT_EQ(cells.size(), 4) << line;
        EXPECT_TRUE(cells[3].isEmpty());
        for (int x = 0; x < 3; ++x)
        {
            const double want = values[size_t(row * 3 + x)];
            // The text carries a limited number of digits, so the bound is relative to the value.
            // The small constant keeps it above zero when the value is 0.
            EXPECT_NEAR(cells[x].toDouble(), want, std::abs(want) * 1e-5 + 1e-30) << line;
        }
        ++row;
    }
    // The loop checks only rows that are there, so a missing one is caught here.
    EXPECT_EQ(row, 2);
}

TEST_F(ParamImageViewTest, PicturesReadBackWithinJpegTolerance)
{
    WriteSettings("[Group]\nG=PkI\\tAT\\t\n[Current_Group_Name]\nCurrent_Group_Name=G\n");
    m_pView->LoadParamGroup();
    ScopedTempDir out;
    ASSERT_TRUE(m_pView->ExportParamImages(QString::fromStdString(out.Path())));
    for (int type : {PARAM_IMG_PKI, PARAM_IMG_AT})
    {
        const std::string name = VaveParamAbbrs.value(type).toStdString();
        SCOPED_TRACE(name);
        std::istringstream read(Python(kJpegReader, out.Path() + "/ParamImageData/Image/" + name + ".jpg"));
        int w = 0;
        int h = 0;
        read >> w >> h;
        ASSERT_EQ(w, 36);
        ASSERT_EQ(h, 34);
        const std::vector<QRgb> pixels = UVaveParamImgItem::StudyPixels(m_pGlobal->Get(), type);
        ASSERT_EQ(pixels.size(), size_t(w * h));
        // Luma: the format halves the colour resolution (4:2:0), which
        // one-pixel colour details of a map do not survive.
        const auto luma = [](uint32_t rgb) {
            return 0.299 * double((rgb >> 16) & 0xFF) + 0.587 * double((rgb >> 8) & 0xFF) + 0.114 * double(rgb & 0xFF);
        };
        double error = 0;
        // The script prints the pixels row by row, the same order as StudyPixels, so one running
        // index serves both.
        for (int i = 0; i < w * h; ++i)
        {
            std::string hex;
            read >> hex;
            error += std::abs(luma(uint32_t(std::stoul(hex, nullptr, 16))) - luma(pixels[size_t(i)]));
        }
        // JPEG is lossy, so the mean difference over the 1224 pixels is bounded, at 3 of 255
        // levels, instead of asking for equal pixels.
        EXPECT_LT(error / (w * h), 3.0);
    }
    // Without a study the folders are made and nothing is written.
    m_pGlobal->Forget();
    ScopedTempDir empty;
    EXPECT_TRUE(m_pView->ExportParamImageData(QString::fromStdString(empty.Path())));
    EXPECT_TRUE(m_pView->ExportParamImages(QString::fromStdString(empty.Path())));
    EXPECT_TRUE(std::filesystem::is_empty(empty.Path() + "/ParamImageData/Data"));
    EXPECT_TRUE(std::filesystem::is_empty(empty.Path() + "/ParamImageData/Image"));
}
} // namespace

namespace
{
TEST_F(ParamImageViewTest, RegionSceneOverEveryTileWithItsCursorAndShapes)
{
    // The scene is local and dies before TearDown destroys the view, so it has to be cleared from
    // the view within the test.
    UGraphicsRoiScene scene(nullptr);
    // Without a scene the shape slots change nothing.
    m_pView->slotOnTraceROITrigered();
    m_pView->SetRoiScene(&scene, QRectF(2, 2, 36, 34));
    for (UVaveParamImgItem* item : m_pView->m_vecItems)
        ASSERT_NE(item->GetRoiView(), nullptr);
    // The expected types differ from row to row, so a slot that did nothing would leave the
    // previous type and fail.
    const struct
    {
        void (UVaveParamImageView::*slot)();
        int type;
    } shapes[] = {{&UVaveParamImageView::slotOnTraceROITrigered, 2},
                  {&UVaveParamImageView::slotOnEllipseROITrigered, 1},
                  {&UVaveParamImageView::slotOnRectROITrigered, 0}};
    for (const auto& shape : shapes)
    {
        (m_pView.get()->*shape.slot)();
        EXPECT_EQ(scene.m_nRoiType, shape.type);
    }
    for (bool drawing : {true, false})
    {
        m_pView->SetRoiCursor(drawing);
        const Qt::CursorShape want = drawing ? Qt::CrossCursor : Qt::ArrowCursor;
        for (UVaveParamImgItem* item : m_pView->m_vecItems)
        {
            EXPECT_EQ(item->GetRoiView()->cursor().shape(), want);
            // The viewport is the widget under the mouse and can have a cursor of its own, so it
            // is checked besides the view.
            EXPECT_EQ(item->GetRoiView()->viewport()->cursor().shape(), want);
        }
    }
    m_pView->ClearRoiScene();
    EXPECT_EQ(m_pView->m_pRoiScene, nullptr);
    for (UVaveParamImgItem* item : m_pView->m_vecItems)
        EXPECT_EQ(item->GetRoiView(), nullptr);
    // The tiles have no region view any more, so this call has to cope with their null pointers.
    m_pView->SetRoiCursor(true);
}
} // namespace
