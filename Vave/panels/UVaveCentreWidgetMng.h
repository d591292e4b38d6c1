#pragma once

#include <QWidget>

#include <map>
#include <string>

class QStackedLayout;
class UVaveCentreWidgetBase;

// The centre of the contrast program's main window: the "Basic" and the
// "Advanced" analysis panel as pages of a stacked layout, one shown at a
// time, switched by name. Switching tells the panel that is left and the
// panel that is entered. The panels are Qt children of the manager once the
// layout holds them; the manager keeps only their names.
class UVaveCentreWidgetMng : public QWidget
{
    Q_OBJECT

public:
    explicit UVaveCentreWidgetMng(QWidget* parent);
    ~UVaveCentreWidgetMng() override;

    // A null panel is ignored; a second panel under a name replaces the
    // name's entry (the first stays a page).
    void AddWidget(const std::string& name, UVaveCentreWidgetBase* widget);
    // Shows the panel of the name: leaving "Basic" for "Advanced" or back
    // leaves the shown panel first; "Basic" is entered every time it is
    // chosen, "Advanced" only when coming from "Basic".
    void SetCurrentWidget(const std::string& name, bool b_NeedCalc);
    // The panel shown; null before the first switch.
    UVaveCentreWidgetBase* GetCurrentWidget() const;
    const std::string& GetCurrentName() const { return m_strCurrentName; }
    QStackedLayout* GetLayout() const { return m_pLayout; }

private:
    UVaveCentreWidgetBase* Find(const std::string& name) const;

    QStackedLayout* m_pLayout;
    std::map<std::string, UVaveCentreWidgetBase*> m_mapWidgets;
    std::string m_strCurrentName;
};
