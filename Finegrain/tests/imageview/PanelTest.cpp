// The image layout panel and the parameter column: the layout buttons'
// places and signals, the panel's background from the UI folder (as the
// UI image script draws it), the text widgets' lines and heights, and the
// colour bars built from the exam's map bars by name.

#include "FileTestSupport.h"
#include "RunProgram.h"
#include "ScopedEnvConfig.h"
#include "UFinegrainPackRecords.h"
#include "USRCAnalysisManager.h"
#include "USRVaveColorBarWidget.h"
#include "USRVaveImgAdjustPanel.h"
#include "USRVaveImgParamTextWidget.h"
#include "USRVaveImgParamWidget.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class TestPanel : public USRVaveImgAdjustPanel {
public:
    using USRVaveImgAdjustPanel::USRVaveImgAdjustPanel;
    QButtonGroup* Group() const { return m_pButtonGroup; }
};

TEST(LayoutPanel, ButtonsPlacesIdsAndSignals)
{
    // The expected style sheet shows each backslash of the folder turned into a forward slash. The
    // picture's name follows the path directly, so the separator between them is the one that
    // closes UI_PATH.
    ScopedEnvConfig config("UI_PATH=C:\\ui\\images\\\n");
    TestPanel panel;
    EXPECT_EQ(panel.styleSheet(),
              "USRVaveImgAdjustPanel{border-image:url('C:/ui/images/DropDownBox_Background');border:6px;}");
    auto* grid = qobject_cast<QGridLayout*>(panel.layout());
    ASSERT_NE(grid, nullptr);
    struct Case {
        const char* text;
        int id, row, column;
    };
    // Ids run down the columns, not along the rows: 1 and 2 fill column 0, 3 and 4 column 1, and 5
    // stands alone in column 2.
    const Case cases[] = {
        {"B VAVE", 1, 0, 0}, {"VAVE B", 3, 0, 1}, {"Single", 5, 0, 2}, {"B\nVAVE", 2, 1, 0}, {"VAVE\nB", 4, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QAbstractButton* button = panel.Group()->button(c.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), c.text);
        EXPECT_TRUE(button->isCheckable());
        EXPECT_EQ(button->size(), QSize(100, 50));
        QLayoutItem* item = grid->itemAtPosition(c.row, c.column);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->widget(), button);
    }
    EXPECT_TRUE(panel.Group()->button(1)->isChecked());
    std::vector<int> layouts;
    QObject::connect(&panel, &USRVaveImgAdjustPanel::sigChangeImageLayout,
                     [&layouts](int layout) { layouts.push_back(layout); });
    // The second click on 4 finds it already checked and must still emit, so four clicks give four
    // entries; a signal tied to a change of the checked state would give three.
    for (int id : {4, 4, 1, 5})
        panel.Group()->button(id)->click();
    EXPECT_EQ(layouts, (std::vector<int>{4, 4, 1, 5}));
    EXPECT_TRUE(panel.Group()->button(5)->isChecked());
    EXPECT_FALSE(panel.Group()->button(1)->isChecked());
}

TEST(LayoutPanel, TheBackgroundIsTheDrawnPictureOfTheUiFolder)
{
    ScopedTempDir dir;
    std::string output;
    // The script has to run first, because the picture it draws is both the reference for the
    // colours and the file the panel loads.
    ASSERT_EQ(RunProgram({"/usr/bin/python3", std::string(TEST_DATA_DIR) + "/../../../scripts/make_ui_images.py",
                          dir / "UI"},
                         output),
              0)
        << output;
    const QImage drawn(QString::fromStdString(dir / "UI/DropDownBox_Background"));
    ASSERT_FALSE(drawn.isNull());
    struct Case {
        std::string folder;
        bool drawnThere;
    };
    // The test creates no second folder, so the same pixel comparisons must come out false there.
    // This shows that a match in the first case comes from the picture.
    const Case cases[] = {{dir / "UI/", true}, {dir / "empty/", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        ScopedEnvConfig config("UI_PATH=" + c.folder + "\n");
        TestPanel panel;
        // Three buttons and their margins wide, two rows high: the second
        // row's third place stays free.
        panel.resize(340, 130);
        panel.show();
        QImage image(panel.size(), QImage::Format_RGB32);
        // A new QImage holds uninitialised pixels, so a known colour goes in for places the panel
        // leaves unpainted.
        image.fill(0xFF102030u);
        panel.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        // The picture over the whole panel: its two-pixel edge at the
        // panel's edge, its fill in the free place.
        const QRgb edge = drawn.pixel(0, drawn.height() / 2), inside = drawn.pixel(drawn.width() / 2, drawn.height() / 2);
        // If both samples had one colour, the checks below could not tell the edge from the fill.
        ASSERT_NE(edge, inside);
        EXPECT_EQ(image.pixel(0, 65) == edge, c.drawnThere);
        EXPECT_EQ(image.pixel(1, 2) == edge, c.drawnThere);
        // The point lies right of two thirds of the width (about 227 of 340) and below half the
        // height (65 of 130), where no button covers the background.
        EXPECT_EQ(image.pixel(280, 95) == inside, c.drawnThere);
    }
}

class TestText : public USRVaveImgParamTextWidget {
public:
    using USRVaveImgParamTextWidget::USRVaveImgParamTextWidget;
    QString Title() const { return m_pTitleLabel->text(); }
    // 75 is QFont::Bold on the weight scale from 0 to 99.
    bool Bold() const { return m_pTitleLabel->font().weight() == 75; }
    QStringList Lines() const
    {
        QStringList out;
        for (const QLabel* label : m_vecLineLabels)
            out << label->text();
        return out;
    }
};

TEST(ParamTexts, TitleLinesAndHeight)
{
    struct Case {
        std::vector<std::string> lines;
        int maxHeight;
    };
    // The title and each line add 20 pixels: no lines give 20, one gives 40, three give 80. The
    // blank before "Flow Direction" must survive in the label's text.
    const Case cases[] = {{{}, 20}, {{"D 12.0"}, 40}, {{" Flow Direction", "O 50%", "C 75%"}, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.size());
        TestText text("SR VAVE", c.lines, nullptr);
        EXPECT_EQ(text.Title(), "SR VAVE");
        EXPECT_TRUE(text.Bold());
        QStringList expected;
        for (const std::string& line : c.lines)
            expected << QString::fromStdString(line);
        EXPECT_EQ(text.Lines(), expected);
        EXPECT_EQ(text.maximumHeight(), c.maxHeight);
    }
}

class TestParams : public USRVaveImgParamWidget {
public:
    using USRVaveImgParamWidget::USRVaveImgParamWidget;
    USRVaveColorBarWidget* Tissue() const { return m_pTissueBar; }
    USRVaveColorBarWidget* Contrast() const { return m_pContrastBar; }
    USRVaveImgParamTextWidget* ContrastText() const { return m_pContrastText; }
};

// The open exam's map bars for a scope; the manager's exam then has none
// again.
class ScopedMapBars {
public:
    explicit ScopedMapBars(std::vector<UFinegrainMapBarParam> bars)
    {
        Bars() = std::move(bars);
    }
    // Clears the list instead of putting earlier bars back, so an inner scope would leave an outer
    // one without bars.
    ~ScopedMapBars() { Bars().clear(); }
    // Hands out the live vector inside the singleton's exam, so a change made through it reaches
    // whatever reads the bars from the manager.
    static std::vector<UFinegrainMapBarParam>& Bars()
    {
        return USRCAnalysisManager::GetInstance()->GetExam().GetCineBuffer().GetParamPack().MapBars;
    }
};

UFinegrainMapBarParam Named(const std::string& name, std::uint32_t colour)
{
    UFinegrainMapBarParam bar;
    bar.Name = name;
    // One colour in each entry makes the bar plain from end to end, so a sampled pixel identifies
    // the bar at any height.
    for (std::uint32_t& v : bar.MapValue)
        v = colour;
    return bar;
}

// The colour of each column at the middle of the strip, left to right.
std::vector<QRgb> Columns(USRVaveColorBarWidget* bar)
{
    QImage image(bar->size(), QImage::Format_RGB32);
    image.fill(0xFF000000u);
    bar->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    // The strip is 24 pixels wide and centred, so a widget 120 pixels wide has it starting at 48.
    const int x0 = (bar->width() - 24) / 2;
    std::vector<QRgb> colours;
    // The samples fall at offsets 2, 8, 14 and 20. With two bars of 12 pixels, the first two hit
    // the left bar and the last two the right one.
    for (int x = x0 + 2; x < x0 + 22; x += 6)
        colours.push_back(image.pixel(x, 100));
    return colours;
}

TEST(ParamColumn, MapBarsGoToTheirBarsByExactName)
{
    // "tissue" differs from "Tissue" only in case and comes earlier, so a search that ignored case
    // would paint red, not green. "Other" belongs to neither widget and must not show up.
    ScopedMapBars bars({Named("Finegrain", 0xFF0000FFu), Named("tissue", 0xFFFF0000u),
                        Named("Tissue", 0xFF00FF00u), Named("Other", 0xFFFFFFFFu), Named("Gray", 0xFF808080u)});
    int count = 0;
    ASSERT_NE(USRCAnalysisManager::GetInstance()->GetMapBars(count), nullptr);
    ASSERT_EQ(count, 5);
    TestParams params;
    params.resize(120, 600);
    params.show(); // a child of a hidden widget renders nothing
    // One tissue bar (the whole strip), two contrast bars (12 pixels each).
    EXPECT_EQ(Columns(params.Tissue()), (std::vector<QRgb>{0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u}));
    EXPECT_EQ(Columns(params.Contrast()), (std::vector<QRgb>{0xFF0000FFu, 0xFF0000FFu, 0xFF808080u, 0xFF808080u}));
}

TEST(ParamColumn, WithoutAGroupOnlyTheTitle)
{
    // No back end: the label table is empty.
    TestParams params;
    params.resize(120, 600);
    params.show();
    const auto labels = params.ContrastText()->findChildren<QLabel*>();
    // findChildren also searches below the direct children, so a single result means no line label
    // exists at any depth; the index below needs that one label.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(), "SR VAVE");
    EXPECT_EQ(params.ContrastText()->maximumHeight(), 20);
    // With no map bars in the exam, the black that Columns fills in beforehand shows at all four
    // samples. This relies on ScopedMapBars having emptied the shared exam after other tests.
    std::vector<QRgb> none = Columns(params.Tissue());
    EXPECT_EQ(none, (std::vector<QRgb>(4, 0xFF000000u)));
}

} // namespace
