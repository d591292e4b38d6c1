// The whole text of a cut name, for any item view: a cell the style paints
// cut and a header title cut by its section or by the header's edge show
// their whole text as a plain-text tooltip where the pointer rests, a cell
// shown whole shows none, a cell's own tooltip stays; and the columns'
// shares keep every title whole. Read from what the window paints
// (PaintedItemNames.h).

#include "HandMouse.h"
#include "PaintedItemNames.h"
#include "QtWidgetTestApp.h"
#include "UColumnWidths.h"
#include "UHeaderTextTips.h"
#include "UWholeTextDelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QToolTip>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
const char* const kTipTableStyle = "QTableView{font-family:'DejaVu Sans';font-size:16px;background:#505050;}"
                                   "QTableView::item{color:#D2D2D2;}"
                                   "QHeaderView{font-family:'DejaVu Sans';font-size:16px;}"
                                   "QHeaderView::section{font-family:'DejaVu Sans';font-size:16px;"
                                   "background:#303030;color:#D2D2D2;}";

QFont TipTitleFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    return font;
}

// The tooltip the pointer resting at the point of the widget shows; empty
// when none.
QString TipAt(QWidget* window, HandMouse& hand, QWidget* widget, QPoint at)
{
    const QPoint inWindow = widget->mapTo(window, at);
    hand.MoveTo(inWindow, 6);
    QToolTip::hideText();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel"))
            delete top;
    QWidget* under = window->childAt(inWindow);
    QHelpEvent rest(QEvent::ToolTip, under->mapFrom(window, inWindow), window->mapToGlobal(inWindow));
    QApplication::sendEvent(under, &rest);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}
} // namespace

TEST(WholeTextTips, ACutCellShowsItsWholeTextAsPlainTextAndAWholeOneShowsNone)
{
    QWidget window;
    window.resize(420, 260);
    auto* table = new QTableWidget(4, 2, &window);
    table->setGeometry(0, 0, 420, 260);
    table->setStyleSheet(kTipTableStyle);
    table->setWordWrap(false);
    table->setHorizontalHeaderLabels({"Name", "Gender"});
    const QString markup = QStringLiteral("<b>Worthington-Smythe</b> & Bartholomew");
    const QStringList names{"Lee Ann", "Roe", "Montgomery-Fitzwilliam Alexandra", markup};
    for (int row = 0; row < 4; ++row)
    {
        table->setItem(row, 0, new QTableWidgetItem(names[row]));
        table->setItem(row, 1, new QTableWidgetItem("Unknown"));
    }
    table->item(0, 0)->setToolTip("its own");
    table->setColumnWidth(0, 150);
    table->setColumnWidth(1, 60);
    UWholeTextDelegate::Install(table);
    ASSERT_NE(qobject_cast<UWholeTextDelegate*>(table->itemDelegate()), nullptr);
    window.show();
    QApplication::processEvents();
    HandMouse hand(&window, HandMouse::RunQtEvents);
    hand.JumpTo(QPoint(400, 250));

    // Every cut cell read from its tip, by the painted reading.
    painted_names::Judge judge(&window, hand);
    judge.Cells(*table, "table");
    EXPECT_TRUE(judge.Faults().empty()) << painted_names::Joined(judge.Faults());
    EXPECT_EQ(judge.Cut(), 6) << "two long names and four cut genders";

    // The markup shown as written; a whole name shows no tip; a cell's
    // own tip stays.
    const auto centre = [&](int row, int column) { return table->visualItemRect(table->item(row, column)).center(); };
    const QString tip = TipAt(&window, hand, table->viewport(), centre(3, 0));
    EXPECT_TRUE(Qt::mightBeRichText(tip)) << "laid out as markup: " << tip.toStdString();
    EXPECT_EQ(painted_names::ShownTip(tip), markup);
    EXPECT_EQ(TipAt(&window, hand, table->viewport(), centre(1, 0)), QString());
    EXPECT_EQ(TipAt(&window, hand, table->viewport(), centre(0, 0)), QStringLiteral("its own"));
    EXPECT_EQ(TipAt(&window, hand, table->viewport(), centre(1, 1)), QStringLiteral("Unknown"));
    // Wide enough, the genders show whole, and no tip.
    table->setColumnWidth(1, 120);
    QApplication::processEvents();
    EXPECT_EQ(TipAt(&window, hand, table->viewport(), centre(1, 1)), QString());
}

// A tree's names are cut past their indentation, as the function tree's.
TEST(WholeTextTips, ACutTreeItemShowsItsWholeText)
{
    QWidget window;
    window.resize(200, 200);
    auto* tree = new QTreeWidget(&window);
    tree->setGeometry(0, 0, 200, 200);
    tree->setStyleSheet(kTipTableStyle);
    tree->setHeaderHidden(true);
    auto* group = new QTreeWidgetItem(QStringList{"VAVE"});
    group->addChild(new QTreeWidgetItem(QStringList{"Super Resolution VAVE"}));
    group->addChild(new QTreeWidgetItem(QStringList{"Contrast"}));
    tree->addTopLevelItem(group);
    tree->expandAll();
    UWholeTextDelegate::Install(tree);
    window.show();
    QApplication::processEvents();
    HandMouse hand(&window, HandMouse::RunQtEvents);
    hand.JumpTo(QPoint(190, 190));
    painted_names::Judge judge(&window, hand);
    judge.Cells(*tree, "tree");
    EXPECT_TRUE(judge.Faults().empty()) << painted_names::Joined(judge.Faults());
    EXPECT_EQ(judge.Cut(), 1);
}

// A title its section cuts, or the header's edge, is cut; one with room is
// not; the tip shows it whole.
TEST(WholeTextTips, AHeaderTitleCutByItsSectionOrTheEdgeShowsItsWholeTitle)
{
    QWidget window;
    window.resize(300, 120);
    auto* table = new QTableWidget(1, 3, &window);
    table->setGeometry(0, 0, 300, 120);
    table->setStyleSheet(kTipTableStyle);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->verticalHeader()->hide();
    // As the programs lay their titles out.
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->setHorizontalHeaderLabels({"Exam Date/Time", "ID", "State"});
    table->setColumnWidth(0, 60);
    table->setColumnWidth(1, 200);
    table->setColumnWidth(2, 80);
    UWholeTextDelegate::Install(table);
    window.show();
    QApplication::processEvents();
    QHeaderView* header = table->horizontalHeader();
    EXPECT_TRUE(UHeaderTextTips::IsCut(*header, 0));
    EXPECT_FALSE(UHeaderTextTips::IsCut(*header, 1));
    // "State" has 80 pixels, of which the header's edge leaves some 36.
    EXPECT_TRUE(UHeaderTextTips::IsCut(*header, 2));
    HandMouse hand(&window, HandMouse::RunQtEvents);
    hand.JumpTo(QPoint(290, 110));
    const auto at = [&](int logical) {
        return QPoint(std::max(header->sectionViewportPosition(logical), 0) + 10, header->height() / 2);
    };
    EXPECT_EQ(TipAt(&window, hand, header->viewport(), at(0)), QStringLiteral("Exam Date/Time"));
    EXPECT_EQ(TipAt(&window, hand, header->viewport(), at(1)), QString());
    EXPECT_EQ(TipAt(&window, hand, header->viewport(), at(2)), QStringLiteral("State"));

    // Shares of the width, each title whole: the titles are then read whole.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    UColumnWidths::Apply(table, {1, 4, 1});
    QApplication::processEvents();
    painted_names::Judge judge(&window, hand);
    judge.Sections(*header, TipTitleFont(), "table");
    EXPECT_TRUE(judge.Faults().empty()) << painted_names::Joined(judge.Faults());
    EXPECT_FALSE(UHeaderTextTips::IsCut(*header, 0));
}

TEST(WholeTextTips, ColumnSharesKeepEveryTitleWholeAndFillTheRoom)
{
    QTableWidget table(1, 4);
    table.setStyleSheet(kTipTableStyle);
    table.setHorizontalHeaderLabels({"", "Exam Date/Time", "Age", "State"});
    table.ensurePolished();
    QHeaderView& header = *table.horizontalHeader();
    const int date = header.sectionSizeHint(1), state = header.sectionSizeHint(3);
    struct Case
    {
        const char* name;
        std::vector<int> weights;
        int room;
    };
    const Case cases[] = {
        {"room for all", {1, 4, 2, 2}, 900},
        {"the titles take from the wide", {1, 1, 6, 1}, 400},
        {"the titles need more than the room", {1, 1, 1, 1}, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<int> widths = UColumnWidths::Shares(header, c.weights, c.room);
        ASSERT_EQ(widths.size(), 4U);
        for (int column = 1; column < 4; ++column)
            EXPECT_GE(widths[std::size_t(column)], header.sectionSizeHint(column)) << column;
        const int sum = widths[0] + widths[1] + widths[2] + widths[3];
        if (date + state + header.sectionSizeHint(2) <= c.room)
        {
            EXPECT_EQ(sum, c.room);
        }
        else
        {
            EXPECT_EQ(sum, date + state + header.sectionSizeHint(2) + widths[0]);
        }
    }
    // A hidden column gets nothing; proportions where the titles have room.
    table.setColumnHidden(2, true);
    const std::vector<int> widths = UColumnWidths::Shares(header, {0, 2, 1, 2}, 1000);
    EXPECT_EQ(widths[2], 0);
    EXPECT_EQ(widths[1], 500);
    EXPECT_EQ(widths[3], 500);
}
