#pragma once

#include <QDateTime>
#include <QMap>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class QNetworkAccessManager;
class QApplication;
class QLineEdit;
class QTextEdit;

// The one network manager every node request goes through; null until InitMainUI, deleted by
// the main window's destructor.
extern QNetworkAccessManager* g_lpaccessManager;

// Node error key to display text, in the language of the system locale; filled once by
// InitErrorCode and never changed afterwards. Read it with ErrorCodeText.
extern QMap<QString, QString> g_mapErrorCode;

// Application font and palette, the shared network manager and the error texts. Called once,
// before any window exists.
void InitMainUI(const QApplication& app);

// The application palette of a theme (CStyleConfig::GetStyleType()): text colours on top of base.
QPalette ThemePalette(QPalette base, int styleType);

struct ErrorCodeEntry
{
    QString key;
    QString text;
};

// The 99 error keys with their texts in one language, in insertion order.
QVector<ErrorCodeEntry> ErrorCodeTexts(bool chinese);

// Fills g_mapErrorCode: Chinese under the locale "zh_CN", English otherwise.
void InitErrorCode();

// The text of a node error key; empty for a key the table does not hold (never adds one).
QString ErrorCodeText(const QString& key);

// HOME (or "/" when unset or empty) + "/." + the English application name.
QString GetDefaultDataDir();

// Clock repair at node start, "Config/RepairTime" of wallet/QtConfig.ini in the data directory.
bool GetRepairTimeConfig();
void SetRepairTimeConfig(bool repair);

// The node manager tells the process check which node it started (0: none of its own, as when
// it found its node already running). Any thread.
void SetStartedNodeProcess(qint64 pid);

// Whether the node runs. While the wallet has started a node, that process alone decides: gone
// or a zombie, the node does not run, whatever else runs. Otherwise FindWalletNodeProcess.
// Any thread.
bool GetProcessidFromName();
// The node the wallet started while it runs: its pid, else 0 (also when the wallet found its node
// running and started none). Any thread.
qint64 StartedNodeRunning();

// Node amounts (base units, 100000000 to a coin) in coins, cut to 4 decimals toward zero.
double Getbalance(const QVariant& amount);
double GetbalanceD(double amount);

// Bytes a directory tree is taken to need: its non-hidden files plus 100 MiB per directory.
// Directory links are not followed.
qint64 GetOldDirFileSize(const QString& path);

// Deletes a directory tree, sparing every directory named "wallet" and never following a
// directory link (the link goes, its target stays). No parent of path is removed. True when
// the directory itself is gone (or never existed, or is itself a spared "wallet").
bool DelDir(const QString& path);

// Copies the tree of fromDir into toDir (created when missing). An existing file is replaced
// only with coverFileIfExist. Every failure is logged and the copy goes on; the result is false
// when anything could not be copied. A directory link is recreated as a link, not followed.
bool copyDirectoryFiles(const QString& fromDir, const QString& toDir, bool coverFileIfExist);

// Always 0.
quint64 GetfreeBytesAvailable(const QString& path);

// "strDataDir" of the data-directory setting store, written with backslash separators.
void SetRegDataDir(QString path);
QString GetRegDataDir();

// Point size of the application font.
int GetBaseFontSize();

// Empties a secret. When this string holds the only reference to its buffer, the characters are
// overwritten first, the spare capacity included, and the string keeps the blank buffer until it
// is given another value or destroyed. Writing to a buffer that another string shares would only
// detach a copy and wipe that, so a shared text is just released: its last holder wipes it.
void WipeString(QString& text);

// A secret field's text, taken so that the field keeps neither it nor its undo history. For a
// line edit the returned string then holds the only reference to the field's buffer, so
// WipeString reaches it. A text box's document releases its own storage without overwriting
// it (Qt gives no way to reach it); the returned text is a fresh copy.
QString TakeFieldText(QLineEdit* edit);
QString TakeFieldText(QTextEdit* edit);
// Empties a secret field, its undo history included, and wipes what it held.
void WipeField(QLineEdit* edit);
void WipeField(QTextEdit* edit);

// Message handler writing to an hourly file in <data directory>/logs; ready to be installed
// with qInstallMessageHandler. Warnings are not written.
void outputMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);

// Tests only: the clock outputMessage reads; an empty function restores the system clock.
void SetOutputMessageClock(std::function<QDateTime()> clock);
