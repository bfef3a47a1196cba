#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// The one configuration object of the process. Read once from "StyleConfig.ini" beside the
// program (group "Config"); nothing is written back. A missing key or an empty value keeps
// its default. Only the coin symbol and the proper fee change after construction (the node
// manager fills them in from node replies).
class CStyleConfig
{
public:
    static CStyleConfig* GetInstance();

    // Tests only: replaces the instance by one read from programDir/StyleConfig.ini, so the
    // defaults, the theme rule and the coin type can be checked in one process.
    static void ResetForTest(const QString& programDir);

    // 1 for the theme "blue", else 0.
    int GetStyleType() const;
    // 1 when the English application name is "kiv", else 0.
    int GetCoinsType() const;

    // The executors the transaction detail dialog marks as contracts: ticket, trade, token,
    // hashlock, retrieve and privacy, in this order.
    QStringList ContractAddresses() const;

    QString m_strKorvaneName;
    QString m_strAppName;
    QString m_strAppNameEn;
    QString m_strAppNameZh;
    QString m_strCoinSymbol;
    double m_dProperFee = 0;
    QString m_strNetworkUrl;
    QString m_strStyleType;
    QString m_strStyleSheet;
    QString m_strMainStyleSheet;
    QString m_strDialogStyleSheet;
    QString m_strKorvanePath;
    QString m_strKorvanecliPath;
    QString m_strKorvanecliName;

    // Executor addresses of the chain, deployment settings of the same group.
    QString m_strTicketExecAddr;
    QString m_strTradeExecAddr;
    QString m_strMirexExecAddr;
    QString m_strTokenExecAddr;
    QString m_strHashlockExecAddr;
    QString m_strRetrieveExecAddr;
    QString m_strPrivacyExecAddr;

    static CStyleConfig* s_lpStyleConfig;

private:
    CStyleConfig();
    explicit CStyleConfig(const QString& programDir);

    void readConfigFile();
    void readValue(QSettings* settings, const QString& key, QString& value);
    void setKorvaneNamePath();

    QString m_strProgramDir;
};
