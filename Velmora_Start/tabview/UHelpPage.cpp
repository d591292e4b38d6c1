/*
 * Lays out a version button above a row with a home page link, and opens that link through a
 * separate program. A click on the link passes its address to OpenHomePage, which turns anything
 * but a web address into a file URL and then starts the opener. Both of its failure paths go
 * through Refuse, so each is logged as well as shown.
 */
#include "UHelpPage.h"

#include "USettingLocations.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UViewConfirmDlg.h"
#include "UViewMainButton.h"
#include "UWidgetStyleTool.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace
{
constexpr const char* kOpener = "xdg-open";

void Refuse(QWidget* parent, const QString& text)
{
    // The text is passed as a "%s" argument, so percent signs in a path or URL are not read as
    // format directives.
    USysLog::Instance()->Warn(USettingLocations::kLogger,
                              UStrLogItem("The help page is not shown: %s", text.toUtf8().constData()));
    UViewConfirmBox(parent, UVIEW_DLG_WARNING, UHelpPage::tr("Warning"), text, UHelpPage::tr("OK"), QString(),
                    QString());
}
} // namespace

UHelpPage::UHelpPage(QWidget* parent) : QFrame(parent)
{
    auto* version = new UViewMainButton(this);
    version->setText(tr("Version:") + VersionText());
    version->setGeometry(50, 50, 180, 130);

    const QString style =
        QString("font-size:18px;font-family:\"%1\";color:#FFFFFF;").arg(UWidgetStyleTool::StandardFontFamily());
    auto* row = new QWidget(this);
    auto* title = new QLabel(row);
    title->setTextFormat(Qt::PlainText);
    title->setText(tr("Homepage : "));
    auto* link = new QLabel(row);
    link->setObjectName("HomePageLink");
    link->setTextFormat(Qt::RichText);
    // Opened here rather than by the label, which fails without a word.
    link->setOpenExternalLinks(false);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The label emits linkActivated only while it does not open external links itself.
    connect(link, &QLabel::linkActivated, this, [this](const QString& address) { OpenHomePage(this, address); });
    // No configured address: no link.
    const QString address = USettingLocations::Location("HelpHomePage");
    // Escaped because the address stands inside a quoted attribute as well as in the visible text.
    if (!address.isEmpty())
        link->setText(QString("<a style='color:#FFFFFF;' href=\"%1\">%1</a>").arg(address.toHtmlEscaped()));
    title->setStyleSheet(style);
    link->setStyleSheet(style);
    auto* layout = new QHBoxLayout(row);
    layout->addWidget(title);
    layout->addWidget(link);
    layout->addStretch();
    row->setGeometry(50, 200, 1000, 50);
}

QString UHelpPage::VersionText()
{
    return QStringLiteral(VELMORA_VERSION_TEXT);
}

bool UHelpPage::OpenHomePage(QWidget* parent, const QString& address)
{
    const QUrl given(address);
    const bool web = given.scheme() == QLatin1String("http") || given.scheme() == QLatin1String("https");
    QUrl url = given;
    if (!web)
    {
        const QString file = given.isLocalFile() ? given.toLocalFile() : address;
        if (!QFileInfo(file).isFile())
        {
            Refuse(parent, tr("The help page %1 is missing: the build makes it beside the programs.").arg(file));
            return false;
        }
        url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    }
    const QString opener = QStandardPaths::findExecutable(kOpener);
    // The URL is one argument and passes through no shell, so spaces or "&" need no quoting.
    // Success means only that the opener started.
    if (opener.isEmpty() || !QProcess::startDetached(opener, {url.toString()}))
    {
        Refuse(parent, tr("No program here opens the help page (%1 is not installed). Open %2 in a web browser.")
                           .arg(kOpener, url.toString()));
        return false;
    }
    return true;
}
