#include "aboutdialog.h"
#include "ui_aboutdialog.h"

#include "functionui/basefuntion.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainui.h"

#include <QIcon>
#include <QLoggingCategory>
#include <QPixmap>

Q_LOGGING_CATEGORY(lcAbout, "korvane.about", QtInfoMsg)

const char* const kFrameworkRepositoryUrl = "https://code.korvane.org/korvane/korvane";
const char* const kWebSiteUrl = "https://www.korvane.org";

QString AboutAccentColor(int styleType)
{
    // Style type 1 is taken as the blue theme; any other value, including 0 or an unknown type,
    // gets the yellow accent.
    return styleType == 1 ? QStringLiteral("#2c77ef") : QStringLiteral("#ffba26");
}

QString AboutLink(const QString& url, const QString& accent)
{
    // The URL is HTML-escaped both in the href attribute and in the visible text, so quotes or
    // ampersands in it stay literal; the accent is inserted as given.
    return QStringLiteral("<a style='color: ") + accent + QStringLiteral(";' href=\"") + url.toHtmlEscaped() +
           QStringLiteral("\">") + url.toHtmlEscaped() + QStringLiteral("</a>");
}

AboutDialog::AboutDialog(QWidget* parent) : JsonConnectorDialog(parent), ui(new Ui_AboutDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);

    const CStyleConfig* config = CStyleConfig::GetInstance();
    setWindowTitle(tr("关于%1").arg(config->m_strAppName));

    if (!g_strVersion.isEmpty()) {
        ui->versionLabel->setText(g_strVersion);
    } else {
        qCDebug(lcAbout) << "No version known yet; asking the node";
        PostJsonMessage(ID_Version);
    }

    setStyleSheet(config->m_strDialogStyleSheet);
    ui->copyrightLabel->setText(tr("版权所有 © 2026 %1 开发者").arg(config->m_strAppName));

    const QString accent = AboutAccentColor(config->GetStyleType());
    // The tagline is six points above the base font size, so a base of 9 gives 15pt.
    ui->labelAbout->setStyleSheet(QStringLiteral("QLabel { color: ") + accent + QStringLiteral("; font: ") +
                                  QString::number(GetBaseFontSize() + 6) + QStringLiteral("pt;}"));

    ui->tarnLabel->setText(tr("节点框架源代码: %1").arg(AboutLink(QLatin1String(kFrameworkRepositoryUrl), accent)));
    ui->tarnLabel->setOpenExternalLinks(true);
    ui->browserLabel->setText(tr("官方网站 和 文档地址: %1").arg(AboutLink(QLatin1String(kWebSiteUrl), accent)));
    ui->browserLabel->setOpenExternalLinks(true);

    // Through QIcon, which draws a scaled screen's pixmap from the double-size picture.
    const QIcon picture(config->GetStyleType() == 1 ? QStringLiteral(":/icons/blue_about")
                                                    : QStringLiteral(":/icons/yellow_about"));
    ui->label_6->setPixmap(picture.pixmap(QSize(480, 160)));
}

AboutDialog::~AboutDialog()
{
    delete ui;
}

void AboutDialog::requestFinished(const QVariant& result, const QString& /*error*/)
{
    // The dialog sends nothing but the Version request.
    if (const auto version = VersionTextFromResult(result)) {
        // Stored globally, so the next About dialog and any other reader of g_strVersion use it
        // without asking the node again.
        g_strVersion = *version;
        ui->versionLabel->setText(g_strVersion);
    } else {
        ui->versionLabel->setText(tr("版本获取失败，请在控制台输入 version 获取版本"));
    }
}

void AboutDialog::on_buttonBox_accepted()
{
    close();
}
