/*
 * Builds the styled widgets, gathers their style sheets and checks that the image paths named
 * there lie in the UI folder and load as pictures. The sheets are read from constructed widgets,
 * so the paths are tested with the folder already filled in. A second test loads three slider
 * images by file name, with no widget involved.
 */
#include "QtWidgetTestApp.h"

#include "DialogFrame.h"
#include "UViewButton.h"
#include "UViewCheckBox.h"
#include "UViewComboBox.h"
#include "UViewMenu.h"
#include "UViewRectCheckBox.h"

#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace ui_images_test
{
// Every image a widget's style sheet names is drawn by the image script and
// loads as a picture.
TEST(UiImages, EveryStyleSheetImageIsDrawn)
{
    DialogFrame frame(nullptr, "", true, 100, 100);
    UViewButton button(nullptr, false, "", "", "", false, "", "", "", 0, 0, 0);
    UViewCheckBox check(nullptr);
    UViewRectCheckBox rect(nullptr);
    UViewComboBox general(nullptr, "", true);
    UViewComboBox media(nullptr, "", false);
    UViewMenu menu;
    UViewMenu sized(85, 35, 12, nullptr);
    QStringList styles = {frame.styleSheet(), button.styleSheet(), check.styleSheet(), rect.styleSheet(),
                          general.styleSheet(), media.styleSheet(), menu.styleSheet(), sized.styleSheet()};
    // The menus above hold no entries, so the entry templates are filled by hand. The ones only
    // use up the number placeholders; the folder comes last.
    styles << UViewMenu::QLabel_STYLE2.arg(1).arg(1).arg(1).arg(QtWidgetTestApp::UiFolder())
           << UViewMenu::LABEL_STYLE.arg(1).arg(1).arg(1).arg(QtWidgetTestApp::UiFolder())
           << UViewMenu::LABEL_ICON_STYLE.arg(QtWidgetTestApp::UiFolder());

    // The quotes are optional: url('/ui/a.png') and url(/ui/a.png) both capture /ui/a.png.
    const QRegularExpression url(QStringLiteral("url\\('?([^')]+)'?\\)"));
    int named = 0;
    for (const QString& style : styles)
    {
        auto matches = url.globalMatch(style);
        while (matches.hasNext())
        {
            const QString path = matches.next().captured(1);
            EXPECT_TRUE(path.startsWith(QtWidgetTestApp::UiFolder())) << path.toStdString();
            EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
            ++named;
        }
    }
    // Without this floor the test would pass if the expression matched nothing. It counts
    // mentions, so an image named twice counts twice.
    EXPECT_GE(named, 30);
}

TEST(UiImages, SliderHandlesAreDrawn)
{
    for (const char* name :
         {"Player_Button_Schedule_Float.png", "Player_Button_Schedule_Normal.png", "ImageButton_Slide2_Normal.png"})
    {
        EXPECT_FALSE(QImage(QtWidgetTestApp::UiFolder() + name).isNull()) << name;
    }
}
} // namespace ui_images_test
