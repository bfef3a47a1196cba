#pragma once

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <csignal>
#include <memory>

#include <sys/resource.h>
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

// Lets this process open and write files but grow none (a file-size limit of 0), for as long as
// it lives. A QSaveFile keeps a small file's bytes in its buffer until commit(), whose flush then
// fails, so the old file stays. Unlike chattr this needs no root and no particular file system.
class NoFileGrowth
{
public:
    NoFileGrowth()
    {
        // Past the limit the kernel raises SIGXFSZ, which would end the test; ignored, the write
        // fails with EFBIG instead.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &m_old) == 0) {
            rlimit none = m_old;
            none.rlim_cur = 0;
            m_ok = setrlimit(RLIMIT_FSIZE, &none) == 0;
        }
    }
    ~NoFileGrowth()
    {
        if (m_ok)
            setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_ok = false;
};

// Makes saving the existing file at path fail in one way for as long as it lives:
//   "open"    its directory is read-only, so the new file cannot even be opened;
//   "replace" the file is append-only: the new one is written, but cannot take its place;
//   "flush"   no file may grow: opened, but its bytes cannot be written out at commit().
// whyNot() says why a way is not available here (empty when it is).
class FailingSave
{
public:
    FailingSave(const QString& way, const QString& path)
    {
        if (way == QLatin1String("open")) {
            m_readOnly = std::make_unique<ReadOnlyDir>(QFileInfo(path).absolutePath());
            if (!m_readOnly->ok())
                m_whyNot = QStringLiteral("cannot make a directory read-only here: root without chattr +i");
        } else if (way == QLatin1String("replace")) {
            m_appendOnly = std::make_unique<AppendOnlyFile>(path);
            if (!m_appendOnly->ok())
                m_whyNot = QStringLiteral("chattr +a is not available here (it needs root with CAP_LINUX_IMMUTABLE "
                                          "and a file system that keeps the attribute); the \"flush\" cases still "
                                          "make commit() fail");
        } else {
            m_noGrowth = std::make_unique<NoFileGrowth>();
            if (!m_noGrowth->ok())
                m_whyNot = QStringLiteral("cannot lower this process's file-size limit");
        }
    }
    QString whyNot() const { return m_whyNot; }

private:
    std::unique_ptr<ReadOnlyDir> m_readOnly;
    std::unique_ptr<AppendOnlyFile> m_appendOnly;
    std::unique_ptr<NoFileGrowth> m_noGrowth;
    QString m_whyNot;
};
