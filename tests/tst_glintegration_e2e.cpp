// The wallet draws widgets only: started as main() starts it on Qt's xcb platform, it loads no
// GL integration (nor Mesa behind one) unless the user chose one, and leaves the user's choice,
// or the lack of one, to the processes it starts. So it does with the font density it takes on an
// X server that states none.
#include "testmain.h"

#include "devnodefixture.h"
#include "xvfbserver.h"

#include <QFile>

namespace {

const char* const kGlIntegration = "QT_XCB_GL_INTEGRATION";
const char* const kFontDpi = "QT_FONT_DPI";

// What a GL integration brings into the process. libGLX itself is always there: Qt's GUI
// library links it.
QStringList glLibraries(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no maps for %1)").arg(pid)};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (line.indexOf('/') < 0 || found.contains(path))
            continue;
        if (path.contains(QLatin1String("/xcbglintegrations/")) || path.contains(QLatin1String("libGLX_")) ||
            path.contains(QLatin1String("libEGL")) || path.contains(QLatin1String("_dri.so")) ||
            path.contains(QLatin1String("libLLVM")))
            found << path;
    }
    return found;
}

// The variable as the process was started with it; null when it was not in its environment.
QString startEnvironmentValue(qint64 pid, const char* name)
{
    QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!environ.open(QIODevice::ReadOnly))
        return QStringLiteral("(no environment for %1)").arg(pid);
    const QByteArray prefix = QByteArray(name) + '=';
    for (const QByteArray& entry : environ.readAll().split('\0'))
        if (entry.startsWith(prefix))
            return QString::fromLocal8Bit(entry.mid(prefix.size()));
    return QString();
}

} // namespace

class TestGlIntegration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void noGlIntegrationUnlessChosen_data();
    void noGlIntegrationUnlessChosen();
    void fontDpiOfTheWalletsOwnStaysItsOwn_data();
    void fontDpiOfTheWalletsOwnStaysItsOwn();
};

void TestGlIntegration::initTestCase()
{
    // The wallet inherits this process's environment; a row sets the variable itself.
    qunsetenv(kGlIntegration);
    qunsetenv(kFontDpi);
}

void TestGlIntegration::noGlIntegrationUnlessChosen_data()
{
    QTest::addColumn<QString>("chosen"); // null: not set
    QTest::addColumn<QString>("plugin"); // the integration loaded, null: none
    QTest::newRow("not set") << QString() << QString();
    QTest::newRow("set but empty") << QStringLiteral("") << QString();
    QTest::newRow("user chose glx") << QStringLiteral("xcb_glx") << QStringLiteral("libqxcb-glx-integration.so");
    QTest::newRow("user chose egl") << QStringLiteral("xcb_egl") << QStringLiteral("libqxcb-egl-integration.so");
}

void TestGlIntegration::noGlIntegrationUnlessChosen()
{
    QFETCH(QString, chosen);
    QFETCH(QString, plugin);

    XvfbServer x;
    if (!x.start())
        QSKIP(
            qPrintable(QStringLiteral("no virtual X server, so the xcb platform cannot be tried: ") + x.errorString()));

    DevNodeFixture fx;
    QVERIFY2(fx.isValid(), qPrintable(fx.errorString()));
    QVERIFY(fx.writeNodeSettings({{"SyncSeconds", 0}, {"HasSeed", true}, {"Passphrase", "password1"}}));
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), x.display());
    if (!chosen.isNull())
        env.insert(QString::fromLatin1(kGlIntegration), chosen);
    QVERIFY2(fx.startWallet({}, env), qPrintable(fx.errorString()));
    QVERIFY2(fx.waitForNode(30000), fx.walletProcess()->readAllStandardError().constData());
    QTRY_VERIFY_WITH_TIMEOUT(fx.nodePid() > 0, DevNodeFixture::ProgressTimeoutMs);
    QCOMPARE(fx.walletProcess()->state(), QProcess::Running);

    // The wallet's own choice was read while the application object was built, long before the
    // wallet started its node: nothing loads later. The user's is read when the first window is
    // made, which may come after the node's start.
    const qint64 wallet = fx.walletProcess()->processId();
    if (plugin.isNull()) {
        const QStringList loaded = glLibraries(wallet);
        QVERIFY2(loaded.isEmpty(), qPrintable(loaded.join(QLatin1Char(' '))));
    } else {
        QTRY_VERIFY2_WITH_TIMEOUT(glLibraries(wallet).filter(plugin).size() == 1,
                                  qPrintable(glLibraries(wallet).join(QLatin1Char(' '))),
                                  DevNodeFixture::ProgressTimeoutMs);
    }
    // The node starts with the user's environment, not the wallet's own choice.
    const QString started = startEnvironmentValue(fx.nodePid(), kGlIntegration);
    QVERIFY2(started.isNull() == chosen.isNull(), qPrintable(started.isNull() ? QStringLiteral("(not set)") : started));
    QCOMPARE(started, chosen);
}

void TestGlIntegration::fontDpiOfTheWalletsOwnStaysItsOwn_data()
{
    QTest::addColumn<QString>("chosen"); // the user's, null: not set
    QTest::newRow("not set") << QString();
    QTest::newRow("user chose 120") << QStringLiteral("120");
    QTest::newRow("set but empty") << QStringLiteral("");
    QTest::newRow("set to 0") << QStringLiteral("0");
}

// On an X server whose resources state no Xft.dpi the wallet takes 96 DPI for itself unless the
// user chose a density; the node it starts gets the variable as the user had it, or not at all.
void TestGlIntegration::fontDpiOfTheWalletsOwnStaysItsOwn()
{
    QFETCH(QString, chosen);

    XvfbServer x;
    x.setStatesFontDpi(false);
    if (!x.start())
        QSKIP(
            qPrintable(QStringLiteral("no virtual X server, so the xcb platform cannot be tried: ") + x.errorString()));

    DevNodeFixture fx;
    QVERIFY2(fx.isValid(), qPrintable(fx.errorString()));
    QVERIFY(fx.writeNodeSettings({{"SyncSeconds", 0}, {"HasSeed", true}, {"Passphrase", "password1"}}));
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), x.display());
    if (!chosen.isNull())
        env.insert(QString::fromLatin1(kFontDpi), chosen);
    QVERIFY2(fx.startWallet({}, env), qPrintable(fx.errorString()));
    QVERIFY2(fx.waitForNode(30000), fx.walletProcess()->readAllStandardError().constData());
    QTRY_VERIFY_WITH_TIMEOUT(fx.nodePid() > 0, DevNodeFixture::ProgressTimeoutMs);
    QCOMPARE(fx.walletProcess()->state(), QProcess::Running);

    const QString started = startEnvironmentValue(fx.nodePid(), kFontDpi);
    QVERIFY2(started.isNull() == chosen.isNull(), qPrintable(started.isNull() ? QStringLiteral("(not set)") : started));
    QCOMPARE(started, chosen);
}

WALLET_TEST_MAIN(TestGlIntegration)
#include "tst_glintegration_e2e.moc"
