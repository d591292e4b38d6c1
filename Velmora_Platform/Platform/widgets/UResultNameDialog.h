#pragma once

#include "DialogFrame.h"

#include <QString>

class QLabel;
class QTextEdit;
class UViewButton;

// The programs' "Save" dialog: asks for the name of a result. exec()
// answers 1 only through OK with a name typed (an empty name is warned of
// and the dialog stays), 0 through Cancel or Escape.
class VELMORA_PLATFORM_EXPORT UResultNameDialog : public DialogFrame
{
    Q_OBJECT
public:
    explicit UResultNameDialog(QWidget* parent);
    ~UResultNameDialog() override;

    // The name accepted by OK; empty before.
    const QString& GetFileName() const { return m_strFileName; }

public slots:
    void OnOKButtonClicked();

public:
    void resizeEvent(QResizeEvent* event) override;

private:
    UViewButton* MakeButton(const QString& text);

    QLabel* m_pFileNameLabel = nullptr;
    QTextEdit* m_pFileNameEdit = nullptr;
    UViewButton* m_pOkButton = nullptr;
    UViewButton* m_pCancelButton = nullptr;
    QString m_strOkText;
    QString m_strCancelText;
    QString m_strFileName;
};
