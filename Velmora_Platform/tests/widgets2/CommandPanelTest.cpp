#include <gtest/gtest.h>

#include "QtWidgetTestApp.h"
#include "UGeneralCommandPanel.h"

#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <vector>

// The content lists the widgets under a 10-pixel top spacing, 10 apart,
// with a stretch at the end, and takes them over.
TEST(GeneralCommandPanel, ListsTheWidgetsInOrder)
{
    for (int count : {0, 1, 3})
    {
        SCOPED_TRACE(count);
        QVector<QWidget*> widgets;
        QVector<QPointer<QWidget>> watched;
        for (int i = 0; i < count; ++i)
        {
            auto* button = new QPushButton(QString::number(i));
            widgets.push_back(button);
            watched.push_back(button);
        }
        {
            UGeneralCommandPanel panel(widgets, nullptr);
            EXPECT_EQ(panel.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            EXPECT_EQ(panel.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
            EXPECT_TRUE(panel.widgetResizable());
            EXPECT_EQ(panel.styleSheet(), "border-radius:12px;background-color:rgba(57,57,59,0.4)");
            QWidget* content = panel.widget();
            ASSERT_NE(content, nullptr);
            auto* layout = qobject_cast<QVBoxLayout*>(content->layout());
            ASSERT_NE(layout, nullptr);
            EXPECT_EQ(layout->contentsMargins(), QMargins(0, 0, 0, 0));
            EXPECT_EQ(layout->spacing(), 10);
            ASSERT_EQ(layout->count(), count + 2);
            QSpacerItem* top = layout->itemAt(0)->spacerItem();
            ASSERT_NE(top, nullptr);
            EXPECT_EQ(top->sizeHint().height(), 10);
            for (int i = 0; i < count; ++i)
            {
                EXPECT_EQ(layout->itemAt(i + 1)->widget(), widgets[i]);
                EXPECT_EQ(widgets[i]->parent(), content);
            }
            QSpacerItem* end = layout->itemAt(count + 1)->spacerItem();
            ASSERT_NE(end, nullptr);
            EXPECT_TRUE(end->expandingDirections() & Qt::Vertical);
        }
        for (const auto& widget : watched)
        {
            EXPECT_TRUE(widget.isNull());
        }
    }
}

// The buttons' size: the column's width by 1 / 1.33 of it where they all
// fit the column's height; lower, down to 40, where they would not; and
// where even those do not fit, the column scrolls and the buttons leave
// its scroll bar room. Given to the buttons of a shown column, every
// button lies inside the column's view across, and the last one can be
// scrolled to.
TEST(GeneralCommandPanel, ButtonsAreMadeToFitTheColumnOrItScrolls)
{
    struct SizeCase
    {
        int buttons;
        QSize column;
        int height;
        bool scrolls;
    };
    // Twelve buttons need 12 x 10 pixels of spacing: 75 high they need 1020,
    // 40 high 600.
    const std::vector<SizeCase> cases = {
        {5, {100, 800}, 75, false},  {12, {100, 1020}, 75, false}, {12, {100, 986}, 72, false},
        {12, {100, 840}, 60, false}, {12, {100, 706}, 48, false},  {12, {100, 600}, 40, false},
        {12, {100, 560}, 40, true},  {1, {80, 30}, 40, true},      {7, {100, 1000}, 75, false},
    };
    for (const SizeCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.buttons) + " in " + std::to_string(c.column.height()));
        QVector<QWidget*> buttons;
        for (int i = 0; i < c.buttons; ++i)
            buttons.push_back(new QPushButton(QString::number(i)));
        UGeneralCommandPanel panel(buttons, nullptr);
        panel.resize(c.column);
        panel.show();
        QApplication::processEvents();
        const QSize size = panel.ButtonSize();
        EXPECT_EQ(size.height(), c.height);
        const int scrollBar = panel.verticalScrollBar()->sizeHint().width();
        EXPECT_EQ(size.width(), c.scrolls ? c.column.width() - scrollBar : c.column.width());
        for (QWidget* button : buttons)
            button->setFixedSize(size);
        // The content's new layout, then the scroll bar it asks for.
        for (int round = 0; round < 5; ++round)
            QApplication::processEvents();
        EXPECT_EQ(panel.verticalScrollBar()->isVisible(), c.scrolls);
        EXPECT_EQ(panel.ButtonSize(), size) << "the size does not change once given";
        for (QWidget* button : buttons)
        {
            const QRect place(button->mapTo(panel.viewport(), QPoint(0, 0)), button->size());
            EXPECT_LE(place.right(), panel.viewport()->rect().right());
            EXPECT_GE(place.left(), 0);
        }
        if (!c.scrolls)
        {
            const QWidget* last = buttons.back();
            EXPECT_LE(last->mapTo(panel.viewport(), QPoint(0, last->height())).y(), panel.viewport()->height());
        }
    }
}

