/*
 * Checks the buttons, check boxes and combo boxes by their style sheets, by the pixels they paint
 * and by how they answer to the mouse. Pixel tests render a widget into an image over a plain
 * ground and compare exact colours, which works because the icons are files of one flat colour
 * written by the tests themselves. The style tests compare a widget's sheet with its class's
 * template filled with the UI folder, and then look for fixed fragments in it.
 */
#include "QtWidgetTestApp.h"
#include "WidgetTestSupport.h"

#include "UViewButton.h"
#include "UViewCheckBox.h"
#include "UViewComboBox.h"
#include "UViewMainButton.h"
#include "UViewRectCheckBox.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace view_controls_test
{
// Three one-colour icons in the UI folder, one per icon state.
struct StateIcons
{
    // Tests that show icons create this before the widget that names the files. There is no
    // destructor, so the files stay in the UI folder afterwards. A failed save is reported with
    // EXPECT, since ASSERT returns from the function and cannot be used in a constructor.
    StateIcons()
    {
        // Only the first element spells out its type; the brace lists after it take theirs from
        // it.
        for (const auto& [name, colour] : {std::pair<const char*, QColor>{"TestIcon_Normal.png", Qt::red},
                                           {"TestIcon_Pressed.png", Qt::green},
                                           {"TestIcon_Disabled.png", Qt::blue}})
        {
            QImage icon(10, 10, QImage::Format_RGB32);
            icon.fill(colour);
            EXPECT_TRUE(icon.save(QtWidgetTestApp::UiFolder() + name));
        }
    }
};

// The ground is white, so a transparent centre reads as white and cannot be mistaken for one of
// the three icon colours. For a 100 by 40 button the pixel read is (50, 20).
QColor CentreOf(UViewButton& button)
{
    const QImage image = RenderOver(button);
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// The StateIcons files must exist by the time the button is painted. At 100 by 40, margins of 10
// and 5 leave an icon of 80 by 30, which covers the centre pixel that CentreOf reads.
std::unique_ptr<UViewButton> IconButton()
{
    auto button = std::make_unique<UViewButton>(nullptr, false, "", "", "", true, "TestIcon_Normal.png",
                                                "TestIcon_Pressed.png", "TestIcon_Disabled.png", 5, 10, 0);
    button->resize(100, 40);
    return button;
}

TEST(UViewButton, GeneralFramesByStateAndNoIcon)
{
    UViewButton button(nullptr, false, "", "", "", false, "", "", "", 0, 0, 0);
    const QString folder = QtWidgetTestApp::UiFolder();
    // The template's placeholders run in the order normal, hover, pressed, disabled.
    EXPECT_EQ(button.styleSheet(),
              UViewButton::Button_Style.arg(folder + "ButtonGeneral_Normal.png", folder + "ButtonGeneral_Prompt.png",
                                            folder + "ButtonGeneral_Press.png",
                                            folder + "ButtonGeneral_Invalid.png"));
    EXPECT_EQ(button.font().family(), "DejaVu Sans");
    EXPECT_EQ(button.font().pointSize(), 12);
    // 75 is QFont::Bold on Qt 5's weight scale.
    EXPECT_EQ(button.font().weight(), 75);
    // The icon files are present from here on, so a missing icon colour below comes from the
    // button being built without an icon and not from a missing file.
    StateIcons icons;
    button.resize(100, 40);
    const QColor centre = CentreOf(button);
    for (QColor iconColour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)})
    {
        EXPECT_NE(centre, iconColour);
    }
}

TEST(UViewButton, CustomFramesUseTheActiveImageForHoverAndPress)
{
    UViewButton button(nullptr, true, "N.png", "A.png", "D.png", false, "", "", "", 0, 0, 0);
    const QString folder = QtWidgetTestApp::UiFolder();
    EXPECT_EQ(button.styleSheet(),
              UViewButton::Button_Style.arg(folder + "N.png", folder + "A.png", folder + "A.png", folder + "D.png"));
    EXPECT_TRUE(UViewButton::Button_Style.contains("color:rgba(240,248,255,0.20)"));
}

TEST(UViewButton, IconFollowsPressReleaseAndDisabledState)
{
    StateIcons icons;
    auto button = IconButton();
    EXPECT_EQ(CentreOf(*button), QColor(Qt::red));
    QTest::mousePress(button.get(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    // The states number the icons: 0 is normal, 1 pressed, 2 disabled.
    EXPECT_EQ(button->iconState(), 1);
    EXPECT_EQ(CentreOf(*button), QColor(Qt::green));
    QTest::mouseRelease(button.get(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    EXPECT_EQ(button->iconState(), 0);
    EXPECT_EQ(CentreOf(*button), QColor(Qt::red));

    button->setEnabled(false);
    // UpdateState is called after each change of the enabled flag, before the state is read; the
    // test makes no claim about setEnabled alone.
    button->UpdateState();
    EXPECT_EQ(button->iconState(), 2);
    EXPECT_EQ(CentreOf(*button), QColor(Qt::blue));
    // A press on a disabled button leaves the icon alone.
    SendMouse(*button, QEvent::MouseButtonPress, {50, 20}, button->mapToGlobal(QPoint(50, 20)), Qt::LeftButton,
              Qt::LeftButton);
    EXPECT_EQ(button->iconState(), 2);

    button->setEnabled(true);
    button->UpdateState();
    EXPECT_EQ(CentreOf(*button), QColor(Qt::red));
}

TEST(UViewButton, IconFillsTheRectangleInsideTheMargins)
{
    StateIcons icons;
    auto button = IconButton();
    const QImage image = RenderOver(*button);
    // Margins: 10 left and right, 5 top and bottom.
    EXPECT_EQ(image.pixelColor(10, 5), QColor(Qt::red));
    // The last pixel inside the margins: 100 - 10 - 1 = 89 across and 40 - 5 - 1 = 34 down. The
    // next two checks lie one pixel outside, at the left and the bottom.
    EXPECT_EQ(image.pixelColor(89, 34), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(9, 20), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(50, 35), QColor(Qt::red));
}

TEST(UViewButton, ResizeRoundsTheMaskAgain)
{
    UViewButton button(nullptr, false, "", "", "", false, "", "", "", 0, 0, 0);
    button.show();
    button.resize(120, 50);
    // Lets the pending show and resize events arrive before the mask is read. At 120 by 50 the
    // corners must be cut away while the middles of the top and right edges stay.
    QApplication::processEvents();
    const QRegion mask = button.mask();
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    EXPECT_FALSE(mask.contains(QPoint(119, 49)));
    EXPECT_TRUE(mask.contains(QPoint(60, 0)));
    EXPECT_TRUE(mask.contains(QPoint(119, 25)));
}

TEST(UViewMainButton, FlatStyleAndFont)
{
    UViewMainButton button(nullptr);
    EXPECT_EQ(button.styleSheet(), UViewMainButton::STYLE);
    // The comparison above holds whatever STYLE contains; these fragments pin its actual colours
    // and radius.
    for (const char* part : {"#414141", "#313131", "#161616", "#1F1F1F", "border-radius:5px", "color:#B0B0B0"})
    {
        EXPECT_TRUE(UViewMainButton::STYLE.contains(part)) << part;
    }
    // The style sheet's family wins over the widget's; the size stays.
    EXPECT_EQ(button.font().pixelSize(), 14);
    EXPECT_EQ(button.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    EXPECT_EQ(button.sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
}

// A difference between the two renderings alone would also come from a checked image that failed
// to load and left a gap. So the checked rendering is searched for one exact colour of that image,
// stopping at the first hit.
template <typename Box>
void ExpectIndicatorChangesWithState(const QColor& checkedMark)
{
    Box box(nullptr);
    box.resize(100, 40);
    const QImage unchecked = RenderOver(box, Qt::black);
    box.setChecked(true);
    const QImage checked = RenderOver(box, Qt::black);
    EXPECT_NE(QtWidgetTestApp::CountDifferentPixels(unchecked, checked), 0);
    bool found = false;
    for (int y = 0; y < checked.height() && !found; ++y)
    {
        for (int x = 0; x < checked.width() && !found; ++x)
        {
            found = checked.pixelColor(x, y) == checkedMark;
        }
    }
    EXPECT_TRUE(found) << "the checked image is not drawn";
}

TEST(UViewCheckBox, SwitchImagesFromTheFolder)
{
    UViewCheckBox box(nullptr);
    EXPECT_EQ(box.styleSheet(), UViewCheckBox::CHECKBOX_STYLE.arg(QtWidgetTestApp::UiFolder()));
    EXPECT_TRUE(box.styleSheet().contains(QtWidgetTestApp::UiFolder() + "ImageParametersButton_Switch_On.png"));
    EXPECT_TRUE(box.styleSheet().contains(QtWidgetTestApp::UiFolder() + "ImageParametersButton_Switch_Off.png"));
    // The switch's track is teal when on.
    ExpectIndicatorChangesWithState<UViewCheckBox>(QColor(0x00, 0x65, 0x61));
}

TEST(UViewRectCheckBox, BoxImagesFromTheLocation)
{
    UViewRectCheckBox box(nullptr);
    EXPECT_EQ(box.styleSheet(), UViewRectCheckBox::CHECKBOX_RECT_STYLE.arg(QtWidgetTestApp::UiFolder()));
    EXPECT_TRUE(box.styleSheet().contains("CheckBox_Selected_Normal.png"));
    EXPECT_TRUE(box.styleSheet().contains("CheckBox_Unselected_Normal.png"));
    // The tick is cyan.
    ExpectIndicatorChangesWithState<UViewRectCheckBox>(QColor(0x00, 0xFF, 0xFF));
}

// The flag selects the general or the media template, and the text is a piece of style sheet found
// in the chosen one.
struct ComboCase
{
    bool general;
    const char* itemHeight;
};

class UViewComboBoxLook : public ::testing::TestWithParam<ComboCase>
{
};

TEST_P(UViewComboBoxLook, StyleWithoutIconLabel)
{
    UViewComboBox combo(nullptr, "", GetParam().general);
    const QString& style = GetParam().general ? UViewComboBox::COMBOBOX_STYLE : UViewComboBox::COMBOBOX_STYLE_MEDIA;
    EXPECT_EQ(combo.styleSheet(), style.arg(QtWidgetTestApp::UiFolder(), "DejaVu Sans"));
    EXPECT_TRUE(combo.styleSheet().contains(GetParam().itemHeight));
    EXPECT_TRUE(combo.styleSheet().contains(QtWidgetTestApp::UiFolder() + "DropDownMenuButton_Normal.png"));
    EXPECT_NE(qobject_cast<QListView*>(combo.view()), nullptr);
    // With an empty icon path no label is made. Only direct children are searched, so labels
    // deeper in the combo box's widgets would not count.
    EXPECT_TRUE(combo.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Looks, UViewComboBoxLook,
                         ::testing::Values(ComboCase{true, "height:38px"}, ComboCase{false, "height:30px"}));

TEST(UViewComboBox, IconLabelAndRoundedMask)
{
    StateIcons icons;
    UViewComboBox combo(nullptr, QtWidgetTestApp::UiFolder() + "TestIcon_Pressed.png", true);
    const QList<QLabel*> labels = combo.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    // ASSERT, because labels[0] below would be out of range on an empty list.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->geometry(), QRect(8, 5, 25, 25));
    const QPixmap icon = labels[0]->pixmap(Qt::ReturnByValue);
    // The file holds a 10 by 10 icon, so this size shows that it was scaled to the label. Pixel
    // (12, 12) is the middle of 25 by 25.
    EXPECT_EQ(icon.size(), QSize(25, 25));
    EXPECT_EQ(icon.toImage().pixelColor(12, 12), QColor(Qt::green));

    combo.show();
    combo.resize(200, 40);
    QApplication::processEvents();
    const QRegion mask = combo.mask();
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    EXPECT_FALSE(mask.contains(QPoint(199, 39)));
    EXPECT_TRUE(mask.contains(QPoint(100, 0)));
    EXPECT_TRUE(mask.contains(QPoint(0, 20)));
}

TEST(UViewComboBox, DropDownChoiceSignals)
{
    UViewComboBox combo(nullptr, "", true);
    combo.addItems({"one", "two", "three"});
    combo.resize(200, 40);
    combo.show();
    // The spies are attached after the items are added: the first item put into an empty combo box
    // moves the index from -1 to 0, which would be counted as a change. The signature text selects
    // the overload that carries an int.
    QSignalSpy changed(&combo, SIGNAL(currentIndexChanged(int)));
    QSignalSpy activated(&combo, SIGNAL(activated(int)));
    combo.showPopup();
    QAbstractItemView* view = combo.view();
    ASSERT_TRUE(view->isVisible());
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
    // view. Row 2 is "three".
    const QRect item = view->visualRect(view->model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    EXPECT_EQ(combo.currentIndex(), 2);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.last().at(0).toInt(), 2);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(combo.currentText(), "three");
}
} // namespace view_controls_test
