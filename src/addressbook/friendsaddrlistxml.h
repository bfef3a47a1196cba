#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

class QDomDocument;

struct FriendsAddrData
{
    QString strAddr;
    QString strLabel;
};

// The friends' address book, "FriendsAddrList.xml" in the data directory. Every operation reads
// the whole file and every change rewrites it whole, atomically: a failed write leaves the old
// file in place and is reported through the result (and lastError()).
class FriendsAddrListXml
{
    Q_DECLARE_TR_FUNCTIONS(FriendsAddrListXml)

public:
    FriendsAddrListXml();
    // For tests: a book at another path.
    explicit FriendsAddrListXml(const QString& path);

    const QString& path() const { return m_strFileName; }

    // Writes an empty book. False when the file cannot be written.
    bool createXml();
    // Appends the book's entries (with an address) to list; creates an empty book when the file
    // is missing. A file with nothing but blanks in it is an empty book. False when the file
    // cannot be read or parsed: it gives nothing, lastError() says why and unreadableState()
    // which state of the file it was.
    bool ReadXml(QList<FriendsAddrData>& list);

    // Adds an entry (label, address) unless the address is already in the book. False when
    // nothing was added: the address is known, or the file cannot be read, parsed or written.
    bool AddNewData(const QString& label, const QString& address);
    bool AddNewData(const FriendsAddrData& data);

    // Removes every entry with this label and address (compared as written). False when none was removed or the file
    // could not be read, parsed or written.
    bool RemoveData(const QString& label, const QString& address);
    bool RemoveData(const FriendsAddrData& data);

    // Replaces an entry. Refused (false, nothing changed) when the old entry is missing or the new
    // address belongs to another entry; both steps happen in one write.
    bool UpDataXml(const QString& oldLabel, const QString& oldAddress, const QString& newLabel,
                   const QString& newAddress);
    bool UpDataXml(const FriendsAddrData& oldData, const FriendsAddrData& newData);

    // True when some entry has this label or this address.
    bool IsExistsAdd(const QString& label, const QString& address);
    bool IsExistsAdd(const FriendsAddrData& data);

    // Why the last failing operation failed, for the user.
    const QString& lastError() const { return m_strLastError; }
    // Tells one state of a file that the last read could not read from another (a digest of its
    // bytes, or why it could not be opened); empty when that read went well.
    const QByteArray& unreadableState() const { return m_unreadableState; }

private:
    bool load(QDomDocument& doc);
    bool save(QDomDocument doc);

    QString m_strFileName;
    QString m_strLastError;
    QByteArray m_unreadableState;
};

// A text in the form the book writes it, and so reads it back: what XML cannot hold (control
// characters such as a terminal's colour codes, half a surrogate pair) becomes U+FFFD. Labels and
// addresses are kept and compared in this form, so what is shown, compared and written agree.
QString WritableFriendText(const QString& text);
// A friend's label as stored: surrounding blanks trimmed, in the form the book writes it.
QString NormalizedFriendLabel(const QString& label);
