// The whole wallet, as main() starts it, on a real X server with a window manager, at the
// densities desktops are set to: 96 DPI on a 1366x768 screen, 120, 144 and 168 DPI on a
// 1920x1080 one. Every window it opens (the main window, the passphrase dialog from the Settings
// menu, the mnemonic wizard) fits the screen's work area frame and all, is scaled by the factor
// the screen asks for (not a rounded one, which leaves 120 DPI unscaled and draws 144 and 168 at
// twice the size), so it keeps its 96-DPI layout, shows each text whole or shortened with "…", and
// draws its pictures from images large enough for the screen, not enlarged.
#include "testmain.h"

#include "devnodefixture.h"
#include "xvfbserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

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
    void roundingOfTheUsersOwnIsKept();

private:
    void windowsFitAndScaleEvenly(const QString& locale, const QString& theme);
    // The wallet's report of the windows it showed, at one density; empty on failure (then
    // m_failure says why). userPolicy: the user's own QT_SCALE_FACTOR_ROUNDING_POLICY, null for none.
    QJsonArray runWallet(const QString& locale, const QString& theme, const Density& density, bool hasSeed,
                         const QString& userPolicy = QString());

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
                                     const QString& userPolicy)
{
    XvfbServer x;
    x.setScreen(density.screen, density.dpi);
    if (!x.start() || !x.startWindowManager()) {
        m_failure = x.errorString();
        return {};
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
    env.insert(QStringLiteral("DISPLAY"), x.display());
    env.insert(QStringLiteral("LANG"), locale);
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("KORVANE_TEST_SCREEN_REPORT"), reportDir.path());
    // A desktop's own scaling choices would change what is measured.
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_SCALE_FACTOR_ROUNDING_POLICY",
                             "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI"})
        env.insert(QString::fromLatin1(name), QString());
    if (!userPolicy.isNull())
        env.insert(QStringLiteral("QT_SCALE_FACTOR_ROUNDING_POLICY"), userPolicy);
    if (!fx.startWallet({}, env)) {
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
            QCOMPARE(windows.size(), hasSeed ? 2 : 1);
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

                QVERIFY2(frame.contains(geometry), qPrintable(what + QStringLiteral(": no frame around the window")));
                QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1: frame %2 leaves the work area %3")
                                                                   .arg(what, rectText(frame), rectText(available))));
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
                const QStringList cut = reportLines(window, {"cut", "fields", "blurred"});
                QVERIFY2(cut.isEmpty(), qPrintable(what + QStringLiteral(": ") + cut.join(QStringLiteral("; "))));
            }
        }
    }
}

// A rounding policy the user set is theirs: with Qt 5's rounding a 120 DPI desktop keeps the
// 96-DPI window and grows only its fonts. The window still fits, and the fields the wallet fills
// in (the send page's From among them) show the start of their address.
void TestScalingE2E::roundingOfTheUsersOwnIsKept()
{
    if (!xvfbStarts())
        QSKIP(qPrintable(m_failure));
    const QJsonArray windows = runWallet(QStringLiteral("en_US.UTF-8"), QStringLiteral("yellow"), {120, {1920, 1080}},
                                         true, QStringLiteral("Round"));
    QVERIFY2(!windows.isEmpty(), qPrintable(m_failure));
    for (const QJsonValue& value : windows) {
        const QJsonObject window = value.toObject();
        const QString what = window.value(QLatin1String("class")).toString();
        QCOMPARE(window.value(QLatin1String("devicePixelRatio")).toDouble(), 1.0);
        QVERIFY(window.value(QLatin1String("logicalDpi")).toInt() > 110);
        QVERIFY2(
            rectOf(window.value(QLatin1String("available"))).contains(rectOf(window.value(QLatin1String("frame")))),
            qPrintable(what));
        const QStringList cut = reportLines(window, {"fields"});
        QVERIFY2(cut.isEmpty(), qPrintable(what + QStringLiteral(": ") + cut.join(QStringLiteral("; "))));
    }
}

WALLET_TEST_MAIN(TestScalingE2E)
#include "tst_scaling_e2e.moc"
