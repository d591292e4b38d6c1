#pragma once

// Whether a window's controls can all be seen and read at its size: every
// visible control (a button, label, box, slider, field or list) lies inside
// each widget it is drawn in (a scroll area that can scroll that way
// excepted), and every caption of a button or a one-line label fits the
// room its control gives it, measured with the control's own font. The
// faults are texts naming the control, its place and what is wrong.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace widget_fit
{
inline std::string Describe(const QWidget* widget, const QWidget* window)
{
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    std::string text = widget->metaObject()->className();
    if (!widget->objectName().isEmpty())
        text += " '" + widget->objectName().toStdString() + "'";
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button != nullptr && !button->text().isEmpty())
        text += " \"" + button->text().toStdString() + "\"";
    else if (const auto* label = qobject_cast<const QLabel*>(widget); label != nullptr && !label->text().isEmpty())
        text += " \"" + label->text().left(40).toStdString() + "\"";
    return text + " at " + std::to_string(at.x()) + "," + std::to_string(at.y()) + " " +
           std::to_string(widget->width()) + "x" + std::to_string(widget->height());
}

// The scroll area whose viewport `widget` is, when it can scroll the way
// `overflow` leaves the viewport.
inline bool ScrollsTo(const QWidget* viewport, const QRect& overflow)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(viewport->parentWidget());
    if (area == nullptr || area->viewport() != viewport)
        return false;
    const QRect room = viewport->rect();
    const bool across = overflow.left() < room.left() || overflow.right() > room.right();
    const bool down = overflow.top() < room.top() || overflow.bottom() > room.bottom();
    return (!across || area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) &&
           (!down || area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff);
}

// The width a button's text may take: its contents less the style's
// padding and, for check boxes and radio buttons, the indicator.
inline int CaptionRoom(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button) != nullptr)
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button) != nullptr)
        element = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<const QPushButton*>(button) == nullptr)
        return button->contentsRect().width();
    int room = button->style()->subElementRect(element, &option, button).width();
    if (element == QStyle::SE_PushButtonContents && !button->icon().isNull())
        room -= button->iconSize().width() + 4;
    return room;
}

inline bool IsControl(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) != nullptr || qobject_cast<const QLabel*>(widget) != nullptr ||
           qobject_cast<const QComboBox*>(widget) != nullptr || qobject_cast<const QAbstractSlider*>(widget) != nullptr ||
           qobject_cast<const QLineEdit*>(widget) != nullptr || qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
           qobject_cast<const QAbstractItemView*>(widget) != nullptr;
}

inline int TextWidth(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split('\n'))
    {
        QString shown = line;
        shown.remove(QRegularExpression("&(?!&)"));
        widest = std::max(widest, metrics.horizontalAdvance(shown));
    }
    return widest;
}

inline void CheckCaption(const QWidget* widget, const QWidget* window, std::vector<std::string>& faults)
{
    int needed = 0;
    int room = 0;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
    {
        if (button->text().isEmpty())
            return;
        needed = TextWidth(button->fontMetrics(), button->text());
        room = CaptionRoom(button);
    }
    else if (const auto* label = qobject_cast<const QLabel*>(widget))
    {
        if (label->text().isEmpty() || label->wordWrap())
            return;
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (rich)
        {
            QTextDocument document;
            document.setDefaultFont(label->font());
            document.setDocumentMargin(0);
            document.setHtml(label->text());
            needed = static_cast<int>(document.idealWidth());
        }
        else
        {
            needed = TextWidth(label->fontMetrics(), label->text());
        }
        room = label->contentsRect().width() - 2 * std::max(label->margin(), 0);
    }
    else
    {
        return;
    }
    if (needed > room)
        faults.push_back(Describe(widget, window) + ": its caption takes " + std::to_string(needed) +
                         " pixels, it has " + std::to_string(room));
}

// Every fault of the visible widgets below `window`; none when all fit.
// The widgets are polished first, so that their style sheets' fonts count.
inline std::vector<std::string> Faults(QWidget* window)
{
    std::vector<std::string> faults;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets)
        widget->ensurePolished();
    for (const QWidget* widget : widgets)
    {
        if (widget->isWindow() || !widget->isVisibleTo(window) || widget->width() <= 0 || widget->height() <= 0 ||
            !IsControl(widget))
            continue;
        for (const QWidget* outer = widget->parentWidget(); outer != nullptr; outer = outer->parentWidget())
        {
            const QRect place(widget->mapTo(outer, QPoint(0, 0)), widget->size());
            if (ScrollsTo(outer, place))
                break;
            if (!outer->rect().contains(place))
            {
                faults.push_back(Describe(widget, window) + ": reaches out of " + Describe(outer, window));
                break;
            }
            if (outer == window)
                break;
        }
        CheckCaption(widget, window, faults);
    }
    return faults;
}

inline std::string Joined(const std::vector<std::string>& faults)
{
    std::string text;
    for (const std::string& fault : faults)
        text += fault + "\n";
    return text;
}
} // namespace widget_fit
