/*
 * Loads each listed picture from the UI folder and fails for those Qt cannot read, then checks
 * that the play button's two states differ in their pixels.
 */
#include <gtest/gtest.h>

#include "QtWidgetTestApp.h"

#include <QImage>

// Every picture the parameter buttons, the dialogs and the player bar load
// is drawn by the image script.
TEST(KitImages, ButtonsDialogsAndPlayerPicturesAreDrawn)
{
    // Names are appended straight to the folder, which must therefore end with its separator. A
    // picture newly used by a widget is covered only once it is listed here.
    const char* const names[] = {
        "Player_Button_Play_Normal.png",   "Player_Button_Play_Float.png",   "Player_Button_Pause_Normal.png",
        "Player_Button_Pause_Float.png",   "Player_Button_Plus_Normal.png",  "Player_Button_Plus_Float.png",
        "Player_Button_Reduce_Normal.png", "Player_Button_Reduce_Float.png", "Dialog_Icon_Confirm.png",
        "Dialog_Icon_Info.png",            "Dialog_Icon_Warning.png",        "Dialog_Icon_Success.png",
        "Dialog_Icon_Error.png",           "GapLine_Normal.png",             "DropDownMenuButton3_Normal.png",
        "Forward_Button_Normal.png",       "Forward_Button_Activated.png",   "Backward_Button_Normal.png",
        "Backward_Button_Activated.png",   "DropDownMenuButton_Normal.png",  "DropDownMenuButton_Activated.png",
        "ButtonGeneral_Normal.png",        "ButtonGeneral_Invalid.png",      "Dialog_Background.png",
    };
    for (const char* name : names)
    {
        const QImage image(QtWidgetTestApp::UiFolder() + name);
        // A missing or undecodable file gives a null image, not an exception. The check does not
        // stop the loop, so one run names every picture that failed.
        EXPECT_FALSE(image.isNull()) << name;
    }
    // Hovered player buttons differ from the normal ones.
    EXPECT_NE(QImage(QtWidgetTestApp::UiFolder() + "Player_Button_Play_Normal.png"),
              QImage(QtWidgetTestApp::UiFolder() + "Player_Button_Play_Float.png"));
}
