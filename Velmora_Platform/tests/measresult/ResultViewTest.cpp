#include "FifoOpenWatch.h"
#include "FileTestSupport.h"
#include "ResultTableSupport.h"

#include "UEnvironmentConfig.h"
#include "UMeasResultView.h"
#include "UFitTextDelegate.h"
#include "UMultiLineDelegate.h"
#include "UResultViewModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <fstream>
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

    // A changed line at the bottom is scrolled back into view.
    p_bar->setValue(0);
    UMeasResultGroup changed = MakeGroup({12, {Line(10, 1.0F), Line(11, 5.0F)}});
    model.ResultDataChanged(&changed);
    EXPECT_EQ(p_bar->value(), p_bar->maximum());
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
// A value shown whole in the width a column gives it: as it is when it
// fits; else broken into lines at its spaces and between a number and its
// unit in the same font; else, when a part is still too wide, smaller; and
// never cut, whatever the width.
TEST(FitTextDelegate, AValueKeepsItsUnitWrappedOrSmallerButNeverCut)
{
    QFont font("DejaVu Sans");
    font.setPixelSize(17);
    const QFontMetrics metrics(font);
    const QString area = QString::fromUtf8("235.62mm\u00B2");
    const struct
    {
        QString text;
        int width;
        QStringList lines;
        bool smaller;
    } cases[] = {
        {"20.00mm", metrics.horizontalAdvance("20.00mm"), {"20.00mm"}, false},
        {area, metrics.horizontalAdvance("235.62"), {"235.62", QString::fromUtf8("mm\u00B2")}, false},
        {"12 ml/s", metrics.horizontalAdvance("ml/s") + 2, {"12", "ml/s"}, false},
        {area, metrics.horizontalAdvance("235.") , {"235.62", QString::fromUtf8("mm\u00B2")}, true},
        {"", 10, {""}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString() + " in " + std::to_string(c.width));
        const UFitTextDelegate::Fit fit = UFitTextDelegate::FitText(c.text, font, c.width);
        EXPECT_EQ(fit.lines, c.lines);
        EXPECT_EQ(fit.font.pixelSize() < font.pixelSize(), c.smaller);
        for (const QString& line : fit.lines)
            EXPECT_LE(QFontMetrics(fit.font).horizontalAdvance(line), c.width) << line.toStdString();
    }
    // Too narrow for any size: the smallest lines, still whole.
    const UFitTextDelegate::Fit tiny = UFitTextDelegate::FitText(area, font, 3);
    EXPECT_EQ(tiny.font.pixelSize(), UFitTextDelegate::kSmallestPixels);
    EXPECT_EQ(tiny.lines.join(""), area);
}

// In the table the row of a value that takes two lines grows to them, and
// every cell's text is shown whole.
TEST(FitTextDelegate, TheTablesRowGrowsToTheValuesLines)
{
    QStandardItemModel model(1, 3);
    model.setItem(0, 0, new QStandardItem("1"));
    model.setItem(0, 1, new QStandardItem("Area"));
    model.setItem(0, 2, new QStandardItem(QString::fromUtf8("235.62mm\u00B2")));
    UMeasResultView view;
    view.setModel(&model);
    view.resize(323, 200);
    view.setColumnWidth(0, 27);
    view.setColumnWidth(1, 203);
    view.setColumnWidth(2, 83);
    view.show();
    QApplication::processEvents();
    const QModelIndex value = model.index(0, 2);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    option.rect = view.visualRect(value);
    option.widget = &view;
    const UFitTextDelegate::Fit fit =
        UFitTextDelegate::FitText(value.data().toString(), option.font, UFitTextDelegate::TextWidth(option));
    ASSERT_GE(fit.lines.size(), 1);
    const QFontMetrics lines(fit.font);
    EXPECT_GE(view.rowHeight(0), lines.height() + lines.lineSpacing() * (fit.lines.size() - 1));
    EXPECT_EQ(fit.lines.join(""), value.data().toString());
}
} // namespace
