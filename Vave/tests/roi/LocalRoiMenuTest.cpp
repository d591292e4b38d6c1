// The "Delete" sub-menu: "Delete all" and one entry per local study in the
// study's colour, told apart by their label texts as the owners read them.

#include "RoiTestSupport.h"

#include "UEnvironmentConfig.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveLocalRoiMenu.h"

#include <QLabel>
#include <QWidgetAction>

#include <fstream>

namespace
{
using namespace roi_test;

// Gives null for an action that is no QWidgetAction or whose default widget is no QLabel, so
// callers check the result before reading a text.
QLabel* LabelOf(QAction* action)
{
    auto* widgetAction = qobject_cast<QWidgetAction*>(action);
    return widgetAction != nullptr ? qobject_cast<QLabel*>(widgetAction->defaultWidget()) : nullptr;
}

// How an owner reads a chosen entry: -1 for all, else the region's index.
int ChosenIndex(QAction* action)
{
    // The last two characters hold the index: "    Local ROI 2" gives " 2", trimmed to 2, and "
    // Local ROI 11" gives 11. The action must have a label.
    const QString text = LabelOf(action)->text();
    return text.contains("Delete all") ? -1 : text.right(2).trimmed().toInt();
}

TEST_F(RoiTest, TheMenuListsDeleteAllAndTheLocalStudiesInTheirColours)
{
    // Added with 11 first, yet expected below as 2, then 11: the entries follow the number,
    // neither the order of adding nor that of the texts, where "11" would precede "2".
    for (int index : {11, 2})
        (*m_pExam)->AddLocalStudy(QRectF(0, 0, 40, 40), 0, index);
    // Declared before the menu that is given its address, so it is destroyed after it.
    QMenu owner;
    UVaveLocalRoiMenu menu("Delete", &owner);
    menu.AddColoredItem("Delete all", QColor(210, 210, 210));
    menu.AddLocalRoiItems();
    EXPECT_EQ(menu.title(), "    Delete");
    const QList<QAction*> actions = menu.actions();
    // Stops the test here on a wrong count, as the loop below indexes three actions.
    ASSERT_EQ(actions.size(), 3);
    const struct
    {
        const char* text;
        QColor colour;
        int chosen;
    } expected[] = {{"    Delete all", QColor(210, 210, 210), -1},
                    {"    Local ROI 2", UVaveLocalROIStudy::GetRoiColor(2), 2},
                    {"    Local ROI 11", UVaveLocalROIStudy::GetRoiColor(11), 11}};
    for (int i = 0; i < 3; ++i)
    {
        QLabel* label = LabelOf(actions[i]);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), expected[i].text);
        EXPECT_EQ(label->size(), QSize(225, 60));
        const QColor c = expected[i].colour;
        EXPECT_TRUE(label->styleSheet().contains(QString("color:rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue())))
            << label->styleSheet().toStdString();
        EXPECT_EQ(ChosenIndex(actions[i]), expected[i].chosen);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
}

TEST_F(RoiTest, TheMenuTakesItsImagesWithSlashes)
{
    const std::string ini = m_Temp.Path() + "/ui.ini";
    {
        // The end of this block closes the stream, so the settings are on disk before the profile
        // is bound.
        std::ofstream out(ini);
        out << "[CONFIG]\nUI_PATH=C:\\skin\\ui\\\nSTANDARD_FONT=DejaVu Sans\n";
    }
    UEnvironmentConfig::GetInstance()->ResetForTesting();
    UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
    UVaveLocalRoiMenu menu("Delete", nullptr);
    EXPECT_TRUE(menu.styleSheet().contains("url(C:/skin/ui/Dialog_DropDownBox_Bar_Normal.png)"))
        << menu.styleSheet().toStdString();
    EXPECT_FALSE(menu.styleSheet().contains("\\"));
    EXPECT_EQ(menu.font().family(), "DejaVu Sans");
    EXPECT_EQ(menu.font().pointSize(), 18);
    // Nothing but "Delete all" without studies.
    menu.AddColoredItem("Delete all", QColor(210, 210, 210));
    menu.AddLocalRoiItems();
    EXPECT_EQ(menu.actions().size(), 1);
    // Drops this test's settings from the shared instance; the checks above are EXPECTs, so a
    // failed one still gets here.
    UEnvironmentConfig::GetInstance()->ResetForTesting();
}
} // namespace
