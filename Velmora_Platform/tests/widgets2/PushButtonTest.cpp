#include <gtest/gtest.h>

#include "BoundedWait.h"
#include "PlainTextLabels.h"
#include "QtWidgetTestApp.h"
#include "ScopedAssertRecorder.h"
#include "UPushButtonAdv.h"
#include "UPushButtonLabel.h"
#include "UPushButtonMenuWidget.h"
#include "UPushButtonUnit2Widget.h"
#include "UPushButtonUnitWidget.h"
#include "UPushMenuButton.h"
#include "UViewMenu.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWheelEvent>

#include <memory>
#include <string>
#include <vector>

namespace
{
QVector<QString> PushButtonItems(std::initializer_list<const char*> texts)
{
    QVector<QString> items;
    for (const char* text : texts)
        items.push_back(text);
    return items;
}

// The texts a signal spy recorded, one per emission.
std::vector<QString> PushButtonSpyTexts(const QSignalSpy& spy)
{
    std::vector<QString> texts;
    for (const QList<QVariant>& arguments : spy)
        texts.push_back(arguments.at(0).toString());
    return texts;
}

std::vector<int> PushButtonSpyInts(const QSignalSpy& spy)
{
    std::vector<int> values;
    for (const QList<QVariant>& arguments : spy)
        values.push_back(arguments.at(0).toInt());
    return values;
}

// The value the unit layout shows.
QString PushButtonShownValue(const UPushButtonAdv& button)
{
    const auto* unit = button.findChild<UPushButtonUnitWidget*>();
    return unit != nullptr ? unit->text() : QString("<no value widget>");
}

// The action of the button's menu whose text is `text`.
QAction* PushButtonMenuAction(const QWidget& owner, const QString& text)
{
    for (auto* menu : owner.findChildren<UViewMenu*>())
    {
        for (QAction* action : menu->actions())
        {
            if (action->text() == text)
                return action;
        }
    }
    return nullptr;
}
} // namespace

// The stepper walks the list both ways and stops at its ends without a signal.
TEST(PushButtonStepper, StepsWithinTheItems)
{
    UPushButtonUnit2Widget stepper(1, PushButtonItems({"a", "b", "c"}), nullptr);
    QSignalSpy changes(&stepper, SIGNAL(ValueChange(QString)));
    EXPECT_EQ(stepper.currentText(), "b");

    stepper.SlotBackward();
    EXPECT_EQ(stepper.currentIndex(), 2);
    stepper.SlotBackward();
    EXPECT_EQ(stepper.currentIndex(), 2);
    stepper.SlotForward();
    stepper.SlotForward();
    EXPECT_EQ(stepper.currentIndex(), 0);
    stepper.SlotForward();
    EXPECT_EQ(stepper.currentText(), "a");
    EXPECT_EQ(PushButtonSpyTexts(changes), (std::vector<QString>{"c", "b", "a"}));
}

// The arrows are the stepper's buttons: forward at the left, backward at the right.
TEST(PushButtonStepper, ArrowsStepOnALeftPress)
{
    UPushButtonUnit2Widget stepper(1, PushButtonItems({"a", "b", "c"}), nullptr);
    stepper.resize(140, 30);
    stepper.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stepper, synctest::kMustHappenMs));
    auto arrows = stepper.findChildren<UPushButtonLabel*>();
    ASSERT_EQ(arrows.size(), 2);
    std::sort(arrows.begin(), arrows.end(), [](QWidget* l, QWidget* r) { return l->x() < r->x(); });

    QTest::mouseClick(arrows[0], Qt::RightButton);
    EXPECT_EQ(stepper.currentIndex(), 1);
    QTest::mouseClick(arrows[0], Qt::LeftButton);
    EXPECT_EQ(stepper.currentIndex(), 0);
    QTest::mouseClick(arrows[1], Qt::LeftButton);
    QTest::mouseClick(arrows[1], Qt::LeftButton);
    EXPECT_EQ(stepper.currentIndex(), 2);
}

// The value label's colour: normal, highlighted, disabled.
TEST(PushButtonStepper, ColoursTheValue)
{
    UPushButtonUnit2Widget stepper(0, PushButtonItems({"a"}), nullptr);
    QLabel* value = nullptr;
    for (QLabel* label : stepper.findChildren<QLabel*>())
    {
        if (qobject_cast<UPushButtonLabel*>(label) == nullptr)
            value = label;
    }
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text(), "a");
    EXPECT_TRUE(value->styleSheet().contains("color:#C6C6C6;"));
    stepper.setChildStyle(true);
    EXPECT_TRUE(value->styleSheet().contains("color:rgb(0,255,255);"));
    stepper.setChildStyle(false);
    EXPECT_TRUE(value->styleSheet().contains("color:#C6C6C6;"));
    stepper.setDisabledChildStyle();
    EXPECT_TRUE(value->styleSheet().contains("color:rgba(240,248,255,0.20);"));
}

// setCurValue finds the first equal item silently; an unknown value changes nothing.
TEST(PushButtonStepper, SetsTheCurrentValue)
{
    UPushButtonUnit2Widget stepper(0, PushButtonItems({"x", "y", "y"}), nullptr);
    QSignalSpy changes(&stepper, SIGNAL(ValueChange(QString)));
    int index = 7;
    stepper.setCurValue("y", index);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(stepper.currentText(), "y");
    index = 7;
    stepper.setCurValue("z", index);
    EXPECT_EQ(index, 7);
    EXPECT_EQ(stepper.currentIndex(), 1);
    EXPECT_EQ(changes.count(), 0);
}

// setMenu keeps an index the new list has, else starts at the first item;
// an empty list reads no item and reports it.
TEST(PushButtonStepper, ReplacesTheItems)
{
    struct Case
    {
        int start;
        QVector<QString> items;
        int index;
        QString text;
        int emitted;
        size_t asserts;
    };
    const std::vector<Case> cases = {
        {4, PushButtonItems({"p", "q", "r", "s", "t"}), 4, "t", 1, 0},
        {1, PushButtonItems({"p", "q"}), 1, "q", 1, 0},
    };
    for (const Case& c : cases)
    {
        UPushButtonUnit2Widget stepper(c.start, PushButtonItems({"a", "b", "c", "d", "e"}), nullptr);
        QSignalSpy changes(&stepper, SIGNAL(ValueChange(QString)));
        QVector<QString> items = c.items;
        int index = -5;
        stepper.setMenu(items, index);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(stepper.currentText(), c.text);
        EXPECT_EQ(changes.count(), c.emitted);
    }

    UPushButtonUnit2Widget stepper(4, PushButtonItems({"a", "b", "c", "d", "e"}), nullptr);
    QSignalSpy changes(&stepper, SIGNAL(ValueChange(QString)));
    QVector<QString> three = PushButtonItems({"k", "l", "m"});
    int index = -5;
    stepper.setMenu(three, index);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(PushButtonSpyTexts(changes), std::vector<QString>{"k"});

    ScopedAssertRecorder asserts;
    QVector<QString> none;
    stepper.setMenu(none, index);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(stepper.currentText(), "");
    EXPECT_EQ(asserts.Count(), 1U);
    EXPECT_EQ(changes.count(), 1);
    // Stepping an empty list reads nothing either.
    stepper.SlotBackward();
    stepper.SlotForward();
    EXPECT_EQ(stepper.currentIndex(), -1);
}

// An index outside the items shows no value and is reported, in both layouts.
TEST(PushButtonAdv, IndexOutsideTheItemsShowsNoValue)
{
    for (int mode : {0, 1})
    {
        for (int index : {-1, 3})
        {
            SCOPED_TRACE(std::to_string(mode) + "/" + std::to_string(index));
            ScopedAssertRecorder asserts;
            UPushButtonAdv button("T", PushButtonItems({"A", "B", "C"}), mode, index, nullptr);
            EXPECT_EQ(asserts.Count(), 1U);
            if (mode == 0)
            {
                EXPECT_EQ(PushButtonShownValue(button), "");
            }
            else
            {
                auto* stepper = button.findChild<UPushButtonUnit2Widget*>();
                ASSERT_NE(stepper, nullptr);
                EXPECT_EQ(stepper->currentIndex(), -1);
                EXPECT_EQ(stepper->currentText(), "");
            }
        }
    }
}

// Mode 0: the value is shown under the title and chosen from the menu.
TEST(PushButtonAdv, MenuChoosesTheValue)
{
    UPushButtonAdv button("Gain", PushButtonItems({"A", "B", "C"}), 0, 0, nullptr);
    EXPECT_EQ(PushButtonShownValue(button), "A");
    EXPECT_EQ(button.findChild<UPushButtonUnit2Widget*>(), nullptr);
    ASSERT_NE(button.findChild<UPushButtonMenuWidget*>(), nullptr);
    auto* title = button.findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "<p style='line-height:16px'>Gain");

    QSignalSpy chosen(&button, SIGNAL(SigMenuValue(int)));
    QAction* b = PushButtonMenuAction(button, "B");
    ASSERT_NE(b, nullptr);
    b->trigger();
    EXPECT_EQ(PushButtonShownValue(button), "B");
    EXPECT_EQ(PushButtonSpyInts(chosen), std::vector<int>{1});
}

// Every item equal to the chosen text is announced, in item order.
TEST(PushButtonAdv, EqualItemsAreAllAnnounced)
{
    UPushButtonAdv button("T", PushButtonItems({"A", "A"}), 0, 0, nullptr);
    QSignalSpy chosen(&button, SIGNAL(SigMenuValue(int)));
    auto* menu = button.findChild<UViewMenu*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    menu->actions().at(0)->trigger();
    EXPECT_EQ(PushButtonSpyInts(chosen), (std::vector<int>{0, 1}));
}

// The numeric and the text constructors show the items as decimal and ASCII texts.
TEST(PushButtonAdv, ConvertsTheItems)
{
    UPushButtonAdv numbers("N", std::vector<int>{5, 10, 20}, 0, 2, nullptr);
    EXPECT_EQ(PushButtonShownValue(numbers), "20");
    auto* menu = numbers.findChild<UViewMenu*>();
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{"5", "10", "20"}));

    UPushButtonAdv words("W", std::vector<std::string>{"low", "high"}, 1, 1, nullptr);
    auto* stepper = words.findChild<UPushButtonUnit2Widget*>();
    ASSERT_NE(stepper, nullptr);
    EXPECT_EQ(stepper->currentText(), "high");
    EXPECT_EQ(words.findChild<UViewMenu*>(), nullptr);
}

// The stepper layout: the wheel away from the user steps to the next item,
// towards the user to the previous one, and every step is announced.
TEST(PushButtonAdv, WheelStepsTheStepper)
{
    UPushButtonAdv button("Depth", PushButtonItems({"1", "2", "3"}), 1, 0, nullptr);
    auto* stepper = button.findChild<UPushButtonUnit2Widget*>();
    ASSERT_NE(stepper, nullptr);
    QSignalSpy chosen(&button, SIGNAL(SigMenuValue(int)));
    auto wheel = [&button](int delta) {
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&button, &event);
    };
    wheel(120);
    wheel(120);
    wheel(120);
    EXPECT_EQ(stepper->currentText(), "3");
    wheel(-120);
    EXPECT_EQ(stepper->currentText(), "2");
    EXPECT_EQ(PushButtonSpyInts(chosen), (std::vector<int>{1, 2, 1}));
}

// Mode 0: a press opens the value menu; a choice there is shown and announced.
TEST(PushButtonAdv, PressOpensTheMenu)
{
    UPushButtonAdv button("T", PushButtonItems({"A", "B", "C"}), 0, 0, nullptr);
    button.resize(100, 80);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button, synctest::kMustHappenMs));
    QSignalSpy chosen(&button, SIGNAL(SigMenuValue(int)));
    QSignalSpy clicks(&button, SIGNAL(clicked()));
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<UViewMenu*>(QApplication::activePopupWidget());
        if (menu != nullptr)
        {
            menu->actions().at(2)->trigger();
            menu->close();
        }
    });
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(50, 40));
    EXPECT_EQ(PushButtonSpyInts(chosen), std::vector<int>{2});
    EXPECT_EQ(PushButtonShownValue(button), "C");
    EXPECT_EQ(clicks.count(), 0);
}

// A press never reaches the push button: no click, in either layout.
TEST(PushButtonAdv, PressDoesNotClick)
{
    UPushButtonAdv button("T", PushButtonItems({"A"}), 1, 0, nullptr);
    button.resize(100, 80);
    QSignalSpy clicks(&button, SIGNAL(clicked()));
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(50, 5));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(button.isDown());
}

// The split button: the drop-down part checks the main part even when its
// menu closes without a choice, and a choice reports its position.
TEST(PushMenuButton, DropDownChecksAndReportsTheChoice)
{
    UPushMenuButton button(PushButtonItems({"Ellipse", "Trace", "Circle"}), nullptr, Qt::WindowFlags());
    button.resize(120, 50);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button, synctest::kMustHappenMs));
    QSignalSpy relayed(&button, SIGNAL(onLeftButtonClicked()));
    QSignalSpy chosen(&button, SIGNAL(sigChangeRoiType(int)));
    auto buttons = button.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 2);
    QPushButton* dropDown = buttons[0] == button.getLeftButton() ? buttons[1] : buttons[0];
    EXPECT_EQ(dropDown->maximumWidth(), 10);
    EXPECT_FALSE(button.isActive());

    QStringList shown;
    QTimer::singleShot(0, [&shown] {
        auto* menu = qobject_cast<UViewMenu*>(QApplication::activePopupWidget());
        if (menu != nullptr)
        {
            for (QAction* action : menu->actions())
                shown << action->text();
            menu->close();
        }
    });
    QTest::mouseClick(dropDown, Qt::LeftButton);
    EXPECT_TRUE(button.isActive());
    EXPECT_EQ(shown, (QStringList{"Ellipse", "Trace", "Circle"}));
    EXPECT_EQ(chosen.count(), 0);

    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<UViewMenu*>(QApplication::activePopupWidget());
        if (menu != nullptr)
            menu->actions().at(2)->trigger();
        if (menu != nullptr)
            menu->close();
    });
    QTest::mouseClick(dropDown, Qt::LeftButton);
    EXPECT_EQ(PushButtonSpyInts(chosen), std::vector<int>{2});
    // Only the last opening's menu is kept.
    EXPECT_EQ(button.findChildren<UViewMenu*>().size(), 1);

    QTest::mouseClick(button.getLeftButton(), Qt::LeftButton);
    EXPECT_EQ(relayed.count(), 1);
    EXPECT_FALSE(button.isActive());
}

// The unit widget draws its value over the separator line image, which
// fills the bottom row.
TEST(PushButtonUnitWidget, DrawsTheSeparatorLine)
{
    UPushButtonUnitWidget unit("42", nullptr);
    unit.resize(60, 20);
    const QImage picture = unit.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage line =
        QImage(QtWidgetTestApp::UiFolder() + "GapLine_Normal.png").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(line.isNull());
    for (int x = 0; x < 60; ++x)
    {
        EXPECT_EQ(picture.pixel(x, 19), line.pixel(0, 0)) << x;
    }
    auto* label = unit.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->geometry(), QRect(0, 0, 60, 18));
    EXPECT_EQ(label->text(), "42");
    unit.setText("7");
    EXPECT_EQ(label->text(), "7");
}

// A title and values that look like rich text are shown as their
// characters, in both layouts: the title's line height is the only markup.
TEST(PushButtonAdv, ShowsTitleAndValuesAsTheirCharacters)
{
    for (int mode : {0, 1})
    {
        SCOPED_TRACE(mode);
        UPushButtonAdv button("<b>Gain</b>", PushButtonItems({"<i>1</i>", "2"}), mode, 0, nullptr);
        EXPECT_EQ(LabelsLeftToGuess(button), std::vector<std::string>{});
        QStringList shown;
        for (const QLabel* label : button.findChildren<QLabel*>())
        {
            if (label->textFormat() == Qt::RichText)
            {
                QTextDocument document;
                document.setHtml(label->text());
                shown << document.toPlainText();
            }
            else
            {
                shown << label->text();
            }
        }
        EXPECT_TRUE(shown.contains("<b>Gain</b>")) << shown.join('|').toStdString();
        EXPECT_TRUE(shown.contains("<i>1</i>")) << shown.join('|').toStdString();
    }
    UPushButtonUnitWidget unit("<b>x</b>");
    EXPECT_EQ(LabelsLeftToGuess(unit), std::vector<std::string>{});
}

