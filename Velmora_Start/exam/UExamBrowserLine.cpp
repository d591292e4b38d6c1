/*
 * Sets up a wrapped plain-text label and gives subclasses one method, Say, that changes colour,
 * text and visibility together.
 */
#include "UExamBrowserLine.h"

#include "UWidgetStyleTool.h"

#include <QFont>

namespace
{
constexpr const char* kWarningStyle = "background-color:transparent;color:#FFB347;";
constexpr const char* kPlainStyle = "background-color:transparent;color:#D2D2D2;";
} // namespace

UExamBrowserLine::UExamBrowserLine(QWidget* parent, const char* objectName) : QLabel(parent)
{
    setObjectName(objectName);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    QFont font(UWidgetStyleTool::StandardFontFamily());
    font.setPixelSize(15);
    font.setWeight(QFont::DemiBold);
    setFont(font);
}

void UExamBrowserLine::Say(const QString& text, bool warning)
{
    setStyleSheet(warning ? kWarningStyle : kPlainStyle);
    setText(text);
    // Visibility follows the text, so an empty line takes no room in a layout around it.
    setVisible(!text.isEmpty());
}
