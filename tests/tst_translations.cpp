/*
 * Checks that every translatable text in the sources and forms has a finished translation in each
 * language's committed .ts files, and that the compiled translations load from resources. readTs
 * parses a .ts file into Message records marked finished or not. key() turns each record into one
 * string, so the texts lupdate collects into a temporary .ts can be looked up in the set of
 * finished keys. resourcesLoad loads the compiled file by language name and translates one known
 * source text.
 */
#include "testmain.h"

#include <QDir>
#include <QDomDocument>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>

namespace {

// One message of a .ts file: its context name, source text and disambiguation comment, and whether
// it counts as translated.
struct Message
{
    QString context;
    QString source;
    QString comment;
    bool finished = false;
};

// Joins context, source and comment with a separator character, so a message matches only when all
// three agree.
QString key(const Message& m)
{
    return m.context + QChar(0x1f) + m.source + QChar(0x1f) + m.comment;
}

// An unopenable or unparsable file yields an empty list. For the lupdate scan this fails the check
// that follows; for a committed file it adds nothing, so its texts count as missing.
QVector<Message> readTs(const QString& path)
{
    QVector<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QDomDocument doc;
    if (!doc.setContent(&file))
        return messages;
    const QDomNodeList contexts = doc.elementsByTagName(QStringLiteral("context"));
    for (int i = 0; i < contexts.size(); ++i) {
        const QDomElement context = contexts.at(i).toElement();
        // Each message takes the name of its enclosing context element.
        const QString name = context.firstChildElement(QStringLiteral("name")).text();
        for (QDomElement m = context.firstChildElement(QStringLiteral("message")); !m.isNull();
             m = m.nextSiblingElement(QStringLiteral("message"))) {
            Message msg;
            msg.context = name;
            msg.source = m.firstChildElement(QStringLiteral("source")).text();
            msg.comment = m.firstChildElement(QStringLiteral("comment")).text();
            const QDomElement tr = m.firstChildElement(QStringLiteral("translation"));
            const QString type = tr.attribute(QStringLiteral("type"));
            bool hasText = !tr.text().isEmpty();
            // For plural messages only the first numerusform is checked for text, since the
            // translation element's own text is not what carries the forms.
            if (m.attribute(QStringLiteral("numerus")) == QLatin1String("yes")) {
                hasText = !tr.firstChildElement(QStringLiteral("numerusform")).text().isEmpty();
            }
            // Any type attribute on the translation, such as unfinished, vanished or obsolete in
            // the .ts format, marks the message as not finished even when it has text.
            msg.finished = hasText && type.isEmpty();
            messages.append(msg);
        }
    }
    return messages;
}

// Lists the committed .ts files whose names end in _<language>.ts, for example x_en.ts for "en";
// an empty result fails the test.
QStringList tsFiles(const QString& language)
{
    const QDir dir(QStringLiteral(KORVANE_SOURCE_DIR "/translations"));
    QStringList files;
    for (const QString& name : dir.entryList({QStringLiteral("*_") + language + QStringLiteral(".ts")}, QDir::Files))
        files << dir.filePath(name);
    return files;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void everyTextIsTranslated_data();
    void everyTextIsTranslated();
    void resourcesLoad_data();
    void resourcesLoad();
};

void TestTranslations::everyTextIsTranslated_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("zh_CN") << "zh_CN";
}

// Collects every translatable text of the code with lupdate and looks each one up in the
// committed translation sources of the language.
void TestTranslations::everyTextIsTranslated()
{
    QFETCH(QString, language);
    const QStringList files = tsFiles(language);
    QVERIFY2(!files.isEmpty(), "no translation source for the language");

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString scanned = tmp.filePath(QStringLiteral("scan.ts"));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    // -locations none leaves source positions out of the scan; both src and forms are scanned into
    // the temporary file.
    lupdate.start(QStringLiteral(KORVANE_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral(KORVANE_SOURCE_DIR "/src"), QStringLiteral(KORVANE_SOURCE_DIR "/forms"),
                   QStringLiteral("-ts"), scanned});
    QVERIFY2(lupdate.waitForFinished(60000), "lupdate did not finish");
    // The channels are merged, so lupdate's whole output becomes the failure message.
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());

    const QVector<Message> used = readTs(scanned);
    QVERIFY2(!used.isEmpty(), "lupdate found no translatable text");

    // The finished keys of all files of the language are pooled, so a text needs a finished
    // translation in only one of them.
    QSet<QString> done;
    for (const QString& file : files) {
        for (const Message& m : readTs(file)) {
            if (m.finished)
                done.insert(key(m));
        }
    }

    QStringList missing;
    for (const Message& m : used) {
        // A text is missing when no finished message has the same context, source and comment; the
        // comment, if any, is appended in parentheses to tell duplicates apart.
        if (!done.contains(key(m)))
            missing << QStringLiteral("%1: \"%2\"%3").arg(m.context, m.source,
                                                         m.comment.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(m.comment));
    }
    if (!missing.isEmpty())
        QFAIL(qPrintable(QStringLiteral("texts without a finished %1 translation:\n  ").arg(language) +
                         missing.join(QStringLiteral("\n  "))));
}

void TestTranslations::resourcesLoad_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");
    QTest::newRow("en") << "en" << "Loading, please wait a moment...";
    QTest::newRow("zh_CN") << "zh_CN" << "正在加载，请稍等...";
}

void TestTranslations::resourcesLoad()
{
    QFETCH(QString, language);
    QFETCH(QString, expected);
    QTranslator translator;
    // Loads the compiled translation named after the language from the resource directory.
    QVERIFY(translator.load(language, QStringLiteral(":/translations/")));
    // The source text is the Chinese one, so the English translation must map it to English and
    // the zh_CN one must map it to itself.
    QCOMPARE(translator.translate("ManageUI", "正在加载，请稍等..."), expected);
}

WALLET_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
