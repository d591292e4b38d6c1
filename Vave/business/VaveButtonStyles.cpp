/*
 * Builds the two button style sheets from one template, so their colours and size cannot drift
 * apart; only the image properties differ. The %1 and %2 markers pass through unfilled, and the
 * user of a style has to put in the image paths. Both strings are made during static
 * initialisation, so a static object in another source file must not rely on them.
 */
#include "VaveButtonStyles.h"

namespace
{
// The rules both styles share, around the image properties of the normal
// and the disabled button.
QString RoundButtonStyle(const char* normalImage, const char* disabledImage)
{
    // The order of the rules counts: where several states match with equal weight, the last one
    // wins. A pressed button is usually hovered and focused too, so the pressed rule has to follow
    // those two for its darker grey to show. The radius of 15 is half of 30, which makes the
    // button a circle.
    return QStringLiteral("QPushButton{\n"
                          "\tborder-radius:15;\n"
                          "\twidth:30px;\n"
                          "\theight:30px;\n"
                          "\tbackground-color:#414141;\n") +
           QString::fromLatin1(normalImage) +
           QStringLiteral("}\n"
                          "QPushButton:focus{\n"
                          "\tbackground-color:#565656;\n"
                          "}\n"
                          "QPushButton:hover{\n"
                          "\tbackground-color:#565656;\n"
                          "}\n"
                          "QPushButton:pressed{\n"
                          "\tbackground-color:#272727;\n"
                          "}\n"
                          "QPushButton:disabled{\n"
                          "\tbackground-color:#4C414141;\n") +
           QString::fromLatin1(disabledImage) + QStringLiteral("}\n");
}
} // namespace

// The disabled part names just the image, because the plain QPushButton rule also matches a
// disabled button and still supplies position and repeat.
const QString VaveRoundImageButtonStyle = RoundButtonStyle("\tbackground-image:url(%1);\n"
                                                           "\tbackground-position:center;\n"
                                                           "\tbackground-repeat:no-repeat;\n",
                                                           "\tbackground-image:url(%2);\n");

const QString VaveRoundBorderImageButtonStyle =
    RoundButtonStyle("\tborder-image:url(%1);\n", "\tborder-image:url(%2);\n");
