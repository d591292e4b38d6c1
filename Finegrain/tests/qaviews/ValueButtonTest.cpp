// The adjustable value button: items replaced under the current index, the
// wheel at both ends of the list, texts that are not items, items that share
// a text, the checked and enabled looks, and the menu form's choices.

#include "FinegrainQtApp.h"
#include "UPushButtonUnit2Widget.h"
#include "UPushButtonUnitWidget.h"
#include "UViewMenu.h"
#include "PlainTextLabels.h"
#include "USRVavePushButtonAdv.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTextDocument>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// The initialiser runs before main, so the environment is registered before any test starts.
// googletest takes ownership of the pointer and deletes it; the constant exists only to give the
// call a place at namespace scope.
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new FinegrainQtApp);

class TestButton : public USRVavePushButtonAdv {
public:
    using USRVavePushButtonAdv::USRVavePushButtonAdv;
    // Reads the value from whichever value widget the button built: the second kind if it exists,
    // otherwise the first. The same check therefore works for both values of the constructor's
    // third argument.
    QString Shown() const
    {
        if (m_pUnit2Widget != nullptr)
            return m_pUnit2Widget->currentText();
        return m_pUnitWidget->text();
    }
    QString TitleStyle() const { return m_pTitleLabel->styleSheet(); }
    // Needs the second value widget, which is not tested for null here, so call it only on buttons
    // built with 1 as the third argument. A widget without a direct child label gives an empty
    // string, which makes a contains() check fail instead of crashing.
    QString ValueStyle() const
    {
        const auto labels = m_pUnit2Widget->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        return labels.isEmpty() ? QString() : labels.front()->styleSheet();
    }
    UViewMenu* Menu() const { return m_pMenu; }
};

// Every index the button announces.
struct Announced {
    // The lambda keeps this object's address and the connection has no context object, so an
    // Announced must stay in place and outlive the last signal. Connecting after the button is
    // built leaves out anything emitted by its constructor.
    explicit Announced(USRVavePushButtonAdv& button)
    {
        QObject::connect(&button, &USRVavePushButtonAdv::SigMenuValue, [this](int i) { indices.push_back(i); });
    }
    std::vector<int> indices;
};

// The delta goes in as the vertical angle delta, where 120 is one notch of an ordinary wheel.
// sendEvent delivers before it returns, so callers can check the button straight away, and the
// event may live on the stack.
void Wheel(QWidget& widget, int delta)
{
    const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
    QWheelEvent event(at, widget.mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

// Both events use the centre because a Qt button counts a click only when the release falls inside
// it. The release reports no held buttons, since the left one has just gone up.
void Click(QWidget& widget)
{
    const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

const QVector<QString> kShapes = {"Circle", "Ellipse", "Trace"};

// An index that still fits the new list is kept even though its text changes: 1 in the four-item
// list now shows "Round". An index past the end, such as 2 with two items, falls back to 0.
// SetMenu announces the result once in either case, also when the index did not move.
TEST(ValueButton, FewerItemsMoveTheIndexToTheFirst)
{
    struct Case {
        int index;
        QVector<QString> items;
        int expected;
        QString shown;
    };
    const Case cases[] = {
        {2, {"Circle", "Ellipse"}, 0, "Circle"},
        {1, {"Circle", "Ellipse"}, 1, "Ellipse"},
        {1, {"Square", "Round", "Star", "Line"}, 1, "Round"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        TestButton button("ROI", kShapes, 1, c.index);
        // Confirms the starting item, so that a later mismatch can only come from SetMenu.
        ASSERT_EQ(button.Shown(), kShapes[c.index]);
        Announced announced(button);
        button.SetMenu(c.items);
        EXPECT_EQ(button.CurrentIndex(), c.expected);
        EXPECT_EQ(button.Shown(), c.shown);
        EXPECT_EQ(announced.indices, std::vector<int>{c.expected});
    }
}

// A positive delta adds one to the index, and zero or a negative delta subtracts one, so 2 with
// delta 0 ends at 1. A step that would leave the list changes nothing and announces nothing.
TEST(ValueButton, TheWheelStepsAndStopsAtBothEnds)
{
    struct Case {
        int index, delta;
        int expected;
        std::vector<int> announced;
    };
    const Case cases[] = {
        {2, 120, 2, {}},   // away from the user on the last item
        {0, -120, 0, {}},  // towards the user on the first
        {0, 0, 0, {}},     // no delta counts as towards the user
        {1, 120, 2, {2}},
        {1, -120, 0, {0}},
        {2, 0, 1, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " by " + std::to_string(c.delta));
        TestButton button("ROI", kShapes, 1, c.index);
        Announced announced(button);
        Wheel(button, c.delta);
        EXPECT_EQ(button.CurrentIndex(), c.expected);
        EXPECT_EQ(button.Shown(), kShapes[c.expected]);
        EXPECT_EQ(announced.indices, c.announced);
    }
}

// Unlike SetMenu and the wheel, this setter moves the index without a signal. An unknown text
// leaves both index and value as they were.
TEST(ValueButton, SetCurValueTakesOnlyItemsAndSaysNothing)
{
    TestButton button("ROI", kShapes, 1, 1);
    Announced announced(button);
    button.SetCurValue("Hexagon");
    EXPECT_EQ(button.CurrentIndex(), 1);
    EXPECT_EQ(button.Shown(), "Ellipse");
    button.SetCurValue("Trace");
    EXPECT_EQ(button.CurrentIndex(), 2);
    EXPECT_EQ(button.Shown(), "Trace");
    EXPECT_TRUE(announced.indices.empty());
}

// The wheel steps from 0 to index 1, whose text "2" also belongs to index 2. Both are announced in
// list order and the later one stays current, so a single notch moves the index by two.
TEST(ValueButton, NumbersBecomeTextsAndSharedTextsAnnounceEachItem)
{
    TestButton button("Raw Curve", std::vector<int>{1, 2, 2, 3}, 1, 0);
    EXPECT_EQ(button.Shown(), "1");
    Announced announced(button);
    Wheel(button, 120);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(announced.indices, (std::vector<int>{1, 2}));
    EXPECT_EQ(button.CurrentIndex(), 2); // the last item of that text
    EXPECT_EQ(button.Shown(), "2");
}

TEST(ValueButton, CheckedAndEnabledLooks)
{
    TestButton button("Shell", std::vector<int>{0, 1, 2}, 1, 0);
    // Must come before SetCheckedStyle, because Qt ignores setChecked on a button that is not
    // checkable.
    button.setCheckable(true); // as the panel makes its buttons
    EXPECT_TRUE(button.styleSheet().contains("QPushButton:checked{"));
    EXPECT_EQ(button.styleSheet(), USRVavePushButtonAdv::PanelButtonStyle());
    EXPECT_TRUE(button.TitleStyle().contains("color:#C6C6C6;"));
    button.SetCheckedStyle(true);
    EXPECT_TRUE(button.isChecked());
    EXPECT_TRUE(button.TitleStyle().contains("color:rgb(0,255,255);"));
    EXPECT_TRUE(button.ValueStyle().contains("rgb(0,255,255)"));
    // The disabled colour takes over from the checked one, but the checked state itself survives,
    // so enabling the button again brings the cyan back.
    button.SetEnabledStyle(false);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_TRUE(button.TitleStyle().contains("color:rgba(240,248,255,0.20);"));
    EXPECT_TRUE(button.ValueStyle().contains("rgba(240,248,255,0.20)"));
    button.SetEnabledStyle(true);
    EXPECT_TRUE(button.isEnabled());
    EXPECT_TRUE(button.isChecked());
    EXPECT_TRUE(button.TitleStyle().contains("color:rgb(0,255,255);"));
    EXPECT_TRUE(button.ValueStyle().contains("rgb(0,255,255)"));
    button.SetCheckedStyle(false);
    EXPECT_FALSE(button.isChecked());
    EXPECT_TRUE(button.TitleStyle().contains("color:#C6C6C6;"));
}

TEST(ValueButton, AClickTogglesAndTheLookFollows)
{
    TestButton button("Shell", std::vector<int>{0, 1, 2}, 1, 0);
    // Gives the button a known area, so Click lands at (50, 40) without the widget ever being
    // shown.
    button.resize(100, 80);
    button.setCheckable(true);
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
    Click(button);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button.isChecked());
    EXPECT_TRUE(button.TitleStyle().contains("color:rgb(0,255,255);"));
    Click(button);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(button.isChecked());
    EXPECT_TRUE(button.TitleStyle().contains("color:#C6C6C6;"));
}

// A chosen action is matched by its text, so "Circle" announces items 0 and 2. The shown value
// changes while CurrentIndex stays at 1, so in this form the index need not match the text on
// display.
TEST(ValueButton, TheMenuFormAnnouncesWithoutMovingTheIndex)
{
    TestButton button("ROI", {"Circle", "Trace", "Circle"}, 0, 1);
    ASSERT_NE(button.Menu(), nullptr);
    EXPECT_EQ(button.Shown(), "Trace");
    const QList<QAction*> actions = button.Menu()->actions();
    // Items with the same text keep separate actions, and the check also guards the access to
    // actions[0] below.
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), "Circle");
    Announced announced(button);
    button.onMenuCTrigered(actions[0]);
    EXPECT_EQ(announced.indices, (std::vector<int>{0, 2}));
    EXPECT_EQ(button.Shown(), "Circle");
    EXPECT_EQ(button.CurrentIndex(), 1);
    // No wheel in this form.
    announced.indices.clear();
    // With the other form, this notch would move the index from 1 to 2.
    Wheel(button, 120);
    EXPECT_TRUE(announced.indices.empty());
    EXPECT_EQ(button.CurrentIndex(), 1);
}

// A title and values that look like rich text are shown as their
// characters in both forms: the title's line height is the only markup.
TEST(ValueButton, ShowsTitleAndValuesAsTheirCharacters)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        TestButton button("<b>ROI</b>", QVector<QString>{"<i>Circle</i>", "Trace"}, mode, 0);
        EXPECT_EQ(LabelsLeftToGuess(button), std::vector<std::string>{});
        QStringList shown;
        for (const QLabel* label : button.findChildren<QLabel*>()) {
            QTextDocument document;
            // Recovers what a reader would see. Rich text is parsed as HTML, so an escaped
            // "&lt;b&gt;" reads back as "<b>", while an unescaped tag would vanish and leave just
            // "ROI". Other labels are taken literally.
            if (label->textFormat() == Qt::RichText)
                document.setHtml(label->text());
            else
                document.setPlainText(label->text());
            shown << document.toPlainText();
        }
        EXPECT_TRUE(shown.contains("<b>ROI</b>")) << shown.join('|').toStdString();
        EXPECT_TRUE(shown.contains("<i>Circle</i>")) << shown.join('|').toStdString();
    }
}

} // namespace
