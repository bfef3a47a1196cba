#include "friendsaddrlistxml.h"

#include "functionui/basefuntion.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDomDocument>
#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcFriendsFile, "korvane.friendsfile", QtInfoMsg)

namespace {

const QString kRoot = QStringLiteral("FriendsAddrList");
const QString kItem = QStringLiteral("Item");
const QString kLabel = QStringLiteral("lable");
const QString kAddr = QStringLiteral("addr");
const QString kDeclaration = QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"");

// The text of the last child element of that name, as the book can write it again; empty when
// there is none.
QString childText(const QDomElement& item, const QString& name)
{
    QString text;
    for (QDomElement e = item.firstChildElement(name); !e.isNull(); e = e.nextSiblingElement(name))
        text = e.text();
    return WritableFriendText(text);
}

// Every text of the tree as the book can write it, and each entry's label and address as one
// plain text: what is read of them (their whole text) is then what reads back, however the
// element was made up (instructions or comments inside it would be indented apart from it).
void makeWritable(QDomNode node)
{
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isCharacterData()) {
            child.setNodeValue(WritableFriendText(child.nodeValue()));
            continue;
        }
        QDomElement element = child.toElement();
        const bool field = !element.isNull() && (element.tagName() == kLabel || element.tagName() == kAddr) &&
                           element.parentNode().parentNode() == node.ownerDocument().documentElement();
        if (!field) {
            makeWritable(child);
            continue;
        }
        const QString text = WritableFriendText(element.text());
        while (element.hasChildNodes())
            element.removeChild(element.firstChild());
        element.appendChild(node.ownerDocument().createTextNode(text));
    }
}

QDomDocument emptyBook()
{
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"), kDeclaration));
    doc.appendChild(doc.createElement(kRoot));
    return doc;
}

QDomElement newItem(QDomDocument& doc, const QString& label, const QString& address)
{
    QDomElement item = doc.createElement(kItem);
    QDomElement lable = doc.createElement(kLabel);
    lable.appendChild(doc.createTextNode(label));
    QDomElement addr = doc.createElement(kAddr);
    addr.appendChild(doc.createTextNode(address));
    item.appendChild(lable);
    item.appendChild(addr);
    return item;
}

} // namespace

QString WritableFriendText(const QString& text)
{
    // By code points: a surrogate pair (an emoji) is one character that XML holds, while
    // toUcs4() has already made a lone half of one U+FFFD.
    QVector<uint> points = text.toUcs4();
    for (uint& point : points) {
        const bool allowed = point == 0x9 || point == 0xA || point == 0xD || (point >= 0x20 && point < 0xD800) ||
                             (point >= 0xE000 && point <= 0xFFFD) || (point >= 0x10000 && point <= 0x10FFFF);
        if (!allowed)
            point = QChar::ReplacementCharacter;
    }
    return QString::fromUcs4(points.constData(), points.size());
}

QString NormalizedFriendLabel(const QString& label)
{
    return WritableFriendText(label.trimmed());
}

FriendsAddrListXml::FriendsAddrListXml() : m_strFileName(GetDefaultDataDir() + QStringLiteral("/FriendsAddrList.xml"))
{
}

FriendsAddrListXml::FriendsAddrListXml(const QString& path) : m_strFileName(path) {}

bool FriendsAddrListXml::save(QDomDocument doc)
{
    // The book is always written alike: UTF-8, saying so first (a parsed declaration comes back
    // with single quotes). Qt's reader takes the encoding from whatever starts with "<?xml", a
    // reserved instruction such as "<?xmlv …?>" too, which the writer would keep but not heed:
    // such instructions go, so what is written reads back as it was read.
    for (QDomNode node = doc.firstChild(); !node.isNull();) {
        const QDomNode next = node.nextSibling();
        if (node.isProcessingInstruction() && node.nodeName().startsWith(QLatin1String("xml"), Qt::CaseInsensitive))
            doc.removeChild(node);
        node = next;
    }
    doc.insertBefore(doc.createProcessingInstruction(QStringLiteral("xml"), kDeclaration), doc.firstChild());
    makeWritable(doc);
    QSaveFile file(m_strFileName);
    if (!file.open(QIODevice::WriteOnly)) {
        m_strLastError = tr("无法写入文件 %1：%2").arg(m_strFileName, file.errorString());
        qCWarning(lcFriendsFile) << "Cannot open the friends' book for writing:" << file.errorString();
        return false;
    }
    const QByteArray bytes = doc.toByteArray(4);
    // A small file's bytes stay in the buffer until commit(), which does not notice when they
    // cannot be written out (a full disk) and puts the cut file in the book's place: flushed
    // first, a failure leaves the book as it was.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        m_strLastError = tr("无法写入文件 %1：%2").arg(m_strFileName, file.errorString());
        qCWarning(lcFriendsFile) << "Cannot write the friends' book:" << file.errorString();
        return false;
    }
    return true;
}

bool FriendsAddrListXml::load(QDomDocument& doc)
{
    m_unreadableState.clear();
    QFile file(m_strFileName);
    if (!file.exists()) {
        m_strLastError = tr("好友地址文件 %1 不存在。").arg(m_strFileName);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_strLastError = tr("无法读取文件 %1：%2").arg(m_strFileName, file.errorString());
        m_unreadableState = file.errorString().toUtf8();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_strLastError = tr("无法读取文件 %1：%2").arg(m_strFileName, file.errorString());
        m_unreadableState = file.errorString().toUtf8();
        return false;
    }
    // A file with nothing in it but blanks (emptied by hand, say) holds no friends.
    if (bytes.trimmed().isEmpty()) {
        doc = emptyBook();
        return true;
    }
    QString error;
    if (!doc.setContent(bytes, &error)) {
        m_strLastError = tr("好友地址文件 %1 已损坏，未作修改。").arg(m_strFileName);
        m_unreadableState = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
        qCWarning(lcFriendsFile) << "The friends' book does not parse:" << error;
        return false;
    }
    return true;
}

bool FriendsAddrListXml::createXml()
{
    return save(emptyBook());
}

bool FriendsAddrListXml::ReadXml(QList<FriendsAddrData>& list)
{
    if (!QFile::exists(m_strFileName)) {
        m_unreadableState.clear();
        createXml();
        return true;
    }
    QDomDocument doc;
    if (!load(doc))
        return false;
    for (QDomElement item = doc.documentElement().firstChildElement(); !item.isNull();
         item = item.nextSiblingElement()) {
        FriendsAddrData data{childText(item, kAddr), childText(item, kLabel)};
        if (!data.strAddr.isEmpty())
            list.append(data);
    }
    return true;
}

bool FriendsAddrListXml::AddNewData(const QString& label, const QString& address)
{
    const QString stored = WritableFriendText(address);
    QList<FriendsAddrData> list;
    ReadXml(list);
    for (const FriendsAddrData& data : qAsConst(list)) {
        if (data.strAddr == stored) {
            m_strLastError = tr("地址 %1 已在地址簿中。").arg(address);
            return false;
        }
    }
    QDomDocument doc;
    if (!load(doc))
        return false;
    doc.documentElement().appendChild(newItem(doc, NormalizedFriendLabel(label), stored));
    return save(doc);
}

bool FriendsAddrListXml::AddNewData(const FriendsAddrData& data)
{
    return AddNewData(data.strLabel, data.strAddr);
}

bool FriendsAddrListXml::RemoveData(const QString& label, const QString& address)
{
    QDomDocument doc;
    if (!load(doc))
        return false;
    // Entries are read in the form they are written in; a label given as typed matches so too.
    const QString storedLabel = WritableFriendText(label);
    const QString storedAddress = WritableFriendText(address);
    QDomElement root = doc.documentElement();
    bool removed = false;
    for (QDomElement item = root.firstChildElement(kItem); !item.isNull();) {
        QDomElement next = item.nextSiblingElement(kItem);
        if (childText(item, kLabel) == storedLabel && childText(item, kAddr) == storedAddress) {
            root.removeChild(item);
            removed = true;
        }
        item = next;
    }
    if (!removed) {
        m_strLastError = tr("地址簿中没有地址 %1。").arg(address);
        return false;
    }
    return save(doc);
}

bool FriendsAddrListXml::RemoveData(const FriendsAddrData& data)
{
    return RemoveData(data.strLabel, data.strAddr);
}

bool FriendsAddrListXml::UpDataXml(const QString& oldLabel, const QString& oldAddress, const QString& newLabel,
                                   const QString& newAddress)
{
    QDomDocument doc;
    if (!load(doc))
        return false;
    const QString storedOldLabel = WritableFriendText(oldLabel);
    const QString storedOldAddress = WritableFriendText(oldAddress);
    const QString storedNewAddress = WritableFriendText(newAddress);
    QDomElement root = doc.documentElement();
    QDomElement target;
    for (QDomElement item = root.firstChildElement(kItem); !item.isNull(); item = item.nextSiblingElement(kItem)) {
        const QString addr = childText(item, kAddr);
        const bool isOld = childText(item, kLabel) == storedOldLabel && addr == storedOldAddress;
        if (isOld && target.isNull()) {
            target = item;
        } else if (!isOld && !addr.isEmpty() && addr == storedNewAddress) {
            m_strLastError = tr("地址 %1 已在地址簿中。").arg(newAddress);
            return false;
        }
    }
    if (target.isNull()) {
        m_strLastError = tr("地址簿中没有地址 %1。").arg(oldAddress);
        return false;
    }
    // As a removal and an add would: every copy of the old entry goes, the new one comes last.
    for (QDomElement item = root.firstChildElement(kItem); !item.isNull();) {
        QDomElement next = item.nextSiblingElement(kItem);
        if (childText(item, kLabel) == storedOldLabel && childText(item, kAddr) == storedOldAddress)
            root.removeChild(item);
        item = next;
    }
    root.appendChild(newItem(doc, NormalizedFriendLabel(newLabel), storedNewAddress));
    return save(doc);
}

bool FriendsAddrListXml::UpDataXml(const FriendsAddrData& oldData, const FriendsAddrData& newData)
{
    return UpDataXml(oldData.strLabel, oldData.strAddr, newData.strLabel, newData.strAddr);
}

bool FriendsAddrListXml::IsExistsAdd(const QString& label, const QString& address)
{
    const QString storedLabel = WritableFriendText(label);
    const QString storedAddress = WritableFriendText(address);
    QList<FriendsAddrData> list;
    ReadXml(list);
    for (const FriendsAddrData& data : qAsConst(list)) {
        if (data.strLabel == storedLabel || data.strAddr == storedAddress)
            return true;
    }
    return false;
}

bool FriendsAddrListXml::IsExistsAdd(const FriendsAddrData& data)
{
    return IsExistsAdd(data.strLabel, data.strAddr);
}
