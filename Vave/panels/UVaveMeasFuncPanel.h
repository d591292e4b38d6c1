#pragma once

#include <QScrollArea>
#include <QString>
#include <QtGlobal>

class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QResizeEvent;

// One measurement button of the panel: its caption (translated in the
// panel's context), the measurement package's item and the ruler it is
// started with (-1 or 255: the item's own ruler).
struct VaveMeasItem
{
    const char* szLabel;
    const char* szItemName;
    int nRulerType;
};

// The panel's measurement buttons, by their id in the button group.
inline constexpr VaveMeasItem VaveMeasItemTable[] = {
    {QT_TRANSLATE_NOOP("UVaveMeasFuncPanel", "Distance"), "B.MOPID.GEN.Distance", 1},
    {QT_TRANSLATE_NOOP("UVaveMeasFuncPanel", "Area Ellipse"), "B.MOPID.GEN.AreaEllipse", -1},
};

// The small panel of measurement buttons above the result table: one
// checkable button per row of VaveMeasItemTable (exactly one of them checked,
// the first at the start) and "Clear", which clears every measurement of
// the measurement manager and has the chosen one, still checked, started
// afresh once the package's own follow-ups of the clearing have run. Pressing a
// measurement button starts its item at once.
class UVaveMeasFuncPanel : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int kClearId = 2;

    explicit UVaveMeasFuncPanel(QWidget* parent);
    ~UVaveMeasFuncPanel() override;

    // Starts the item of the button's row; a button without a row ("Clear",
    // or one of another group) starts nothing, and an item the measurement
    // definitions lack is named in the log and a box instead.
    void StartMeasOfButton(QAbstractButton* button);
    // StartMeasOfButton for the checked button.
    void StartCheckedMeas();

    QButtonGroup* GetButtonGroup() const { return m_pButtonGroup; }

    // Posted to the subscribers by "Clear" behind what the clearing queued
    // in the measurement package; lParam: StartsMade() when it was pressed.
    static constexpr int kMsgClearedAll = 0x1005A01;
    // How many items the panel has started so far.
    long long StartsMade() const { return m_nStarts; }

    // The look of the panel's three buttons.
    static QString ButtonStyleSheet();

public slots:
    void slotBtnClicked(QAbstractButton* button);

protected:
    // The panel is as wide as it is made and 90 pixels high per grid row.
    void resizeEvent(QResizeEvent* event) override;

private:
    QButtonGroup* m_pButtonGroup;
    QGridLayout* m_pGridLayout;
    long long m_nStarts = 0;
};
