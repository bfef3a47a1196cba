#pragma once

// Looking for secrets where they must never be: files under a folder (logs, the data directory)
// and this process's standard error.
//
//   StderrCapture err;                                  // fd 2 now goes to a file
//   ... run the wallet ...
//   const QStringList hits = SearchForSecrets({fx.homeDir()}, {passphrase, mnemonic}, err.text());
//   QVERIFY2(hits.isEmpty(), qPrintable(hits.join('\n')));

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

// Every place one of the secrets (as UTF-8, UTF-16 and percent-encoded) appears: "path: which
// secret" for each file under roots that holds one, "standard error: ..." for stderrText.
// Secrets shorter than 6 characters are refused (they would match by chance).
QStringList SearchForSecrets(const QStringList& roots, const QStringList& secrets, const QByteArray& stderrText = {});

// Sends this process's standard error (file descriptor 2) to a temporary file until destroyed;
// text() is what was written so far (QtTest sends Qt messages to its own log, not here).
class StderrCapture
{
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    bool isValid() const { return m_saved >= 0; }
    QByteArray text() const;

private:
    QTemporaryFile m_file;
    int m_saved = -1;
};
