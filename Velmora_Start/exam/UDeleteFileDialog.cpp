/*
 * Builds a warning dialog with a message, a three-column table and two buttons, and fills the
 * table once from the map given to the constructor. The buttons and the content are made before
 * the rows are filled, and resizeEvent places them by hand, since no layout manages the dialog
 * itself. The static path and type helpers need no dialog, so callers can use them to name the
 * same files. The outcome is only the dialog's result code: OK accepts and Cancel rejects.
 */
#include "UDeleteFileDialog.h"

#include "UTableView.h"
#include "UViewButton.h"
#include "UWidgetStyleTool.h"
#include "UWholeTextDelegate.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// The widths add up to 815, which fits the content width of 820 that a dialog 900 wide leaves (its
// width less 80).
constexpr int kColumnWidths[] = {600, 115, 100};

// The dialog's scroll bars: thin, on black, without arrows.
const char* const kDeleteScrollBarStyle =
    "QScrollBar:horizontal{height:6px;background:black;border:none;}"
    "QScrollBar::handle:horizontal{min-width:50px;background:#2D2D2D;border-radius:3px;}"
    "QScrollBar:vertical{width:6px;background:black;border:none;}"
    "QScrollBar::handle:vertical{background:#2D2D2D;border-radius:3px;}"
    "QScrollBar::add-page,QScrollBar::sub-page{background:black;}"
    "QScrollBar::add-line,QScrollBar::sub-line,QScrollBar::left-arrow,QScrollBar::right-arrow,"
    "QScrollBar::up-arrow,QScrollBar::down-arrow{width:0;height:0;background:none;border:none;}";
} // namespace

UDeleteFileDialog::UDeleteFileDialog(FileMap files, QWidget* parent)
    : DialogFrame(parent, tr("Warn"), true, 620, 320), m_strOkText(tr("OK")), m_strCancelText(tr("Cancel"))
{
    // This order is required: FillRows writes into the table that InitContent makes, and
    // resizeEvent uses the buttons, the content and the table without testing them for null.
    InitButtons();
    InitContent();
    FillRows(files);
}

UDeleteFileDialog::~UDeleteFileDialog() = default;

QString UDeleteFileDialog::FullPathOf(const QString& dicomPath, const UExamFilesInfo& file)
{
    // For "/a/b/7.DCM" and a record named "7-RESULT_1.CER" this gives "/a/b/7-RESULT_1.CER".
    // Without a slash lastIndexOf is -1, so left(0) is empty and the bare file name is returned.
    const int slash = dicomPath.lastIndexOf('/');
    return dicomPath.left(slash + 1) + QString::fromUtf8(file.m_strFileName.c_str());
}

QString UDeleteFileDialog::FileTypeText(const QString& path)
{
    // Only the text from the last dot on is judged: "a.dcm.CER" is looked at as ".CER" and is a
    // result file, while "a.DCM" is a source file.
    const int dot = path.lastIndexOf('.');
    if (dot >= 0 && path.mid(dot).contains(".dcm", Qt::CaseInsensitive))
        return "Source File";
    return "Result File";
}

void UDeleteFileDialog::InitButtons()
{
    auto plain = [this](const QString& text) {
        auto* button = new UViewButton(this, false, "", "", "", false, "", "", "", 0, 0, 0);
        button->setText(text);
        return button;
    };
    m_pOkButton = plain(m_strOkText);
    connect(m_pOkButton, SIGNAL(clicked()), this, SLOT(OnOKButtonClicked()));
    m_pCancelButton = plain(m_strCancelText);
    connect(m_pCancelButton, SIGNAL(clicked()), this, SLOT(reject()));
}

void UDeleteFileDialog::InitContent()
{
    m_pContent = new QWidget(this);
    auto* layout = new QVBoxLayout(m_pContent);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* message = new QLabel(
        "The following files will be deleted because their associated dcm files will be deleted, are you sure?",
        m_pContent);
    // Plain text keeps the label from reading its message as markup.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    QFont font(UWidgetStyleTool::StandardFontFamily());
    font.setWeight(75);
    font.setPixelSize(18);
    message->setFont(font);
    message->setStyleSheet("background-color:transparent;color:#D2D2D2;");
    layout->addWidget(message);

    m_pTable = new QTableWidget(m_pContent);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setShowGrid(true);
    m_pTable->setAlternatingRowColors(true);
    m_pTable->setFocusPolicy(Qt::NoFocus);
    m_pTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pTable->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pTable->verticalHeader()->hide();
    m_pTable->setStyleSheet(UTableView::TableStyle(UWidgetStyleTool::StandardFontFamily()));
    m_pTable->horizontalScrollBar()->setStyleSheet(kDeleteScrollBarStyle);
    m_pTable->verticalScrollBar()->setStyleSheet(kDeleteScrollBarStyle);
    m_pTable->setColumnCount(3);
    m_pTable->setHorizontalHeaderLabels({"Exam File", "File Name", "File Type"});
    // File names from the archive: a cut one is read whole in its tooltip.
    UWholeTextDelegate::Install(m_pTable);
    for (int column = 0; column < 3; ++column)
        m_pTable->setColumnWidth(column, kColumnWidths[column]);
    layout->addWidget(m_pTable);
}

void UDeleteFileDialog::FillRows(const FileMap& files)
{
    // The archive's texts are UTF-8.
    for (auto entry = files.cbegin(); entry != files.cend(); ++entry)
    {
        // One row for each derived file. A QMap is walked in key order, so the rows are grouped by
        // image and the groups are sorted by the image's path.
        for (const UExamFilesInfo& file : entry.value())
        {
            const QString path = FullPathOf(entry.key(), file);
            const int row = m_pTable->rowCount();
            // The row has to exist before its items are set; the table then owns the items and
            // deletes them with the row.
            m_pTable->insertRow(row);
            m_pTable->setItem(row, 0, new QTableWidgetItem(path.mid(path.lastIndexOf('/') + 1)));
            m_pTable->setItem(row, 1, new QTableWidgetItem(QString::fromUtf8(file.m_strFileName.c_str())));
            m_pTable->setItem(row, 2, new QTableWidgetItem(FileTypeText(path)));
        }
    }
}

void UDeleteFileDialog::OnOKButtonClicked()
{
    accept();
}

void UDeleteFileDialog::resizeEvent(QResizeEvent* event)
{
    DialogFrame::resizeEvent(event);
    const int w = width();
    const int h = height();
    // At 900 by 450 the buttons lie at x 272 and 460, y 400, with a gap of 20 around the middle,
    // and the content takes (40, 90) at 820 by 270, ending 40 above the buttons.
    m_pOkButton->setGeometry(w / 2 - 178, h - 50, 168, 40);
    m_pCancelButton->setGeometry(w / 2 + 10, h - 50, 168, 40);
    m_pContent->setGeometry(40, h / 5, w - 80, h * 3 / 5);
    // Each resize puts the starting widths back, so a column the user dragged wider does not keep
    // that width.
    for (int column = 0; column < 3; ++column)
        m_pTable->setColumnWidth(column, kColumnWidths[column]);
}
