// The reading of painted texts the window tests judge readability by
// (PaintedOverlap.h), on small windows of the kit's look whose faults are
// known: it finds a label written across a button's caption, a caption
// drawn through its button's own picture and a text hidden under another
// widget, and nothing in the same windows laid out with room.

#include "PaintedOverlap.h"
#include "QtWidgetTestApp.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A command button of the kit's column: its picture at the top of its
// contents, its caption at the bottom, in the look the programs give it.
QPushButton* CommandButton(QWidget* parent, const QString& caption, int height)
{
    auto* button = new QPushButton(caption, parent);
    button->setStyleSheet(QString("QPushButton{font-family:'DejaVu Sans';font-size:16px;padding-top:%1px;"
                                  "padding-bottom:%2px;background-image:url(%3Button_Save_Normal.png);"
                                  "background-position:top center;background-repeat:no-repeat;"
                                  "background-origin:content;text-align:center bottom;"
                                  "background-color:rgb(59,59,68);border-radius:5px;border:1px solid gray;"
                                  "color:#D2D2D2;}")
                              .arg(int(0.2 * height))
                              .arg(int(0.1 * height))
                              .arg(QtWidgetTestApp::UiFolder()));
    button->setGeometry(10, 10, 100, height);
    return button;
}

QLabel* Words(QWidget* parent, const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, parent);
    QFont font(QtWidgetTestApp::kStandardFont, 12, 75);
    label->setFont(font);
    label->setStyleSheet("background-color:transparent;color:white;");
    label->setGeometry(place);
    return label;
}

struct Case
{
    const char* name;
    std::function<void(QWidget&)> build;
    // Words each fault found holds, one a fault; none for a readable window.
    std::vector<std::string> faults;
};

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}
} // namespace

TEST(PaintedOverlap, FindsTextsOverOtherTextsPicturesAndButtonsAndNothingWhereTheyHaveRoom)
{
    const Case cases[] = {
        {"a caption below its picture", [](QWidget& w) { CommandButton(&w, "Save", 75); }, {}},
        {"a caption through its picture", [](QWidget& w) { CommandButton(&w, "Save", 50); }, {"over a picture"}},
        {"words beside a button",
         [](QWidget& w) {
             new QPushButton("End Fitting", &w);
             Words(&w, "The trace was too small to take.", QRect(120, 0, 300, 30));
         },
         {}},
        {"words across a button's caption",
         [](QWidget& w) {
             auto* button = new QPushButton("End Fitting", &w);
             button->setGeometry(40, 0, 100, 30);
             Words(&w, "The trace was too small to take.", QRect(0, 0, 320, 30));
         },
         {"over the text QPushButton", "over the button QPushButton", "over the text QLabel"}},
        {"words hidden under a widget",
         [](QWidget& w) {
             Words(&w, "Hidden", QRect(10, 100, 100, 30));
             auto* cover = new QWidget(&w);
             cover->setAutoFillBackground(true);
             cover->setGeometry(0, 90, 200, 60);
         },
         {"paints no glyph"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto window = std::make_unique<QWidget>();
        window->setStyleSheet("QWidget#page{background-color:black;}");
        window->setObjectName("page");
        window->resize(420, 160);
        c.build(*window);
        window->show();
        QApplication::processEvents();
        const std::vector<std::string> faults = painted_overlap::Faults(window.get());
        std::vector<bool> found(c.faults.size(), false);
        for (const std::string& fault : faults)
        {
            bool expected = false;
            for (std::size_t i = 0; i < c.faults.size(); ++i)
                if (Contains(fault, c.faults[i]))
                    expected = found[i] = true;
            EXPECT_TRUE(expected) << "a fault not in the window: " << fault;
        }
        for (std::size_t i = 0; i < c.faults.size(); ++i)
            EXPECT_TRUE(found[i]) << "not found: " << c.faults[i] << "\n" << painted_overlap::Joined(faults);
    }
}

// A text's glyphs are what its window paints of it, and the window is as
// it was before the reading: every text back, nothing laid out anew.
TEST(PaintedOverlap, ReadsTheGlyphsWhereTheTextIsPaintedAndLeavesTheWindowAsItWas)
{
    QWidget window;
    window.resize(300, 100);
    QLabel* label = Words(&window, "Readable", QRect(40, 20, 200, 30));
    QPushButton* button = CommandButton(&window, "Save", 75);
    button->move(200, 10);
    window.show();
    QApplication::processEvents();
    const QImage before = window.grab().toImage();
    const painted_overlap::Reading reading = painted_overlap::ReadWindow(&window);
    EXPECT_EQ(label->text(), "Readable");
    EXPECT_EQ(button->text(), "Save");
    EXPECT_EQ(window.grab().toImage(), before);

    const painted_overlap::PaintedText* words = painted_overlap::Find(reading, label);
    ASSERT_NE(words, nullptr);
    ASSERT_FALSE(words->glyphs.empty());
    // Left-aligned in the label's place, one line of its font high.
    EXPECT_TRUE(QRect(40, 20, 200, 30).contains(words->box));
    EXPECT_LE(words->box.left(), 42);
    const QFontMetrics metrics(label->font());
    EXPECT_NEAR(words->box.width(), metrics.boundingRect("Readable").width(), 3);
    EXPECT_LE(words->box.height(), metrics.height());
    // The button's picture: one ring above its caption.
    int pictures = 0;
    for (const painted_overlap::Picture& picture : reading.pictures)
        if (picture.widget == button)
        {
            ++pictures;
            const painted_overlap::PaintedText* caption = painted_overlap::Find(reading, button);
            ASSERT_NE(caption, nullptr);
            EXPECT_LT(picture.box.bottom(), caption->box.top());
            EXPECT_NEAR(picture.box.width(), 28, 2) << "the ring of the picture";
        }
    EXPECT_EQ(pictures, 1);
}
