// The contrast image position dialog: the left picture is selected first,
// "Switch" moves the frame, only OK closes it, and each resize reloads the
// example pictures that the UI image script draws.

#include "PaintedOverlap.h"
#include "RunProgram.h"
#include "ScopedEnvConfig.h"
#include "UPositionConfigWidget.h"
#include "USetVAVEPositionUI.h"
#include "UViewButton.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
std::map<QString, UViewButton*> PositionButtons(const QWidget& widget)
{
    std::map<QString, UViewButton*> buttons;
    for (UViewButton* button : widget.findChildren<UViewButton*>(QString(), Qt::FindDirectChildrenOnly))
        buttons[button->text()] = button;
    return buttons;
}

// The two picture labels, left first (the grid's first two items).
std::pair<QLabel*, QLabel*> PictureLabels(const USetVAVEPositionUI& dialog)
{
    const QList<QLabel*> labels =
        dialog.GetContentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    return {labels.at(0), labels.at(1)};
}

bool Framed(const QLabel* label)
{
    return label->styleSheet().contains("border-color:rgb(52, 124, 124)");
}

// The example pictures where the dialog reads them, drawn by the script
// the program's build runs too.
void DrawExamplePictures()
{
    const std::string folder = UPositionConfigWidget::ExampleFolder().toStdString();
    ASSERT_EQ(RunProgram({"/usr/bin/python3", VAVE_UI_IMAGE_SCRIPT, "--vave-positions",
                          folder}),
              0);
}

// Runs the dialog; `during` acts on it from inside its loop, then OK.
int RunPositionDialog(USetVAVEPositionUI& dialog, const std::function<void()>& during)
{
    QTimer::singleShot(0, [&] {
        during();
        PositionButtons(dialog).at("OK")->click();
    });
    return dialog.exec();
}
} // namespace

TEST(PositionDialogTest, SwitchMovesTheFrameAndOkTakesTheSide)
{
    struct Case
    {
        int switches;
        bool left;
    } cases[] = {{0, true}, {1, false}, {2, true}, {3, false}};
    for (const Case& c : cases)
    {
        USetVAVEPositionUI dialog(nullptr);
        EXPECT_EQ(dialog.size(), QSize(890, 458));
        ASSERT_EQ(PositionButtons(dialog).size(), 1U); // OK alone; "Switch" is the content's
        ASSERT_EQ(PositionButtons(*dialog.GetContentWidget()).count("Switch"), 1U);
        bool framedLeft = false;
        bool framedRight = false;
        EXPECT_EQ(RunPositionDialog(dialog,
                                    [&] {
                                        for (int i = 0; i < c.switches; ++i)
                                            PositionButtons(*dialog.GetContentWidget()).at("Switch")->click();
                                        framedLeft = Framed(PictureLabels(dialog).first);
                                        framedRight = Framed(PictureLabels(dialog).second);
                                    }),
                  QDialog::Accepted);
        EXPECT_EQ(dialog.IsLeftSelected(), c.left) << c.switches;
        EXPECT_EQ(framedLeft, c.left) << c.switches;
        EXPECT_EQ(framedRight, !c.left) << c.switches;
    }
}

// Escape and Enter are swallowed: the dialog is still open for OK.
TEST(PositionDialogTest, KeysDoNotCloseIt)
{
    USetVAVEPositionUI dialog(nullptr);
    bool openAfterKeys = false;
    RunPositionDialog(dialog, [&] {
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(&dialog, key);
        QApplication::processEvents();
        openAfterKeys = dialog.isVisible() && dialog.result() == 0;
    });
    EXPECT_TRUE(openAfterKeys);
    EXPECT_TRUE(dialog.IsLeftSelected());
    const auto buttons = PositionButtons(dialog);
    EXPECT_EQ(buttons.at("OK")->geometry(), QRect(890 / 2 - 84, 458 - 50, 168, 40));
    EXPECT_EQ(dialog.GetContentWidget()->geometry(), QRect(40, 458 / 5, 890 - 80, 3 * 458 / 5));
}

// Every resize of the content reads both pictures again at the labels'
// new sizes; without the pictures the labels stay empty.
TEST(PositionDialogTest, ResizingReloadsAndStretchesThePictures)
{
    DrawExamplePictures();
    USetVAVEPositionUI dialog(nullptr);
    dialog.show();
    QApplication::processEvents();
    auto [left, right] = PictureLabels(dialog);
    ASSERT_FALSE(left->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(left->pixmap(Qt::ReturnByValue).size(), left->size());
    EXPECT_EQ(right->pixmap(Qt::ReturnByValue).size(), right->size());
    // The left example has its dark contrast half on the left.
    const QImage leftImage = left->pixmap(Qt::ReturnByValue).toImage();
    EXPECT_LT(qGray(leftImage.pixel(leftImage.width() / 4, leftImage.height() / 2)),
              qGray(leftImage.pixel(3 * leftImage.width() / 4, leftImage.height() / 2)));
    const QImage rightImage = right->pixmap(Qt::ReturnByValue).toImage();
    EXPECT_GT(qGray(rightImage.pixel(rightImage.width() / 4, rightImage.height() / 2)),
              qGray(rightImage.pixel(3 * rightImage.width() / 4, rightImage.height() / 2)));

    UPositionConfigWidget* content = dialog.GetContentWidget();
    const QSize before = left->size();
    content->resize(content->width() - 200, content->height() - 100);
    QApplication::processEvents();
    ASSERT_NE(left->size(), before);
    EXPECT_EQ(left->pixmap(Qt::ReturnByValue).size(), left->size());

    const QString folder = UPositionConfigWidget::ExampleFolder();
    ASSERT_TRUE(QDir(folder).rename("left.bmp", "left.bmp.hidden"));
    content->resize(content->width() + 50, content->height());
    QApplication::processEvents();
    EXPECT_TRUE(left->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_FALSE(right->pixmap(Qt::ReturnByValue).isNull());
    ASSERT_TRUE(QDir(folder).rename("left.bmp.hidden", "left.bmp"));
}

// The explanation of each question fits its box at the dialog's size: all
// of it within the text box's view, in the suite's font at a readable size
// (no scroll bar), beside the pictures and above OK; the question of a loop
// whose colour could not be told says so and which side is proposed, the
// side framed.
TEST(PositionDialogTest, EachQuestionFitsItsBoxAndSaysWhy)
{
    struct QuestionCase
    {
        const char* name;
        USetVAVEPositionUI::Question question;
        std::vector<const char*> says;
    };
    const QuestionCase cases[] = {
        {"the side", USetVAVEPositionUI::Question::kSide, {"Please select a view mode"}},
        {"the colour not told",
         USetVAVEPositionUI::Question::kColourNotTold,
         {"could not tell", "colour", "proposes the left"}},
    };
    // The suite's font, as its settings template names it.
    ScopedEnvConfig config("STANDARD_FONT=DejaVu Sans\n");
    DrawExamplePictures();
    // What the dialog paints: each text clear of the others, of the
    // pictures and of the buttons, the explanation among them.
    const auto expectPaintedReadable = [](USetVAVEPositionUI& dialog, const QTextEdit& text) {
        const painted_overlap::Reading reading = painted_overlap::ReadWindow(&dialog);
        const std::vector<std::string> faults = painted_overlap::Faults(reading);
        EXPECT_TRUE(faults.empty()) << painted_overlap::Joined(faults);
        const painted_overlap::PaintedText* explanation = painted_overlap::Find(reading, &text);
        ASSERT_NE(explanation, nullptr);
        EXPECT_FALSE(explanation->glyphs.empty());
    };
    for (const QuestionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        USetVAVEPositionUI dialog(nullptr, c.question);
        dialog.show();
        QApplication::processEvents();
        auto* text = dialog.GetContentWidget()->findChild<QTextEdit*>();
        ASSERT_NE(text, nullptr);
        const QString shown = text->toPlainText();
        for (const char* words : c.says)
            EXPECT_TRUE(shown.contains(QLatin1String(words))) << shown.toStdString();
        EXPECT_FALSE(text->verticalScrollBar()->isVisible()) << shown.toStdString();
        EXPECT_FALSE(text->horizontalScrollBar()->isVisible());
        EXPECT_LE(text->document()->size().height(), text->viewport()->height()) << shown.toStdString();
        EXPECT_GE(text->font().pointSize(), 9);
        // Within the dialog, clear of the pictures and of OK.
        const QRect box(text->mapTo(&dialog, QPoint(0, 0)), text->size());
        EXPECT_TRUE(dialog.rect().contains(box));
        auto [left, right] = PictureLabels(dialog);
        for (const QLabel* picture : {left, right})
            EXPECT_FALSE(QRect(picture->mapTo(&dialog, QPoint(0, 0)), picture->size()).intersects(box));
        EXPECT_LT(box.bottom(), PositionButtons(dialog).at("OK")->geometry().top());
        EXPECT_TRUE(dialog.IsLeftSelected());
        EXPECT_TRUE(Framed(left));
        expectPaintedReadable(dialog, *text);

        // A box too narrow for the sentence at 14 points (as a longer
        // translation would need) sets it smaller, whole again.
        UPositionConfigWidget* content = dialog.GetContentWidget();
        content->resize(450, content->height());
        QApplication::processEvents();
        EXPECT_FALSE(text->verticalScrollBar()->isVisible());
        EXPECT_LE(text->document()->size().height(), text->viewport()->height());
        EXPECT_GE(text->font().pointSize(), 9);
        if (c.question == USetVAVEPositionUI::Question::kColourNotTold)
        {
            EXPECT_LT(text->font().pointSize(), 14);
        }
        expectPaintedReadable(dialog, *text);
    }
}
