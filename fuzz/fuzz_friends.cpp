// The friends' address book reader, and an edit of whatever it read: a book the reader accepts
// must survive a write and read back with the same entries.

#include "fuzzmain.h"

#include "addressbook/friendsaddrlistxml.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The directory is static, so it is created once. Every input rewrites the same file in it.
QString bookPath()
{
    static QTemporaryDir dir;
    return dir.path() + QStringLiteral("/FriendsAddrList.xml");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::initApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = bookPath();
    {
        // The inner scope closes the file, flushing the input, before the reader opens that path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    FriendsAddrListXml book(path);
    QList<FriendsAddrData> entries;
    book.ReadXml(entries);
    // The reader must drop entries without an address.
    for (const FriendsAddrData& entry : entries)
        FUZZ_CHECK(!entry.strAddr.isEmpty());

    const QString added = QStringLiteral("1CjcWb6xw6nFGBzkV4o3F3MsnBaodZ4xPz");
    bool known = false;
    for (const FriendsAddrData& entry : entries)
        known = known || entry.strAddr == added;
    // The check runs only when the book read back something, the address is new, and the add
    // reports success.
    if (!entries.isEmpty() && !known && book.AddNewData(QStringLiteral("fuzz"), added)) {
        QList<FriendsAddrData> again;
        book.ReadXml(again);
        // Rereading must give exactly one more entry, with the earlier ones kept in order and with
        // their labels.
        FUZZ_CHECK(again.size() == entries.size() + 1);
        for (int i = 0; i < entries.size(); ++i) {
            FUZZ_CHECK(again[i].strAddr == entries[i].strAddr);
            FUZZ_CHECK(again[i].strLabel == entries[i].strLabel);
        }
    }
    return 0;
}
