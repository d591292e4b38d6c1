#include <gtest/gtest.h>

#include "QtWidgetTestApp.h"
#include "UGeneralCommandPanel.h"

#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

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
            EXPECT_EQ(panel.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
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
