#pragma once

#include "DialogFrame.h"
#include "UPositionConfigWidget.h"

#include <QString>

class QKeyEvent;
class UViewButton;

// "Set Contrast Harmonic Position": asks on which side of the frame the
// contrast image lies, with an example picture of each layout, saying why
// it asks. Only OK closes it (no Cancel; Escape and Enter are ignored), and
// the caller takes IsLeftSelected however it ended. It writes nothing
// itself.
class USetVAVEPositionUI : public DialogFrame
{
    Q_OBJECT

public:
    using Question = UPositionConfigWidget::Question;

    explicit USetVAVEPositionUI(QWidget* parent, Question question = Question::kSide);
    ~USetVAVEPositionUI() override;

    bool IsLeftSelected() const;
    UPositionConfigWidget* GetContentWidget() const { return m_pContent; }

public slots:
    void OnOKButtonClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

public:
    void resizeEvent(QResizeEvent* event) override;

private:
    UViewButton* m_pOkButton = nullptr;
    QString m_strOkText;
    UPositionConfigWidget* m_pContent = nullptr;
};
