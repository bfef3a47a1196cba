#pragma once

#include <QFile>
#include <QProcess>
#include <QString>

#include <unistd.h>

// Makes a directory unwritable for as long as it lives. Root writes through permissions, so for
// root the directory is also made immutable (chattr); ok() is false when neither holds.
class ReadOnlyDir
{
public:
    explicit ReadOnlyDir(const QString& path) : m_path(path)
    {
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (geteuid() == 0)
            m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_path}) == 0;
        m_ok = geteuid() != 0 || m_immutable;
    }
    ~ReadOnlyDir()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool ok() const { return m_ok; }

private:
    QString m_path;
    bool m_immutable = false;
    bool m_ok = false;
};

// Makes an existing file append-only (chattr +a, root only) for as long as it lives: it can still
// be opened, but not replaced, so a QSaveFile opens and writes and then fails in commit(). ok()
// is false when the attribute cannot be set (not root, or a file system without it).
class AppendOnlyFile
{
public:
    explicit AppendOnlyFile(const QString& path) : m_path(path)
    {
        m_ok = geteuid() == 0 && QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+a"), m_path}) == 0 &&
               isAppendOnly();
    }
    ~AppendOnlyFile()
    {
        if (m_ok)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-a"), m_path});
    }
    bool ok() const { return m_ok; }

private:
    // What lsattr shows, so a chattr that reports success without effect is not trusted.
    bool isAppendOnly() const
    {
        QProcess lsattr;
        lsattr.start(QStringLiteral("lsattr"), {QStringLiteral("-d"), m_path});
        if (!lsattr.waitForFinished() || lsattr.exitCode() != 0)
            return false;
        return lsattr.readAllStandardOutput().split(' ').value(0).contains('a');
    }

    QString m_path;
    bool m_ok = false;
};
