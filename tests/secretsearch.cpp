/*
 * Searches every file under the given folders, and bytes taken from standard error, for any of a
 * list of secrets, and can send this process's standard error into a temporary file so its text
 * can be searched. SearchForSecrets refuses short secrets before reading anything. It then reads
 * each file whole and reports the first secret found in each place, in UTF-8, UTF-16 or
 * percent-encoded form, showing only its first three characters. StderrCapture keeps a duplicate
 * of descriptor 2 while descriptor 2 points at its file, and restores it on destruction.
 */
#include "secretsearch.h"

#include <QDirIterator>
#include <QFile>
#include <QUrl>

#include <cstdio>
#include <unistd.h>

namespace {

QList<QByteArray> encodings(const QString& secret)
{
    const QByteArray utf8 = secret.toUtf8();
    // Raw QChar data in the host's byte order, two bytes per UTF-16 code unit.
    const QByteArray utf16(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2);
    QList<QByteArray> forms{utf8, utf16};
    const QByteArray percent = QUrl::toPercentEncoding(secret);
    // Added only when it differs: "abcdefgh" percent-encodes to itself, so it gets only the two
    // forms.
    if (percent != utf8)
        forms << percent;
    return forms;
}

QString firstHit(const QByteArray& data, const QStringList& secrets)
{
    for (const QString& secret : secrets) {
        for (const QByteArray& form : encodings(secret)) {
            // Only three characters and an ellipsis go into the report, so the report never
            // repeats the secret.
            if (data.contains(form))
                return secret.left(3) + QStringLiteral("…");
        }
    }
    return {};
}

} // namespace

QStringList SearchForSecrets(const QStringList& roots, const QStringList& secrets, const QByteArray& stderrText)
{
    QStringList hits;
    for (const QString& secret : secrets) {
        // Any short secret makes the result only these refusal lines; nothing is searched.
        if (secret.size() < 6)
            hits << QStringLiteral("secret too short to search for: %1 characters").arg(secret.size());
    }
    if (!hits.isEmpty())
        return hits;
    for (const QString& root : roots) {
        // Hidden and System bring in dotfiles and special files, and Subdirectories walks the
        // whole tree.
        QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                // An unreadable file counts as a hit, so a search cannot come back empty without
                // having looked at it.
                hits << path + QStringLiteral(": cannot be read");
                continue;
            }
            const QString which = firstHit(file.readAll(), secrets);
            if (!which.isEmpty())
                hits << path + QStringLiteral(": ") + which;
        }
    }
    // An empty stderrText matches nothing, so a search without a capture adds no line here.
    const QString which = firstHit(stderrText, secrets);
    if (!which.isEmpty())
        hits << QStringLiteral("standard error: ") + which;
    return hits;
}

StderrCapture::StderrCapture()
{
    // If the temporary file cannot be opened, m_saved stays -1, isValid() is false and the
    // destructor does nothing.
    if (!m_file.open())
        return;
    // Flushing first sends output already buffered to the real standard error, not into the
    // capture.
    std::fflush(stderr);
    m_saved = ::dup(STDERR_FILENO);
    // A failed dup2 leaves descriptor 2 as it was, so the saved copy is closed and the capture
    // marked invalid.
    if (m_saved >= 0 && ::dup2(m_file.handle(), STDERR_FILENO) < 0) {
        ::close(m_saved);
        m_saved = -1;
    }
}

StderrCapture::~StderrCapture()
{
    if (m_saved < 0)
        return;
    // Flushing before restoring puts the last buffered writes into the file, where text() can
    // still read them.
    std::fflush(stderr);
    ::dup2(m_saved, STDERR_FILENO);
    ::close(m_saved);
    // What was captured still reaches the real standard error, so a failing test shows it.
    const QByteArray captured = text();
    if (!captured.isEmpty())
        std::fwrite(captured.constData(), 1, size_t(captured.size()), stderr);
}

QByteArray StderrCapture::text() const
{
    // A separate QFile opened by name reads from the start of the file, whatever the position of
    // m_file.
    std::fflush(stderr);
    QFile file(m_file.fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
