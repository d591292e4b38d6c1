// The parameter column over an exam opened through the analysis manager:
// its text widgets carry the groups of the label table that the back end
// built from the installed label configuration, and its colour bars draw
// the exam's map bars chosen by name.

#include "FifoOpenWatch.h"
#include "FileTestSupport.h"
#include "ManagerTestSupport.h"
#include "PlainTextLabels.h"
#include "SrcExamFixture.h"
#include "UFinegrainPackRecords.h"
#include "USRCAnalysisManager.h"
#include "USRVaveColorBarWidget.h"
#include "USRVaveImgParamTextWidget.h"
#include "USRVaveImgParamWidget.h"

#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using ColumnStrings = std::vector<std::string>;

class TestParamColumn : public USRVaveImgParamWidget {
public:
    using USRVaveImgParamWidget::USRVaveImgParamWidget;
    USRVaveColorBarWidget* Tissue() const { return m_pTissueBar; }
    USRVaveColorBarWidget* Contrast() const { return m_pContrastBar; }
    USRVaveImgParamTextWidget* ContrastText() const { return m_pContrastText; }
    USRVaveImgParamTextWidget* TissueText() const { return m_pTissueText; }
};

// A text widget's labels, title first.
ColumnStrings ColumnTexts(const USRVaveImgParamTextWidget* widget)
{
    ColumnStrings out;
    for (const QLabel* label : widget->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        out.push_back(label->text().toStdString());
    return out;
}

QImage RenderedColumn(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(0xFF000000u);
    widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

struct ParamColumn : ManagerTest {
    int opened = 0;
    void TearDown() override
    {
        USRCAnalysisManager::GetInstance()->Close();
        ManagerTest::TearDown();
    }
    // The installed label configuration.
    std::string ConfigLines() const override
    {
        return ManagerTest::ConfigLines() + "ParamGroupConfigFile=" + std::string(TEST_DATA_DIR) +
               "/../../resources/ParamGroupConfig.xml\n";
    }

    // Opens an exam whose map bars have these names.
    bool OpenExam(const ColumnStrings& barNames)
    {
        // The bars take the place of the fixture's, right after their count.
        std::vector<BEElement> elements;
        for (BEElement e : BEElements()) {
            if (e.path.rfind("MapBarSection/MapBarParam", 0) == 0)
                continue;
            if (e.path != "MapBarSection/MapBarNum") {
                elements.push_back(e);
                continue;
            }
            e.value = double(barNames.size());
            elements.push_back(e);
            for (std::size_t i = 0; i < barNames.size(); ++i) {
                const std::string at = "MapBarSection/MapBarParam" + std::to_string(i) + "/";
                // Only the first bar gives a range and a unit.
                elements.push_back({at + "Name", 't', 0, barNames[i]});
                elements.push_back({at + "Max", 'f', i == 0 ? 1.5 : -9999.0, ""});
                elements.push_back({at + "Min", 'f', -0.5, ""});
                elements.push_back({at + "MapValue", 'M', double(3 + 4 * i), ""});
                elements.push_back({at + "Unit", 't', 0, "mm"});
            }
        }
        // A file of its own each time: the files unpacked beside an exam
        // are kept and read again on the next opening.
        ++opened;
        const std::string src = dir / "src", dcm = dir / ("exams/IMG0" + std::to_string(opened) + ".DCM");
        std::filesystem::remove_all(src);
        std::filesystem::create_directories(src);
        SrcExamFiles files;
        if (!WriteSrcFiles(src, VMFixture(), elements, files)) {
            ADD_FAILURE() << "the exam's files could not be written";
            return false;
        }
        if (!PackSrcExam(dcm, files, {"--region", "100,50,400,300", "--region", "500,50,800,300"})) {
            ADD_FAILURE() << "the exam could not be packed";
            return false;
        }
        return USRCAnalysisManager::GetInstance()->Open(dcm);
    }
};

TEST_F(ParamColumn, TextWidgetsShowTheBackEndsLabelTable)
{
    ASSERT_TRUE(OpenExam({"Tissue", "Finegrain"}));
    const auto& table = USRCAnalysisManager::GetInstance()->GetLabelControllerData();
    ASSERT_EQ(table.count("SR VAVE"), 1u);
    ASSERT_EQ(table.count("Tissue"), 1u);
    // The exam's mode name, as the contrast group's first line writes it.
    ASSERT_FALSE(table.at("SR VAVE").empty());
    EXPECT_EQ(table.at("SR VAVE").front(), " Flow Velocity");
    ASSERT_FALSE(table.at("Tissue").empty());

    TestParamColumn params;
    params.resize(160, 900);
    params.show();
    ColumnStrings contrast = {"SR VAVE"}, tissue = {"Tissue"};
    contrast.insert(contrast.end(), table.at("SR VAVE").begin(), table.at("SR VAVE").end());
    tissue.insert(tissue.end(), table.at("Tissue").begin(), table.at("Tissue").end());
    EXPECT_EQ(ColumnTexts(params.ContrastText()), contrast);
    EXPECT_EQ(ColumnTexts(params.TissueText()), tissue);
    EXPECT_EQ(params.TissueText()->maximumHeight(), 20 * int(table.at("Tissue").size()) + 20);
    EXPECT_EQ(LabelsLeftToGuess(params), ColumnStrings{});
}

// The label texts come from the loop's DICOM file: whatever they look like,
// they are shown as their characters, and no file an image tag names is
// opened.
TEST(ParamTextWidget, ShowsTheLoopsTextsAsTheirCharacters)
{
    ScopedTempDir folder;
    FifoOpenWatch fifo(folder.Path() + "/fifo");
    ASSERT_TRUE(fifo.Made());
    const ColumnStrings lines = {"<b>Gain</b> 40", "<img src=\"" + fifo.Path() + "\">", "MI < 0.1"};
    USRVaveImgParamTextWidget widget("<i>SR VAVE</i>", lines, nullptr);
    widget.resize(160, 200);
    // Painting the labels is what would load an image's file.
    EXPECT_FALSE(widget.grab().isNull());
    ColumnStrings shown = {"<i>SR VAVE</i>"};
    shown.insert(shown.end(), lines.begin(), lines.end());
    EXPECT_EQ(ColumnTexts(&widget), shown);
    for (const QLabel* label : widget.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    EXPECT_FALSE(fifo.Opened());
}

TEST_F(ParamColumn, ColourBarsDrawTheExamsBarsByName)
{
    struct Case {
        ColumnStrings names;
        std::vector<int> tissue, contrast; // indices into the exam's bars
    };
    const Case cases[] = {
        {{"Tissue", "Finegrain"}, {0}, {1}},
        // "tissue" is no tissue map; Gray and Finegrain share the second bar.
        {{"Finegrain", "tissue", "Tissue", "Gray"}, {2}, {0, 3}},
        {{"Density", "Velocity"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.front() + ", " + std::to_string(c.names.size()) + " bars");
        ASSERT_TRUE(OpenExam(c.names));
        int count = 0;
        const UFinegrainMapBarParam* bars = USRCAnalysisManager::GetInstance()->GetMapBars(count);
        ASSERT_EQ(count, int(c.names.size()));
        TestParamColumn params;
        params.resize(160, 900);
        params.show();
        const auto expect = [&](USRVaveColorBarWidget* got, const std::vector<int>& indices) {
            std::vector<const UFinegrainMapBarParam*> chosen;
            for (int i : indices)
                chosen.push_back(&bars[i]);
            USRVaveColorBarWidget reference(nullptr, chosen);
            reference.resize(got->size());
            EXPECT_EQ(RenderedColumn(got), RenderedColumn(&reference));
        };
        expect(params.Tissue(), c.tissue);
        expect(params.Contrast(), c.contrast);
        // An empty bar draws nothing at all.
        if (c.tissue.empty()) {
            const QImage image = RenderedColumn(params.Tissue());
            EXPECT_EQ(image.pixel(image.width() / 2, 100), 0xFF000000u);
        }
        USRCAnalysisManager::GetInstance()->Close();
        backEnd->SetParamSource(nullptr, nullptr);
    }
}

} // namespace
