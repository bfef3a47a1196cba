#include "friendsaddrlistxml.h"

#include "functionui/basefuntion.h"

#include <QCoreApplication>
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

// The text with what XML cannot hold (control characters, a lone half of a surrogate pair, as an
// odd encoding may decode to) replaced by U+FFFD: written as it is, the book would read back with
// other labels, or not at all.
QString writableText(QString text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        const ushort u = ch.unicode();
        const bool allowed =
            u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u < 0xD800) || (u >= 0xE000 && u <= 0xFFFD);
        if (!allowed)
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

// The text of the last child element of that name, as the book can write it again; empty when
// there is none.
QString childText(const QDomElement& item, const QString& name)
{
    QString text;
    for (QDomElement e = item.firstChildElement(name); !e.isNull(); e = e.nextSiblingElement(name))
        text = e.text();
    return writableText(text);
}

// Every text of the tree as the book can write it, and each entry's label and address as one
// plain text: what is read of them (their whole text) is then what reads back, however the
// element was made up (instructions or comments inside it would be indented apart from it).
void makeWritable(QDomNode node)
{
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isCharacterData()) {
            child.setNodeValue(writableText(child.nodeValue()));
            continue;
        }
        QDomElement element = child.toElement();
        const bool field = !element.isNull() && (element.tagName() == kLabel || element.tagName() == kAddr) &&
                           element.parentNode().parentNode() == node.ownerDocument().documentElement();
        if (!field) {
            makeWritable(child);
            continue;
        }
        const QString text = writableText(element.text());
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

QString NormalizedFriendLabel(const QString& label)
{
    return label.trimmed();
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
    QFile file(m_strFileName);
    if (!file.exists()) {
        m_strLastError = tr("好友地址文件 %1 不存在。").arg(m_strFileName);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_strLastError = tr("无法读取文件 %1：%2").arg(m_strFileName, file.errorString());
        return false;
    }
    QString error;
    if (!doc.setContent(&file, &error)) {
        m_strLastError = tr("好友地址文件 %1 已损坏，未作修改。").arg(m_strFileName);
        qCWarning(lcFriendsFile) << "The friends' book does not parse:" << error;
        return false;
    }
    return true;
}

bool FriendsAddrListXml::createXml()
{
    return save(emptyBook());
}

void FriendsAddrListXml::ReadXml(QList<FriendsAddrData>& list)
{
    if (!QFile::exists(m_strFileName)) {
        createXml();
        return;
    }
    QDomDocument doc;
    if (!load(doc))
        return;
    for (QDomElement item = doc.documentElement().firstChildElement(); !item.isNull();
         item = item.nextSiblingElement()) {
        FriendsAddrData data{childText(item, kAddr), childText(item, kLabel)};
        if (!data.strAddr.isEmpty())
            list.append(data);
    }
}

bool FriendsAddrListXml::AddNewData(const QString& label, const QString& address)
{
    QList<FriendsAddrData> list;
    ReadXml(list);
    for (const FriendsAddrData& data : qAsConst(list)) {
        if (data.strAddr == address) {
            m_strLastError = tr("地址 %1 已在地址簿中。").arg(address);
            return false;
        }
    }
    QDomDocument doc;
    if (!load(doc))
        return false;
    doc.documentElement().appendChild(newItem(doc, NormalizedFriendLabel(label), address));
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
    QDomElement root = doc.documentElement();
    bool removed = false;
    for (QDomElement item = root.firstChildElement(kItem); !item.isNull();) {
        QDomElement next = item.nextSiblingElement(kItem);
        if (childText(item, kLabel) == label && childText(item, kAddr) == address) {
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
    QDomElement root = doc.documentElement();
    QDomElement target;
    for (QDomElement item = root.firstChildElement(kItem); !item.isNull(); item = item.nextSiblingElement(kItem)) {
        const QString addr = childText(item, kAddr);
        const bool isOld = childText(item, kLabel) == oldLabel && addr == oldAddress;
        if (isOld && target.isNull()) {
            target = item;
        } else if (!isOld && !addr.isEmpty() && addr == newAddress) {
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
        if (childText(item, kLabel) == oldLabel && childText(item, kAddr) == oldAddress)
            root.removeChild(item);
        item = next;
    }
    root.appendChild(newItem(doc, NormalizedFriendLabel(newLabel), newAddress));
    return save(doc);
}

bool FriendsAddrListXml::UpDataXml(const FriendsAddrData& oldData, const FriendsAddrData& newData)
{
    return UpDataXml(oldData.strLabel, oldData.strAddr, newData.strLabel, newData.strAddr);
}

bool FriendsAddrListXml::IsExistsAdd(const QString& label, const QString& address)
{
    QList<FriendsAddrData> list;
    ReadXml(list);
    for (const FriendsAddrData& data : qAsConst(list)) {
        if (data.strLabel == label || data.strAddr == address)
            return true;
    }
    return false;
}

bool FriendsAddrListXml::IsExistsAdd(const FriendsAddrData& data)
{
    return IsExistsAdd(data.strLabel, data.strAddr);
}
