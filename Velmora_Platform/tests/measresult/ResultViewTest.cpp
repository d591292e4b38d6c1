#include "FifoOpenWatch.h"
#include "FileTestSupport.h"
#include "ResultTableSupport.h"
#include "PaintedCellText.h"

#include "UEnvironmentConfig.h"
#include "UMeasResultView.h"
#include "UMultiLineDelegate.h"
#include "UResultViewModel.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

using namespace result_table_test;

namespace
{
class ResultViewTest : public ResultTableFixture
{
protected:
    // The configuration with the definitions and the interface font.
    void BindFont(const char* sz_font)
    {
        const std::string str_ini = m_folder.File("view.ini");
        std::ofstream out(str_ini);
        out << "[CONFIG]\nMeasDefinitionDB=" << m_strDb << "\n";
        if (sz_font != nullptr)
            out << "STANDARD_FONT=" << sz_font << "\n";
        out.close();
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
    }
};

Item Line(int n_id, float f_value)
{
    Item item;
    item.nItemId = n_id;
    item.strName = "Item " + std::to_string(n_id);
    item.first = Value::Number(f_value);
    return item;
}

TEST_F(ResultViewTest, ViewIsATransparentTableWithoutGridOrHeadersInTheInterfaceFont)
{
    struct FontCase
    {
        const char* szFont;
        const char* szFamily;
    };
    for (const FontCase& c : {FontCase{"DejaVu Sans", "DejaVu Sans"}, FontCase{nullptr, ""}})
    {
        BindFont(c.szFont);
        UMeasResultView view;
        EXPECT_FALSE(view.showGrid());
        EXPECT_TRUE(view.horizontalHeader()->isHidden());
        EXPECT_TRUE(view.verticalHeader()->isHidden());
        QStandardItemModel model(2, 5);
        view.setModel(&model);
        EXPECT_EQ(view.verticalHeader()->sectionResizeMode(1), QHeaderView::ResizeToContents);
        const std::string str_sheet = view.styleSheet().toStdString();
        EXPECT_NE(str_sheet.find("background-color:transparent;"), std::string::npos);
        EXPECT_NE(str_sheet.find(std::string("font-family:") + c.szFamily + ";"), std::string::npos) << str_sheet;
        EXPECT_NE(str_sheet.find("color:#FFFFFF;"), std::string::npos);
        const std::string str_vertical = view.verticalScrollBar()->styleSheet().toStdString();
        EXPECT_NE(str_vertical.find(std::string("font-family:\"") + c.szFamily + "\""), std::string::npos);
        EXPECT_NE(str_vertical.find("width:6px"), std::string::npos);
        const std::string str_horizontal = view.horizontalScrollBar()->styleSheet().toStdString();
        EXPECT_NE(str_horizontal.find("height:6px"), std::string::npos);
        EXPECT_NE(str_horizontal.find("width:50px"), std::string::npos);
    }
}

TEST_F(ResultViewTest, InsertedResultsAtTheEndAreScrolledToTheBottom)
{
    UResultViewModel model;
    ModelChecker checker(&model);
    UMeasResultView view;
    view.setModel(&model);
    view.resize(300, 120);
    view.show();
    for (int n_group = 1; n_group <= 12; ++n_group)
    {
        UMeasResultGroup group = MakeGroup({n_group, {Line(10, 1.0F), Line(11, 2.0F)}});
        model.ResultDataChanged(&group);
    }
    QScrollBar* p_bar = view.verticalScrollBar();
    ASSERT_GT(p_bar->maximum(), 0);
    EXPECT_EQ(p_bar->value(), p_bar->maximum());

    // A changed line at the bottom is scrolled back into view, the columns
    // staying where they are: the names stay beside the values.
    p_bar->setValue(0);
    ASSERT_GT(view.horizontalScrollBar()->maximum(), 0);
    UMeasResultGroup changed = MakeGroup({12, {Line(10, 1.0F), Line(11, 5.0F)}});
    model.ResultDataChanged(&changed);
    EXPECT_EQ(p_bar->value(), p_bar->maximum());
    EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(ModelChecker::Failures().isEmpty()) << ModelChecker::Failures().join("\n").toStdString();
}

TEST_F(ResultViewTest, LinesInsertedBeforeTheEndAreScrolledIntoView)
{
    QStandardItemModel model(0, 1);
    for (int n_row = 0; n_row < 30; ++n_row)
        model.appendRow(new QStandardItem(QString::number(n_row)));
    UMeasResultView view;
    view.setModel(&model);
    view.resize(300, 120);
    view.show();
    QScrollBar* p_bar = view.verticalScrollBar();
    p_bar->setValue(p_bar->maximum());
    ASSERT_GT(p_bar->value(), 0);
    model.insertRow(0, new QStandardItem("first"));
    EXPECT_EQ(p_bar->value(), 0);
    model.appendRow(new QStandardItem("last"));
    EXPECT_EQ(p_bar->value(), p_bar->maximum());
}

TEST_F(ResultViewTest, DelegateEditsInAWrappingTextEditorAndStoresItsLines)
{
    QStandardItemModel model(1, 1);
    UMultiLineDelegate delegate;
    QWidget parent;
    QWidget* p_editor = delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0));
    auto* p_text_edit = qobject_cast<QTextEdit*>(p_editor);
    ASSERT_NE(p_text_edit, nullptr);
    EXPECT_EQ(p_text_edit->parentWidget(), &parent);
    EXPECT_EQ(p_text_edit->wordWrapMode(), QTextOption::WrapAnywhere);

    p_text_edit->setPlainText("first line\nsecond line\n\nfourth");
    delegate.setModelData(p_text_edit, &model, model.index(0, 0));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::EditRole).toString(), "first line\nsecond line\n\nfourth");

    // Other editors are handled as the styled delegate does.
    QLineEdit line_edit("single");
    delegate.setModelData(&line_edit, &model, model.index(0, 0));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::EditRole).toString(), "single");
}

// A cell's text comes into the editor as its characters: markup is neither
// laid out nor does a picture it names get loaded, and it goes back as it
// came.
TEST_F(ResultViewTest, DelegateEditsACellsTextAsPlainText)
{
    ScopedTempDir folder;
    FifoOpenWatch fifo(folder.Path() + "/fifo");
    ASSERT_TRUE(fifo.Made());
    const QString texts[] = {"<b>x</b>", QString("<img src=\"%1\">").arg(QString::fromStdString(fifo.Path())),
                             "a < b && c > d"};
    for (const QString& text : texts)
    {
        SCOPED_TRACE(text.toStdString());
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), text, Qt::EditRole);
        UMultiLineDelegate delegate;
        QWidget parent;
        QWidget* p_editor = delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0));
        auto* p_text_edit = qobject_cast<QTextEdit*>(p_editor);
        ASSERT_NE(p_text_edit, nullptr);
        EXPECT_FALSE(p_text_edit->acceptRichText());
        delegate.setEditorData(p_text_edit, model.index(0, 0));
        // Painting the text is what would load a picture's file.
        p_text_edit->resize(200, 100);
        EXPECT_FALSE(p_text_edit->grab().isNull());
        EXPECT_EQ(p_text_edit->toPlainText().toStdString(), text.toStdString());
        delegate.setModelData(p_text_edit, &model, model.index(0, 0));
        EXPECT_EQ(model.data(model.index(0, 0), Qt::EditRole).toString().toStdString(), text.toStdString());
    }
    EXPECT_FALSE(fifo.Opened());
}
} // namespace

namespace
{
using painted_text::ReadCell;
using painted_text::Reading;
using painted_text::ShowsWhole;

// The room the table's style leaves around a cell's text, on each side.
int TextMargin(const QWidget& view)
{
    return view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
}

QStandardItem* ValueItem(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// The view shown on the model at the size, its first columns of the
// widths (the first may be narrower than the header's own minimum, as
// the result view lets it be).
void ShowTable(UMeasResultView& view, QAbstractItemModel& model, QSize size, std::initializer_list<int> widths)
{
    view.setModel(&model);
    view.horizontalHeader()->setMinimumSectionSize(0);
    view.resize(size);
    int column = 0;
    for (int width : widths)
        view.setColumnWidth(column++, width);
    view.show();
    QApplication::processEvents();
}

// A value painted whole in the width a column gives it, read from the
// table's pixels: as it is when it fits; else broken into lines at its
// spaces and between a number and its unit in the same font; else, when a
// part is still too wide, smaller.
TEST(FitTextDelegate, AValueIsPaintedWholeWithItsUnitWrappedOrSmaller)
{
    const QString area = QString::fromUtf8("235.62mm\u00B2");
    const QString unit = QString::fromUtf8("mm\u00B2");
    UMeasResultView view;
    const QFontMetrics metrics(view.font());
    const int fontPixels = QFontInfo(view.font()).pixelSize();
    const struct
    {
        QString text;
        int room; // for the text, inside the cell's margins
        QStringList lines;
        bool smaller;
    } cases[] = {
        {"20.00mm", metrics.horizontalAdvance("20.00mm") + 2, {"20.00mm"}, false},
        {"19.75mm", metrics.horizontalAdvance("19.75") + 2, {"19.75", "mm"}, false},
        {area, metrics.horizontalAdvance("235.62") + 2, {"235.62", unit}, false},
        {"12 ml/s", metrics.horizontalAdvance("ml/s") + 2, {"12", "ml/s"}, false},
        {area, metrics.horizontalAdvance("235."), {"235.62", unit}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString() + " in " + std::to_string(c.room));
        QStandardItemModel model(1, 2);
        model.setItem(0, 0, ValueItem(c.text));
        const int width = c.room + 2 * TextMargin(view);
        ShowTable(view, model, QSize(width + 60, 200), {width});
        const Reading reading = ReadCell(view, model.index(0, 0), c.text);
        EXPECT_TRUE(reading.whole) << reading.detail;
        EXPECT_EQ(reading.lines, c.lines) << reading.detail;
        EXPECT_EQ(reading.pixelSize < fontPixels, c.smaller) << reading.detail;
        view.setModel(nullptr);
    }
}

// In the table as the result view sizes its columns (a view 325 pixels
// wide), the rows of values that take two lines grow to them: each value
// is painted whole with its unit beside its name, and a value that
// changes is painted anew.
TEST(FitTextDelegate, TheTablesRowsGrowToTheValuesLines)
{
    const QString area = QString::fromUtf8("235.62mm\u00B2");
    QStandardItemModel model(0, 5);
    const QStringList names{"Dist", "Dist", "Area"}, values{"19.75mm", "24.65mm", area};
    for (int row = 0; row < names.size(); ++row)
        model.appendRow({new QStandardItem(QString::number(row + 1)), new QStandardItem(names[row]),
                         ValueItem(values[row]), ValueItem(""), ValueItem("")});
    UMeasResultView view;
    ShowTable(view, model, QSize(323, 300), {27, 203, 83});
    for (int row = 0; row < names.size(); ++row)
    {
        EXPECT_TRUE(ShowsWhole(view, model.index(row, 1), names[row]));
        EXPECT_TRUE(ShowsWhole(view, model.index(row, 2), values[row]));
    }
    model.setData(model.index(0, 2), "8.5mm");
    QApplication::processEvents();
    EXPECT_TRUE(ShowsWhole(view, model.index(0, 2), "8.5mm"));
    EXPECT_FALSE(ShowsWhole(view, model.index(0, 2), "19.75mm"));
}

// The painted-text reader tells a whole text from what differs from it by
// a character, from an ellipsis, from lines a row too low cuts, and from a
// cell scrolled out of sight.
TEST(PaintedCellText, ReadsTheWholeTextAndNothingElse)
{
    const QString area = QString::fromUtf8("235.62mm\u00B2");
    const QString ellipsis = QString::fromUtf8("235.62\u2026");
    QStandardItemModel model(0, 4);
    for (const QString& text : {area, QString("235.62mm"), ellipsis, QString("235.2mm\u00B2")})
        model.appendRow({new QStandardItem("Area"), ValueItem(text), ValueItem(""), ValueItem("")});
    UMeasResultView view;
    ShowTable(view, model, QSize(400, 300), {200, 83, 60, 400});
    const struct
    {
        int row;
        QString whole;
        bool shown;
    } cases[] = {
        {0, area, true},
        {0, "235.62mm", false},   // a superscript more
        {1, area, false},         // a superscript less
        {2, area, false},         // an ellipsis for the unit
        {3, area, false},         // a digit less
        {0, "Area", false},       // another text
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.row) + " read for " + c.whole.toStdString());
        EXPECT_EQ(ReadCell(view, model.index(c.row, 1), c.whole).whole, c.shown)
            << ReadCell(view, model.index(c.row, 1), c.whole).detail;
    }
    EXPECT_TRUE(ShowsWhole(view, model.index(0, 0), "Area"));
    EXPECT_TRUE(ShowsWhole(view, model.index(0, 2), ""));
    EXPECT_FALSE(ShowsWhole(view, model.index(0, 2), "0"));

    // A row lower than its two lines cuts them.
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.setRowHeight(0, 30);
    QApplication::processEvents();
    EXPECT_FALSE(ShowsWhole(view, model.index(0, 1), area));
    // A cell scrolled out to the left is not shown.
    view.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view.resizeRowsToContents();
    ASSERT_TRUE(ShowsWhole(view, model.index(0, 1), area));
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_GT(view.horizontalScrollBar()->value(), 0);
    EXPECT_FALSE(ShowsWhole(view, model.index(0, 1), area));
}
} // namespace
