#pragma once

// The quality-analysis tools as a hand uses them: the synthetic exam packed
// as a scanner packs it (one ultrasound region over the whole B frame) and
// opened in the window the program builds with the factory layout file,
// over the definitions the build ships; every event goes through the window
// (HandMouse). What a hand does there and what it reads back: the panel's
// buttons pressed where they are drawn, the image's pixels, the finished
// ellipse rulers, the exported sheet. And what is true of a region on the
// exam's analysis plane, as numpy and Shapely work it out from the region's
// shape alone.

#include "HandMouse.h"
#include "NumpyPeer.h"
#include "QaRulerSupport.h"
#include "UEllipseDrawer.h"
#include "UErose.h"
#include "UMeasView.h"
#include "URuler.h"
#include "URulerEllipse.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qa_ruler_test
{
struct HandQaExam : QaRulerExam {
    bool ShippedDefinitions() const override { return true; }
    std::string RegionOption() const override { return WholeFrameRegion(truth); }
    void AddSettings(std::ostream&& settings) override
    {
        settings << "LayoutInfo=" << VELMORA_LAYOUT_FILE << "\n";
        QaRulerExam::AddSettings(std::move(settings));
    }

    // Quality analysis entered, the window at `size`, the image view found
    // and a hand on the window's mouse.
    void OpenAt(QSize size)
    {
        ASSERT_NO_FATAL_FAILURE(EnterQA());
        run->window->resize(size);
        Pump(300);
        image = qaWidget->GetImgView()->findChild<UImageViewWithZufScreen*>();
        ASSERT_NE(image, nullptr);
        hand = std::make_unique<HandMouse>(run->window.get(), &Pump);
    }
    static void Pump(int ms) { PumpUntil([] { return false; }, ms); }

    // The size of a super-resolution pixel in micrometres, as the exam was
    // made.
    double PixelUm() const
    {
        const VMFixture vm = Memory();
        return double(vm.sampGap) / double(vm.zoomAfterDSC) * 1000.0;
    }

    // The hand moves to a widget of the window and clicks it.
    void ClickOn(QWidget* widget)
    {
        hand->MoveTo(widget->mapTo(run->window.get(), widget->rect().center()), 8);
        hand->Click();
    }
    // A button of the function panel pressed where it is drawn.
    QPushButton* Press(const QString& caption)
    {
        QPushButton* button = ButtonOf(qaPanel->GetFuncPanel(), caption);
        EXPECT_NE(button, nullptr) << caption.toStdString();
        if (button == nullptr)
            return nullptr;
        ClickOn(button);
        EXPECT_TRUE(PumpUntil([&] { return button->isChecked(); }, 2000)) << caption.toStdString();
        return button;
    }
    // The window point over a pixel of the super-resolution image.
    QPoint On(QPointF pixel) const { return hand->ImagePoint(image, pixel); }
    // The rulers go, by the panel's "Del.All".
    void DeleteAll()
    {
        ClickOn(ButtonOf(qaPanel->GetFuncPanel(), "Del.All"));
        ASSERT_TRUE(PumpUntil([&] { return table->rowCount() == 0; }, 3000)) << TableText(*table);
    }

    // The hand exports the measurement results into a folder of their own;
    // the sheet's text.
    std::string ExportedSheet()
    {
        const std::filesystem::path target = dir / ("export" + std::to_string(++exports));
        std::filesystem::create_directories(target);
        ExportResultsInto(target);
        src_launcher_test::ModalBoxAnswers answers({{1}, {1}});
        ClickOn(run->Button(3));
        EXPECT_TRUE(PumpUntil([&] { return answers.Answered() == 2; }, 5000));
        EXPECT_TRUE(answers.Texts().contains("Export completed.")) << answers.Texts().join("|").toStdString();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(target))
            if (entry.path().filename().string().rfind("SR_VAVE_QA_", 0) == 0)
                return ReadWholeFile(entry.path().string());
        return std::string();
    }

    // The ellipses of the package's finished ellipse rulers, in the order
    // the rulers were made, each with the second ellipse its ruler drew
    // (the inner one of a fixed ratio, the shell of a shell ratio; empty
    // when it drew none).
    static std::vector<std::pair<UEllipse, UEllipse>> FinishedEllipses()
    {
        std::vector<std::pair<UEllipse, UEllipse>> found;
        for (URuler* ruler : UMeasView::GetRulerList()) {
            auto* ellipse = dynamic_cast<URulerEllipse*>(ruler);
            auto* drawer = ellipse != nullptr ? dynamic_cast<UEllipseDrawerBase*>(ellipse->GetOutliner(0)) : nullptr;
            std::pair<UEllipse, UEllipse> shapes;
            if (drawer == nullptr || !ellipse->IsFinished() || !drawer->GetEllipse(shapes.first))
                continue;
            if (ellipse->GetShellDrawer() != nullptr)
                ellipse->GetShellDrawer()->GetEllipse(shapes.second);
            found.push_back(shapes);
        }
        return found;
    }
    // The four axis ends of an ellipse, as the package hands a region on.
    static std::vector<UPoint> AxisEnds(const UEllipse& e)
    {
        return {e.GetA().GetStart(), e.GetA().GetEnd(), e.GetB().GetStart(), e.GetB().GetEnd()};
    }

    int Width() const { return truth["srWidth"].get<int>(); }
    int Height() const { return truth["srHeight"].get<int>(); }
    double MmPerPixel() const { return PixelUm() / 1000.0; }

    // numpy's and Shapely's measure of a region on the plane: its pixels,
    // those on the plane and those there that reach the density floor, the
    // density, its area on the plane and its whole area (mm²), and the rows
    // of its pixels on the plane.
    struct PlaneMeasure {
        int all = 0, inside = 0, counted = 0, rows = 0;
        double density = 0.0, areaMm2 = 0.0, wholeMm2 = 0.0;
        // The density by the pixels' shares of the region (a centre on the
        // outline a half), unrounded.
        double shareDensity = 0.0;
    };
    // The region `region` (less `excluded`) on the frame shown, each as the
    // script takes a shape (EllipseShape, TraceShape).
    PlaneMeasure MeasureOnPlane(const std::string& region, const std::string& excluded = std::string())
    {
        std::vector<std::string> args = {dir / "drawn/plane.raw", std::to_string(Width()),
                                         std::to_string(Height()), std::to_string(Frame()),
                                         ExactText(kDensityThreshold), ExactText(MmPerPixel()), region};
        if (!excluded.empty())
            args.push_back(excluded);
        std::vector<double> numbers;
        EXPECT_TRUE(RunNumpyScript(std::string(TEST_DATA_DIR) + "/region_density_ref.py", args, numbers));
        PlaneMeasure m;
        if (numbers.size() != 8u) {
            ADD_FAILURE() << "numpy printed " << numbers.size() << " numbers";
            return m;
        }
        m.all = int(numbers[0]);
        m.inside = int(numbers[1]);
        m.counted = int(numbers[2]);
        m.density = numbers[3];
        m.areaMm2 = numbers[4];
        m.wholeMm2 = numbers[5];
        m.rows = int(numbers[6]);
        m.shareDensity = numbers[7];
        return m;
    }
    // An ellipse by its axis ends, a trace by its outline's points in order.
    static std::string EllipseShape(const UEllipse& e) { return EllipseShape(AxisEnds(e)); }
    static std::string EllipseShape(const std::vector<UPoint>& axisEnds)
    {
        std::string text;
        for (const UPoint& p : axisEnds)
            text += (text.empty() ? "" : ",") + std::to_string(p.GetX()) + "," + std::to_string(p.GetY());
        return text;
    }
    static std::string TraceShape(const UErose& trace)
    {
        std::ostringstream text;
        text << "polygon:";
        for (int i = 0; i < trace.GetPointNum(); ++i)
            text << (i > 0 ? "," : "") << trace.GetPoints()[i].GetX() << "," << trace.GetPoints()[i].GetY();
        return text.str();
    }

    // The rows of the ruler on a channel start where the channel's number
    // stands in the first column.
    int GroupRow(int channel) const
    {
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->data(table->index(row, 0)).toString() == QString::number(channel))
                return row;
        return -1;
    }
    // The value of the channel's row of that name (or of the `below`-th row
    // under it) in the unit; NaN when there is none.
    double Cell(int channel, const QString& name, const QString& unit, int below = 0) const
    {
        const int first = GroupRow(channel);
        const int row = first >= 0 ? RowNamed(*table, name, first) : -1;
        return row >= 0 ? CellValue(*table, row + below, unit) : std::nan("");
    }
    // The text of the value cell of the channel's row of that name; null
    // when there is no such row.
    QString CellText(int channel, const QString& name) const
    {
        const int first = GroupRow(channel);
        const int row = first >= 0 ? RowNamed(*table, name, first) : -1;
        return row >= 0 ? table->data(table->index(row, 2)).toString() : QString();
    }
    double Ratio(int channel, const QString& name) const
    {
        const int first = GroupRow(channel);
        const int row = first >= 0 ? RowNamed(*table, name, first) : -1;
        return row >= 0 ? table->data(table->index(row, 2)).toDouble() : std::nan("");
    }

    // The fields of the sheet's data line of a channel in the block under
    // its title, and the block's header; empty when there is none.
    static QStringList SheetLine(const std::string& sheet, const std::string& title, int channel, QStringList& header)
    {
        std::istringstream lines(sheet);
        std::string line;
        bool in = false;
        while (std::getline(lines, line)) {
            const QString text = QString::fromStdString(line).trimmed();
            if (!in) {
                in = text == QString::fromStdString(title);
                if (in && std::getline(lines, line))
                    header = QString::fromStdString(line).trimmed().split(',');
                continue;
            }
            if (text.isEmpty())
                break;
            const QStringList fields = text.split(',');
            if (fields.value(0).toInt() == channel)
                return fields;
        }
        return {};
    }
    // How far a sheet's value lies from what the table shows of it: the sheet
    // keeps seven decimals and the table two, rounded half up, so a half of
    // the last decimal is reached exactly (12.375 is shown as 12.38); the
    // little more takes in the binary error of the decimals read back.
    static constexpr double kShownRounding = 0.005 + 1e-9;
    // The sheet's value of the column whose header starts with `name`
    // (the `nth` such column).
    static double SheetValue(const QStringList& header, const QStringList& fields, const QString& name, int nth = 0)
    {
        for (int k = 0; k < header.size(); ++k)
            if (header[k].startsWith(name) && nth-- == 0)
                return k < fields.size() ? fields[k].toDouble() : std::nan("");
        return std::nan("");
    }

    UImageViewWithZufScreen* image = nullptr;
    std::unique_ptr<HandMouse> hand;
    int exports = 0;
};

// An exam scale and the size of the window the hand measures it in.
struct HandExamCase {
    const char* name;
    int scale;
    QSize window;
};
// The report's exam (pixels of 83.3 um) and one twice as fine, in the
// launcher's page on a 1920 x 1080 and a 1280 x 800 screen.
inline const HandExamCase kReportExamAndFiner[] = {{"Scale4At1920x1080", 4, QSize(1920, 986)},
                                                   {"Scale8At1280x800", 8, QSize(1280, 706)}};
inline std::string HandExamCaseName(const ::testing::TestParamInfo<HandExamCase>& info)
{
    return info.param.name;
}

// The hand's exam at the case's scale.
struct HandQaExamAt : HandQaExam, ::testing::WithParamInterface<HandExamCase> {
    int ExamScale() const override { return GetParam().scale; }

    // Opened at the case's window size, the measured image the whole
    // analysis plane at the screen's corner.
    void OpenWholePlane()
    {
        ASSERT_NO_FATAL_FAILURE(OpenAt(GetParam().window));
        ASSERT_EQ(bound, URect(0, 0, Width(), Height()));
    }
};
} // namespace qa_ruler_test
