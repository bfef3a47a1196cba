// The whole wallet, as main() starts it, on a real X server with a window manager, at the
// densities desktops are set to: 96 DPI on a 1366x768 screen, 120, 144 and 168 DPI on a
// 1920x1080 one. Every window it opens (the main window, the passphrase dialog from the Settings
// menu, the node console and the About dialog from the Help menu, the mnemonic wizard) fits the
// screen's work area frame and all, is scaled by the factor the screen asks for (not a rounded
// one, which leaves 120 DPI unscaled and draws 144 and 168 at twice the size), so it keeps its
// 96-DPI layout, shows each text whole or shortened with "…", and draws its pictures whole and
// from images large enough for the screen, not enlarged. The user's own scaling settings change
// that only as Qt 6 would have them.
#include "testmain.h"

#include "devnodefixture.h"
#include "xvfbserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <initializer_list>

namespace {

struct Density
{
    int dpi;
    QSize screen;
};

const Density kDensities[] = {{96, {1366, 768}}, {120, {1920, 1080}}, {144, {1920, 1080}}, {168, {1920, 1080}}};

QRect rectOf(const QJsonValue& value)
{
    const QJsonObject o = value.toObject();
    return QRect(o.value(QLatin1String("x")).toInt(), o.value(QLatin1String("y")).toInt(),
                 o.value(QLatin1String("width")).toInt(), o.value(QLatin1String("height")).toInt());
}

// The lines a window's report holds under the keys named.
QStringList reportLines(const QJsonObject& window, std::initializer_list<const char*> keys)
{
    QStringList lines;
    for (const char* key : keys)
        for (const QJsonValue& line : window.value(QLatin1String(key)).toArray())
            lines << line.toString();
    return lines;
}

QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What a user meets of every window: framed, frame and all on the work area, each text whole or
// shortened and lying over nothing, each picture whole and sharp; "" when so.
QString windowFault(const QJsonObject& window, const QString& what)
{
    const QRect frame = rectOf(window.value(QLatin1String("frame")));
    const QRect geometry = rectOf(window.value(QLatin1String("geometry")));
    const QRect available = rectOf(window.value(QLatin1String("available")));
    if (!frame.contains(geometry) || frame == geometry)
        return QStringLiteral("%1: no frame around the window (frame %2, window %3)")
            .arg(what, rectText(frame), rectText(geometry));
    if (!available.contains(frame))
        return QStringLiteral("%1: frame %2 leaves the work area %3").arg(what, rectText(frame), rectText(available));
    const QStringList cut = reportLines(window, {"cut", "fields", "blurred", "clipped"});
    if (!cut.isEmpty())
        return what + QStringLiteral(": ") + cut.join(QStringLiteral("; "));
    return QString();
}

} // namespace

class TestScalingE2E : public QObject
{
    Q_OBJECT

private slots:
    void englishInTheYellowTheme()
    {
        windowsFitAndScaleEvenly(QStringLiteral("en_US.UTF-8"), QStringLiteral("yellow"));
    }
    void chineseInTheBlueTheme() { windowsFitAndScaleEvenly(QStringLiteral("zh_CN.UTF-8"), QStringLiteral("blue")); }
    void roundingOfTheUsersOwnIsKept_data();
    void roundingOfTheUsersOwnIsKept();
    void usersScalingSettings_data();
    void usersScalingSettings();

private:
    void windowsFitAndScaleEvenly(const QString& locale, const QString& theme);
    // The wallet's report of the windows it showed, at one density; empty on failure (then
    // m_failure says why). userEnv: the user's own scaling settings, as "NAME=value";
    // statesFontDpi: whether the X server's resources state Xft.dpi, as a desktop's do;
    // displayVariableDpi: when not 0, DISPLAY names a second X server at this density, which states
    // Xft.dpi exactly when the wallet's does not, and the wallet is sent to its own by -display.
    QJsonArray runWallet(const QString& locale, const QString& theme, const Density& density, bool hasSeed,
                         const QStringList& userEnv = {}, bool statesFontDpi = true, int displayVariableDpi = 0);

    // Whether a virtual X server can be had here at all; m_failure says why not.
    bool xvfbStarts();

    QString m_failure;
};

bool TestScalingE2E::xvfbStarts()
{
    XvfbServer probe;
    if (probe.start())
        return true;
    m_failure = QStringLiteral("no virtual X server: ") + probe.errorString();
    return false;
}

QJsonArray TestScalingE2E::runWallet(const QString& locale, const QString& theme, const Density& density, bool hasSeed,
                                     const QStringList& userEnv, bool statesFontDpi, int displayVariableDpi)
{
    XvfbServer x;
    x.setScreen(density.screen, density.dpi);
    x.setStatesFontDpi(statesFontDpi);
    if (!x.start() || !x.startWindowManager()) {
        m_failure = x.errorString();
        return {};
    }
    XvfbServer displayVariable;
    QStringList arguments;
    if (displayVariableDpi > 0) {
        displayVariable.setScreen(density.screen, displayVariableDpi);
        displayVariable.setStatesFontDpi(!statesFontDpi);
        if (!displayVariable.start()) {
            m_failure = displayVariable.errorString();
            return {};
        }
        arguments << QStringLiteral("-display") << x.display();
    }
    DevNodeFixture fx({{"StyleType", theme}});
    if (!fx.isValid() ||
        !fx.writeNodeSettings({{"SyncSeconds", 0},
                               {"HasSeed", hasSeed},
                               {"Passphrase", "password1"},
                               {"Accounts", 2},
                               {"Balance", 9999999999990000.0}, // 99999999.9999 coins, the widest figure
                               {"History", 20},
                               {"IncomingEvery", 0},
                               {"MineEvery", 0}})) {
        m_failure = fx.errorString();
        return {};
    }
    QTemporaryDir reportDir;
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), displayVariableDpi > 0 ? displayVariable.display() : x.display());
    env.insert(QStringLiteral("LANG"), locale);
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("KORVANE_TEST_SCREEN_REPORT"), reportDir.path());
    // A desktop's own scaling choices would change what is measured.
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_SCALE_FACTOR_ROUNDING_POLICY",
                             "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI"})
        env.insert(QString::fromLatin1(name), QString());
    for (const QString& setting : userEnv)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    if (!fx.startWallet(arguments, env)) {
        m_failure = fx.errorString();
        return {};
    }
    const QString reportPath = reportDir.filePath(QStringLiteral("report.json"));
    if (!DevNodeFixture::waitUntil([&] { return QFile::exists(reportPath); }, 60000)) {
        m_failure = QStringLiteral("no report from the wallet: ") +
                    QString::fromLocal8Bit(fx.walletProcess()->readAllStandardError().right(3000));
        return {};
    }
    // Pictures for a look by eye, when asked for.
    const QString keep = qEnvironmentVariable("KORVANE_KEEP_SCREENSHOTS");
    if (!keep.isEmpty() && QDir().mkpath(keep)) {
        const QString prefix = QStringLiteral("%1/%2-%3-%4-").arg(keep, theme, locale.left(5)).arg(density.dpi);
        for (const QString& png : QDir(reportDir.path()).entryList({QStringLiteral("*.png")})) {
            QFile::remove(prefix + png);
            QFile::copy(reportDir.filePath(png), prefix + png);
        }
    }
    QFile report(reportPath);
    report.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(report.readAll()).object().value(QLatin1String("windows")).toArray();
}

void TestScalingE2E::windowsFitAndScaleEvenly(const QString& locale, const QString& theme)
{
    if (!xvfbStarts())
        QSKIP(qPrintable(m_failure));
    QHash<QString, QSize> at96; // each window's size in device-independent pixels at 96 DPI
    for (const Density& density : kDensities) {
        for (const bool hasSeed : {true, false}) {
            const QJsonArray windows = runWallet(locale, theme, density, hasSeed);
            QVERIFY2(!windows.isEmpty(), qPrintable(QStringLiteral("%1 DPI: %2").arg(density.dpi).arg(m_failure)));
            QCOMPARE(windows.size(), hasSeed ? 4 : 1);
            for (const QJsonValue& value : windows) {
                const QJsonObject window = value.toObject();
                const QString what = QStringLiteral("%1 at %2 DPI")
                                         .arg(window.value(QLatin1String("class")).toString())
                                         .arg(density.dpi);
                const QRect frame = rectOf(window.value(QLatin1String("frame")));
                const QRect geometry = rectOf(window.value(QLatin1String("geometry")));
                const QRect available = rectOf(window.value(QLatin1String("available")));
                const double ratio = window.value(QLatin1String("devicePixelRatio")).toDouble();
                qInfo().noquote() << what << "frame" << rectText(frame) << "in" << rectText(available) << "ratio"
                                  << ratio << "device size" << qRound(geometry.width() * ratio) << "x"
                                  << qRound(geometry.height() * ratio);

                const QString fault = windowFault(window, what);
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
                // Xvfb's density comes from a screen size in whole millimetres: 143.7 for 144.
                QVERIFY2(qAbs(ratio - density.dpi / 96.0) < 0.01,
                         qPrintable(QStringLiteral("%1: scaled by %2").arg(what).arg(ratio)));
                QCOMPARE(window.value(QLatin1String("logicalDpi")).toInt(), 96);

                const QString name = window.value(QLatin1String("class")).toString();
                if (density.dpi == 96) {
                    at96.insert(name, geometry.size());
                } else {
                    const QSize base = at96.value(name);
                    QVERIFY2(qAbs(geometry.width() - base.width()) <= 2 && qAbs(geometry.height() - base.height()) <= 2,
                             qPrintable(QStringLiteral("%1: laid out at %2x%3, at 96 DPI %4x%5")
                                            .arg(what)
                                            .arg(geometry.width())
                                            .arg(geometry.height())
                                            .arg(base.width())
                                            .arg(base.height())));
                }
            }
        }
    }
}

// A rounding policy the user set is theirs: with Qt 5's rounding down to 1 a 120 or 144 DPI
// desktop keeps the 96-DPI windows and grows only their fonts. They still fit, and nothing lies
// over anything: the send page's available amount keeps to its own line, its fields show the
// start of their address.
void TestScalingE2E::roundingOfTheUsersOwnIsKept_data()
{
    QTest::addColumn<QString>("policy");
    QTest::addColumn<int>("dpi");
    QTest::newRow("Round at 120 DPI") << QStringLiteral("Round") << 120;
    QTest::newRow("RoundPreferFloor at 144 DPI") << QStringLiteral("RoundPreferFloor") << 144;
}

void TestScalingE2E::roundingOfTheUsersOwnIsKept()
{
    QFETCH(QString, policy);
    QFETCH(int, dpi);
    if (!xvfbStarts())
        QSKIP(qPrintable(m_failure));
    const QJsonArray windows = runWallet(QStringLiteral("en_US.UTF-8"), QStringLiteral("yellow"), {dpi, {1920, 1080}},
                                         true, {QStringLiteral("QT_SCALE_FACTOR_ROUNDING_POLICY=") + policy});
    QVERIFY2(!windows.isEmpty(), qPrintable(m_failure));
    for (const QJsonValue& value : windows) {
        const QJsonObject window = value.toObject();
        const QString what = window.value(QLatin1String("class")).toString();
        QCOMPARE(window.value(QLatin1String("devicePixelRatio")).toDouble(), 1.0);
        QCOMPARE(window.value(QLatin1String("logicalDpi")).toInt(), dpi);
        const QString fault = windowFault(window, what);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

// Only a rounding policy of the user's own or scaling turned off stops the screen's even factor:
// a scale factor of the user's multiplies it, one Qt cannot read counts as none, and one for a
// screen that is not there leaves it alone. An X server that states no Xft.dpi (Xvfb measures
// 100 DPI) is taken as 96 DPI, as Qt 6 takes it, so nothing is resampled; what counts is the
// server the wallet opens, which -display names over DISPLAY. Each window fits, frame and all,
// its texts and pictures as at any density.
void TestScalingE2E::usersScalingSettings_data()
{
    QTest::addColumn<QStringList>("userEnv");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("statesFontDpi");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("logicalDpi");
    QTest::addColumn<int>("displayVariableDpi"); // see runWallet

    QTest::newRow("QT_SCALE_FACTOR=1 at 168 DPI")
        << QStringList{QStringLiteral("QT_SCALE_FACTOR=1")} << 168 << true << 1.75 << 96 << 0;
    QTest::newRow("unreadable QT_SCALE_FACTOR at 168 DPI")
        << QStringList{QStringLiteral("QT_SCALE_FACTOR=1,5")} << 168 << true << 1.75 << 96 << 0;
    QTest::newRow("QT_SCALE_FACTOR=1.2 at 120 DPI")
        << QStringList{QStringLiteral("QT_SCALE_FACTOR=1.2")} << 120 << true << 1.5 << 96 << 0;
    QTest::newRow("QT_SCREEN_SCALE_FACTORS for no screen at 168 DPI")
        << QStringList{QStringLiteral("QT_SCREEN_SCALE_FACTORS=NOSUCH-1=1")} << 168 << true << 1.75 << 96 << 0;
    QTest::newRow("no Xft.dpi at 100 DPI") << QStringList() << 100 << false << 1.0 << 96 << 0;
    QTest::newRow("no Xft.dpi, QT_FONT_DPI=120")
        << QStringList{QStringLiteral("QT_FONT_DPI=120")} << 100 << false << 1.25 << 96 << 0;
    QTest::newRow("scaling off at 120 DPI")
        << QStringList{QStringLiteral("QT_ENABLE_HIGHDPI_SCALING=0")} << 120 << true << 1.0 << 120 << 0;
    QTest::newRow("automatic scaling off at 120 DPI")
        << QStringList{QStringLiteral("QT_AUTO_SCREEN_SCALE_FACTOR=0")} << 120 << true << 1.0 << 120 << 0;
    QTest::newRow("-display at 144 DPI, DISPLAY without Xft.dpi")
        << QStringList() << 144 << true << 1.5 << 96 << 100;
    QTest::newRow("-display without Xft.dpi, DISPLAY at 144 DPI")
        << QStringList() << 100 << false << 1.0 << 96 << 144;
}

void TestScalingE2E::usersScalingSettings()
{
    QFETCH(QStringList, userEnv);
    QFETCH(int, dpi);
    QFETCH(bool, statesFontDpi);
    QFETCH(double, ratio);
    QFETCH(int, logicalDpi);
    QFETCH(int, displayVariableDpi);
    if (!xvfbStarts())
        QSKIP(qPrintable(m_failure));
    const QJsonArray windows = runWallet(QStringLiteral("en_US.UTF-8"), QStringLiteral("yellow"), {dpi, {1920, 1080}},
                                         true, userEnv, statesFontDpi, displayVariableDpi);
    QVERIFY2(!windows.isEmpty(), qPrintable(m_failure));
    QCOMPARE(windows.size(), 4);
    for (const QJsonValue& value : windows) {
        const QJsonObject window = value.toObject();
        const QString what = window.value(QLatin1String("class")).toString();
        const QRect geometry = rectOf(window.value(QLatin1String("geometry")));
        const double shown = window.value(QLatin1String("devicePixelRatio")).toDouble();
        qInfo().noquote() << what << "ratio" << shown << "size" << geometry.width() << "x" << geometry.height()
                          << "device size" << qRound(geometry.width() * shown) << "x"
                          << qRound(geometry.height() * shown);
        QVERIFY2(qAbs(shown - ratio) < 0.01, qPrintable(QStringLiteral("%1: scaled by %2").arg(what).arg(shown)));
        QCOMPARE(window.value(QLatin1String("logicalDpi")).toInt(), logicalDpi);
        const QString fault = windowFault(window, what);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

WALLET_TEST_MAIN(TestScalingE2E)
#include "tst_scaling_e2e.moc"
