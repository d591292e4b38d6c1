// The quality-analysis results as the window paints them, at the sizes
// users give the window: a vessel density measured by hand ("VD" pressed,
// an ellipse placed with three clicks on the super-resolution image, on the
// definitions the build ships) lists its density in per cent and the
// ellipse's area in square millimetres, both with decimals; each value is
// read from the result table's pixels, and is there whole with its unit,
// its name beside it.

#include "HandMouse.h"
#include "PaintedCellText.h"
#include "QaRulerSupport.h"
#include "UMeasResultView.h"

#include <QHeaderView>
#include <QRegularExpression>

namespace {
using namespace qa_ruler_test;

struct PaintedWindow {
    const char* name;
    QSize size;
};

struct ResultCells : QaRulerExam, ::testing::WithParamInterface<PaintedWindow> {
    int ExamScale() const override { return 8; }
    bool ShippedDefinitions() const override { return true; }
};

TEST_P(ResultCells, AHandMeasuredDensityListsItsValuesWholeWithTheirUnits)
{
    ASSERT_NO_FATAL_FAILURE(EnterQA());
    run->window->resize(GetParam().size);
    UMeasResultView* cells = qaPanel->GetView();
    ASSERT_NE(cells, nullptr);
    // The panel gives the table's columns their shares once the window has
    // taken its size.
    ASSERT_TRUE(PumpUntil([&] {
        return run->window->size() == GetParam().size && cells->width() > 0 &&
               cells->columnWidth(2) == cells->width() * 11 / 35;
    }, 3000)) << cells->width() << " " << cells->columnWidth(2);
    UImageViewWithZufScreen* image = qaWidget->GetImgView()->findChild<UImageViewWithZufScreen*>();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(bound, URect(0, 0, truth["srWidth"].get<int>(), truth["srHeight"].get<int>()));
    HandMouse hand(run->window.get(), [](int ms) { PumpUntil([] { return false; }, ms); });

    QPushButton* density = ButtonOf(qaPanel->GetFuncPanel(), "VD");
    ASSERT_NE(density, nullptr);
    hand.JumpTo(density->mapTo(run->window.get(), density->rect().center()));
    hand.Click();
    ASSERT_TRUE(PumpUntil([&] { return density->isChecked(); }, 1000));
    ChooseEllipseRegion();

    // The first axis from one end to the other, then half the second.
    const auto at = [&](int x, int y) {
        const UPoint p = DensityPoint(x, y);
        return hand.ImagePoint(image, QPointF(p.GetX(), p.GetY()));
    };
    hand.PlaceAt(at(15, 11), HandMouse::Pace::Jump);
    hand.PlaceAt(at(29, 11), HandMouse::Pace::Slow);
    hand.PlaceAt(at(22, 4), HandMouse::Pace::Slow);
    ASSERT_TRUE(PumpUntil([&] { return table->rowCount() == 2; }, 10000)) << TableText(*table);

    const QString area = QString::fromUtf8("mm\u00b2");
    for (const auto& [name, unit] : {std::pair<QString, QString>{"VD", "%"}, std::pair<QString, QString>{"Area", area}}) {
        SCOPED_TRACE(name.toStdString());
        const int row = RowNamed(*table, name);
        ASSERT_GE(row, 0) << TableText(*table);
        // The whole text: a number with decimals and its unit.
        const QString whole = table->data(table->index(row, 2)).toString();
        ASSERT_TRUE(QRegularExpression("^\\d+\\.\\d+" + QRegularExpression::escape(unit) + "$").match(whole).hasMatch())
            << whole.toStdString();
        std::vector<int> rows;
        // The rows take their heights once the events after the values ran.
        EXPECT_TRUE(PumpUntil([&] {
            rows = painted_text::RowsShowing(*cells, 2, whole);
            return rows == std::vector<int>{row};
        }, 3000)) << painted_text::ColumnReport(*cells, 2, whole) << TableText(*table);
        EXPECT_TRUE(painted_text::ShowsWhole(*cells, table->index(row, 1), name));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResultCells,
                         ::testing::Values(PaintedWindow{"Small", QSize(1280, 800)},
                                           PaintedWindow{"FullScreen", QSize(1920, 1080)}),
                         [](const ::testing::TestParamInfo<PaintedWindow>& info) { return info.param.name; });
} // namespace
