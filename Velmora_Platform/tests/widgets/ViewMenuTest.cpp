/*
 * Checks the menu's kinds of entry: label entries that light up under the pointer, indented text
 * actions, icons, coloured labels, check boxes and sub-menus. Entries are added through the menu,
 * their widgets are fetched back from the returned actions, and their texts, sizes and style
 * sheets are compared with the class's templates. Lighting is tested with mouse events sent
 * straight to the labels, and triggering with a click on a menu that is shown.
 */
#include "PlainTextLabels.h"
#include "QtWidgetTestApp.h"
#include "WidgetTestSupport.h"

#include "UViewCheckBox.h"
#include "UViewMenu.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWidgetAction>

#include <gtest/gtest.h>

namespace view_menu_test
{
// Fills the lowest placeholder first, so the order width, height, font size, folder must match the
// numbering in the label templates.
QString Filled(const QString& templateText, int width, int height, int fontSize)
{
    return templateText.arg(width).arg(height).arg(fontSize).arg(QtWidgetTestApp::UiFolder());
}

// Null for an action that is no widget action, and also for one whose widget is not itself a
// label, such as the container of an icon entry.
QLabel* LabelOf(QAction* action)
{
    auto* widgetAction = qobject_cast<QWidgetAction*>(action);
    return widgetAction ? qobject_cast<QLabel*>(widgetAction->defaultWidget()) : nullptr;
}

// Entries name regions, files and values: their texts are shown as their
// characters, whatever they look like.
TEST(UViewMenu, EntriesShowTheirTextsAsPlainText)
{
    UViewMenu menu(85, 35, 12, nullptr);
    QLabel* normal = LabelOf(menu.addNormalAction("<b>x</b>", true));
    QLabel* coloured = LabelOf(menu.addLabelAction("<i>ROI 1</i>", Qt::red));
    menu.addCheckBoxAction("<u>Shell</u>");
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(coloured, nullptr);
    EXPECT_EQ(normal->text(), "<b>x</b>");
    EXPECT_EQ(LabelsLeftToGuess(menu), std::vector<std::string>{});
}

TEST(UViewMenu, SizedMenuLabelEntries)
{
    UViewMenu menu(85, 35, 12, nullptr);
    EXPECT_EQ(menu.styleSheet(),
              UViewMenu::MENU_STYLE2.arg(85).arg(35).arg(12).arg(QtWidgetTestApp::UiFolder(), "1"));
    for (const char* text : {"One", "Two", "Three"})
    {
        menu.addNormalAction(text, true);
    }
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 3);
    ASSERT_EQ(menu.labels().size(), 3);
    const QStringList texts = {"One", "Two", "Three"};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(actions[i]->text(), texts[i]);
        QLabel* label = LabelOf(actions[i]);
        // labels() keeps the order of the actions. ASSERT also stops a null label from being used
        // below.
        ASSERT_EQ(label, menu.labels()[i]);
        EXPECT_EQ(label->text(), texts[i]);
        // Equal minimum and maximum sizes fix the label at 85 by 35.
        EXPECT_EQ(label->minimumSize(), QSize(85, 35));
        EXPECT_EQ(label->maximumSize(), QSize(85, 35));
        EXPECT_EQ(label->parent(), &menu);
        EXPECT_EQ(label->alignment(), Qt::AlignCenter);
        EXPECT_EQ(label->styleSheet(), Filled(UViewMenu::QLabel_STYLE2, 85, 35, 12));
    }
}

TEST(UViewMenu, PointerMovesLightOneEntryAtATime)
{
    UViewMenu menu(85, 35, 12, nullptr);
    QLabel* first = LabelOf(menu.addNormalAction("One", true));
    QLabel* second = LabelOf(menu.addNormalAction("Two", true));
    const QString normal = Filled(UViewMenu::QLabel_STYLE2, 85, 35, 12);
    const QString lit = Filled(UViewMenu::QLabel_STYLE3, 85, 35, 12);

    // A move with no button held, as when the pointer passes over. Lighting the second label must
    // also put the first one back to normal, so both are checked after each event.
    SendMouse(*first, QEvent::MouseMove, {5, 5}, first->mapToGlobal(QPoint(5, 5)), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(first->styleSheet(), lit);
    EXPECT_EQ(second->styleSheet(), normal);
    SendMouse(*second, QEvent::MouseMove, {5, 5}, second->mapToGlobal(QPoint(5, 5)), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(first->styleSheet(), normal);
    EXPECT_EQ(second->styleSheet(), lit);

    // A press lights too; the label still gets its events.
    SendMouse(*first, QEvent::MouseButtonPress, {5, 5}, first->mapToGlobal(QPoint(5, 5)), Qt::LeftButton,
              Qt::LeftButton);
    EXPECT_EQ(first->styleSheet(), lit);
    EXPECT_EQ(second->styleSheet(), normal);
}

TEST(UViewMenu, NormalActionIsIndentedText)
{
    UViewMenu menu;
    // Without the second argument the entry is an ordinary action with four spaces before its
    // text; it has no label and does not appear in labels().
    QAction* action = menu.addNormalAction("A");
    EXPECT_EQ(action->text(), "    A");
    EXPECT_EQ(LabelOf(action), nullptr);
    EXPECT_TRUE(menu.labels().isEmpty());
    // A menu built without sizes uses 225 by 60 and an 18-point font.
    EXPECT_EQ(menu.styleSheet(), UViewMenu::MENU_STYLE1.arg(225).arg(60).arg(QtWidgetTestApp::UiFolder()));
    EXPECT_EQ(menu.font().family(), "DejaVu Sans");
    EXPECT_EQ(menu.font().pointSize(), 18);
}

TEST(UViewMenu, IconAndColouredEntriesAreNeverLit)
{
    UViewMenu menu("Title", nullptr);
    EXPECT_EQ(menu.title(), "Title");
    QLabel* plain = LabelOf(menu.addNormalAction("Plain", true));
    QAction* iconAction = menu.addIconAction(QtWidgetTestApp::UiFolder() + "1.png");
    QAction* colourAction = menu.addLabelAction("Red", QColor(200, 10, 20));
    // Three entries were added, but only the plain one is listed; the icon and coloured labels
    // stay out of the list of those that can be lit.
    EXPECT_EQ(menu.labels().size(), 1);

    QWidget* container = qobject_cast<QWidgetAction*>(iconAction)->defaultWidget();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->minimumSize(), QSize(120, 60));
    QLabel* icon = container->findChild<QLabel*>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->styleSheet(), UViewMenu::LABEL_ICON_STYLE.arg(QtWidgetTestApp::UiFolder()));
    EXPECT_FALSE(icon->pixmap(Qt::ReturnByValue).isNull());

    QLabel* coloured = LabelOf(colourAction);
    ASSERT_NE(coloured, nullptr);
    EXPECT_EQ(coloured->text(), "    Red");
    EXPECT_EQ(coloured->minimumSize(), QSize(225, 60));
    // The first three placeholders take the colour's red, green and blue.
    const QString colouredStyle = UViewMenu::LABEL_STYLE.arg(200).arg(10).arg(20).arg(QtWidgetTestApp::UiFolder());
    EXPECT_EQ(coloured->styleSheet(), colouredStyle);

    for (QObject* target : {static_cast<QObject*>(icon), static_cast<QObject*>(coloured)})
    {
        // Called directly, without an event. False means the label was not taken as one to light,
        // and the loop checks that no entry's style changed, the plain one's included.
        EXPECT_FALSE(menu.LabelEvent(target));
        EXPECT_EQ(icon->styleSheet(), UViewMenu::LABEL_ICON_STYLE.arg(QtWidgetTestApp::UiFolder()));
        EXPECT_EQ(coloured->styleSheet(), colouredStyle);
        EXPECT_EQ(plain->styleSheet(), Filled(UViewMenu::QLabel_STYLE2, 225, 60, 18));
    }
}

TEST(UViewMenu, CheckBoxEntryAndSubMenu)
{
    UViewMenu menu;
    QCheckBox* box = menu.addCheckBoxAction("Grid");
    ASSERT_NE(qobject_cast<UViewCheckBox*>(box), nullptr);
    ASSERT_EQ(menu.labels().size(), 1);
    // The box sits inside the entry's label, which carries the text, so both make up a single
    // action.
    EXPECT_EQ(box->parent(), menu.labels()[0]);
    EXPECT_EQ(menu.labels()[0]->text(), "Grid");
    EXPECT_EQ(menu.actions().size(), 1);

    UViewMenu* sub = menu.addMenu("More");
    ASSERT_NE(sub, nullptr);
    // The sub-menu is a child of the menu, which therefore deletes it, and it starts with the same
    // default look.
    EXPECT_EQ(sub->parent(), &menu);
    EXPECT_EQ(sub->title(), "    More");
    EXPECT_EQ(sub->styleSheet(), UViewMenu::MENU_STYLE1.arg(225).arg(60).arg(QtWidgetTestApp::UiFolder()));
    EXPECT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions().last()->menu(), sub);
}

TEST(UViewMenu, ClickOnALabelEntryTriggersItsAction)
{
    UViewMenu menu(85, 35, 12, nullptr);
    menu.addNormalAction("One", true);
    QAction* second = menu.addNormalAction("Two", true);
    QSignalSpy spy(&menu, SIGNAL(triggered(QAction*)));
    // popup returns at once, where exec would wait for a choice and the click below would not be
    // reached.
    menu.popup(QPoint(10, 10));
    QLabel* label = LabelOf(second);
    ASSERT_TRUE(label->isVisible());
    // The click goes to the label and not to the menu, which shows that a label covering its entry
    // does not keep the action from being triggered.
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(20, 15));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(qvariant_cast<QAction*>(spy.last().at(0)), second);
}
} // namespace view_menu_test
