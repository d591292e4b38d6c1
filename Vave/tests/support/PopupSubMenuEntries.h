#pragma once

// The entries of the sub-menus of the pop-up menu that is open, as a test
// that answers a context menu from a zero timer sees them: each with its
// sub-menu, its action and its text (a label's text for an entry shown by a
// label widget). Empty when no pop-up menu is open.

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QString>
#include <QWidgetAction>

#include <vector>

namespace vave_test
{
struct SubMenuEntry
{
    QMenu* menu;
    QAction* action;
    QString text;
    bool shownByLabel;
};

inline std::vector<SubMenuEntry> OpenPopupSubMenuEntries()
{
    std::vector<SubMenuEntry> entries;
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr)
        return entries;
    for (QAction* entry : menu->actions())
    {
        QMenu* sub = entry->menu();
        if (sub == nullptr)
            continue;
        for (QAction* item : sub->actions())
        {
            const auto* widget = qobject_cast<QWidgetAction*>(item);
            const auto* label = widget != nullptr ? qobject_cast<QLabel*>(widget->defaultWidget()) : nullptr;
            entries.push_back({sub, item, label != nullptr ? label->text() : item->text(), label != nullptr});
        }
    }
    return entries;
}

// Closes the open pop-up menu, if any.
inline void CloseOpenPopup()
{
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        menu->close();
}
} // namespace vave_test
