#pragma once

#include "connector/jsonconnector.h"

#include <QString>
#include <QVariant>

class Ui_AboutDialog;

// The links of the About dialog.
extern const char* const kFrameworkRepositoryUrl;
extern const char* const kWebSiteUrl;

// The accent of the About dialog's tagline and links: #2c77ef for the blue theme, else #ffba26.
QString AboutAccentColor(int styleType);
// An anchor showing the address itself, in the accent colour.
QString AboutLink(const QString& url, const QString& accent);

// The About window: picture, tagline, version texts and links. Asks the node for the version
// only when the main window has none yet.
class AboutDialog : public JsonConnectorDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent);
    ~AboutDialog() override;

    void requestFinished(const QVariant& result, const QString& error) override;
    // Closes the dialog. The form has no button box, so nothing calls it: the title bar closes.
    void on_buttonBox_accepted();

private:
    Ui_AboutDialog* ui;
};
