#pragma once

#include "connector/jsonconnector.h"

#include <QList>
#include <QString>

class QHBoxLayout;
class QLabel;
class Ui_CreateSeedUi;

// The wizard's display page: asks the node for a fresh mnemonic in the system's language and
// shows its 15 words; Next hands the mnemonic to the confirm page.
class CreateSeedUi : public JsonConnectorWidget
{
    Q_OBJECT

public:
    explicit CreateSeedUi(QWidget* parent = nullptr);
    ~CreateSeedUi() override;

    void AddLabelList(QHBoxLayout* row);
    void requestFinished(const QVariant& result, const QString& error) override;

    // Blanks the words and drops the mnemonic.
    void forgetMnemonic();

    const QList<QLabel*>& wordLabels() const { return m_labels; }

signals:
    // The mnemonic as UTF-8, NUL-terminated; the receiver copies it before it returns.
    void on_NextBtn(const char* lpcSeedCode);

private slots:
    void on_UpDataBtn_clicked();
    void on_SeedNextBtn_clicked();

private:
    Ui_CreateSeedUi* ui;
    QString m_strSeed;
    QList<QLabel*> m_labels;
    int m_nLang = 0;
};
