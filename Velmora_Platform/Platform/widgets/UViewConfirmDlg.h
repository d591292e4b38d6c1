#pragma once

#include "DialogFrame.h"
#include "VelmoraPlatformExport.h"

#include <QString>

class QLabel;
class QLineEdit;
class QScrollArea;
class UViewButton;

// The kinds of the message and question box: the icon it shows, or a text
// input line for UVIEW_DLG_INPUT. Any other value shows as a confirmation.
enum UVIEW_DLG_TYPE : int
{
    UVIEW_DLG_CONFIRM = 0,
    UVIEW_DLG_INFO = 1,
    UVIEW_DLG_WARNING = 2,
    UVIEW_DLG_SUCCESS = 3,
    UVIEW_DLG_INPUT = 4,
    UVIEW_DLG_ERROR = 5
};

// The message and question box of the programs: a titled dialog with an
// icon and a message (or a message over an input line) and up to three
// buttons, each made only when its text is given. The accept button ends it
// with 1, the reject button (and Escape) with 0, the discard button with 3.
// It is 620 x 320 unless its text needs more: the message is shown whole,
// wrapped, and the box grows to hold it, as far as the screen allows; what
// even the screen cannot hold scrolls. Details, such as a list of files with
// their reasons, go in a scrolling part below the message. Every text is
// shown as plain text, never laid out as rich text: messages name files and
// patients as they came from outside.
class VELMORA_PLATFORM_EXPORT UViewConfirmDlg : public DialogFrame
{
    Q_OBJECT
public:
    static const int DEAFULT_MARGIN;
    static const int SINGLE_BTN_WIDTH;
    static const int SINGLE_BTN_HEIGHT;
    static const int DOUBLE_BTN_WIDTH;
    static const int DOUBLE_BTN_HEIGHT;
    static const int TRIBLE_BTN_WIDTH;
    static const int TRIBLE_BTN_HEIGHT;
    static const int ICON_LABEL_WIDTH;
    static const int INFO_LABEL_HEIGHT;
    static const QString Label_Style;

    UViewConfirmDlg(QWidget* parent, UVIEW_DLG_TYPE type, QString title, QString message, QString acceptText,
                    QString rejectText, QString discardText, QString details = QString());

    // The scrolling parts that hold the message and the details (null when
    // there are none), for a look at what they show.
    QScrollArea* MessageArea() const { return m_pMessageArea; }
    QScrollArea* DetailsArea() const { return m_pDetailsArea; }

signals:
    void signalInputContext(const QString& text);

public slots:
    void discardBtnClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitButtons();
    void InitLabels();
    void FitToText();
    void PlaceButtons();
    void PlaceLabels();
    UViewButton* MakeButton(const QString& text);
    int TextIndent() const;
    int TextLeft() const;

    UVIEW_DLG_TYPE m_type;
    UViewButton* m_pAcceptButton = nullptr;
    UViewButton* m_pRejectButton = nullptr;
    UViewButton* m_pDiscardButton = nullptr;
    QString m_acceptText;
    QString m_rejectText;
    QString m_discardText;
    QString m_message;
    QString m_details;
    QLabel* m_pIconLabel = nullptr;
    QLabel* m_pMessageLabel = nullptr;
    QScrollArea* m_pMessageArea = nullptr;
    QLabel* m_pDetailsLabel = nullptr;
    QScrollArea* m_pDetailsArea = nullptr;
    QLabel* m_pInputTitleLabel = nullptr;
    QLineEdit* m_pInputLine = nullptr;
    // Where the text starts and the heights it takes, set by FitToText.
    int m_nTextTop = 0;
    int m_nMessageHeight = 0;
    int m_nDetailsHeight = 0;
};

// Runs the box modally and gives its result: 1 accept, 0 reject or Escape,
// 3 discard. The parent may be null. Details, when given, are listed in a
// scrolling part below the message.
VELMORA_PLATFORM_EXPORT int UViewConfirmBox(QWidget* parent, UVIEW_DLG_TYPE type, QString title, QString message,
                                            QString acceptText, QString rejectText, QString discardText,
                                            QString details = QString());
