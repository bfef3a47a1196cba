/*
 * Checks the wallet's bundled images with Qt Test's data-driven tests. resource_data builds one
 * table of resource paths and expected pixel sizes, and doubleSizeImage_data reuses it, so
 * resource and doubleSizeImage both run once per row. resource requires each image to load at its
 * size, with an alpha channel and with both drawn and empty pixels. doubleSizeImage requires an
 * "@2x" sibling of twice the size whose alpha, scaled back down, stays close to the original. The
 * remaining tests check that icons drawn through PlatformStyle follow the device pixel ratio, that
 * neighbouring spinner frames differ, and that every url() in both style sheets loads.
 */
#include "testmain.h"

#include "widgets/platformstyle.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <memory>

// Every image the program names by its resource path is there, loads, and has its size.
class TestImages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resource_data();
    void resource();
    void doubleSizeImage_data() { resource_data(); }
    void doubleSizeImage();
    void iconsFollowTheScreenScale();
    void spinnerTurns();
    void styleSheetImages_data();
    void styleSheetImages();
};

void TestImages::resource_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    // One shared size for the named status icons, all 36 spinner frames and the two PNG icons at
    // the end of the table.
    const QSize status(16, 16);
    for (const char* name : {"lock_closed",
                             "lock_open",
                             "lock_open_mineronly",
                             "staking_on",
                             "staking_off",
                             "connect_0",
                             "connect_1",
                             "connect_2",
                             "connect_3",
                             "connect_4",
                             "synced",
                             "netinfo_ok",
                             "netinfo_not",
                             "quit",
                             "key",
                             "mining_closed",
                             "mining_open",
                             "RepairTime_closed",
                             "RepairTime_open",
                             "offline_mining",
                             "open_walletdir",
                             "change_datadir",
                             "veify_seed",
                             "debugwindow",
                             "send",
                             "remove"})
        QTest::newRow(name) << QStringLiteral(":/icons/") + QLatin1String(name) << status;
    // Frames are numbered with three zero-padded digits, so frame 7 becomes spinner-007.png and
    // frame 35 becomes spinner-035.png.
    for (int frame = 0; frame < 36; ++frame) {
        const QString path = QStringLiteral(":/movies/res/movies/spinner-%1.png").arg(frame, 3, 10, QLatin1Char('0'));
        // The full path serves as the row name, which keeps it distinct from the bare-name rows
        // above.
        QTest::newRow(qPrintable(path)) << path << status;
    }
    for (const char* name : {"tx_input", "tx_output", "tx_inout"})
        QTest::newRow(name) << QStringLiteral(":/icons/") + QLatin1String(name) << QSize(24, 24);
    for (const char* name :
         {"yellow_radio_checked", "yellow_radio_unchecked", "blue_radio_checked", "blue_radio_unchecked"})
        QTest::newRow(name) << QStringLiteral(":/icons/") + QLatin1String(name) << QSize(14, 14);
    // Each theme adds three rows: "yellow" gives yellow_icon at 256x256, yellow_small_icon at
    // 32x32 and yellow_about at 480x160.
    for (const char* theme : {"yellow", "blue"}) {
        const QString t = QLatin1String(theme);
        QTest::newRow(qPrintable(t + QStringLiteral("_icon")))
            << QStringLiteral(":/icons/%1_icon").arg(t) << QSize(256, 256);
        QTest::newRow(qPrintable(t + QStringLiteral("_small_icon")))
            << QStringLiteral(":/icons/%1_small_icon").arg(t) << QSize(32, 32);
        QTest::newRow(qPrintable(t + QStringLiteral("_about")))
            << QStringLiteral(":/icons/%1_about").arg(t) << QSize(480, 160);
    }
    QTest::newRow("downarrow") << QStringLiteral(":/icons/downarrow") << QSize(12, 12);
    QTest::newRow("warn") << QStringLiteral(":/icons/warn") << QSize(20, 20);
    QTest::newRow("address_book") << QStringLiteral(":/res/icons/address_book.png") << status;
    QTest::newRow("search") << QStringLiteral(":/res/icons/search.png") << status;
}

void TestImages::resource()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    // A missing or undecodable resource leaves the QImage null, and the path is printed with the
    // failure.
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
    QVERIFY(image.hasAlphaChannel());
    // Something is drawn, and not as a filled square.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int visible = 0;
    int transparent = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            (qAlpha(argb.pixel(x, y)) > 0 ? visible : transparent) += 1;
    QVERIFY(visible > 0);
    QVERIFY(transparent > 0);
}

// Beside each image, under the name Qt looks for on a scaled screen, the same drawing at twice the
// pixels, so a 120 to 192 DPI desktop draws it sharp instead of enlarging the 96-DPI one.
void TestImages::doubleSizeImage()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const int suffix = path.endsWith(QLatin1String(".png")) ? path.size() - 4 : path.size();
    const QString twice = QString(path).insert(suffix, QStringLiteral("@2x"));
    const QImage large(twice);
    QVERIFY2(!large.isNull(), qPrintable(twice));
    // QSize times 2 doubles both sides, so a 16x16 row expects 32x32.
    QCOMPARE(large.size(), size * 2);
    // The same drawing: brought down to the small size it is near the small image, pixel by pixel.
    const QImage small = QImage(path).convertToFormat(QImage::Format_ARGB32);
    // Smooth scaling blends each 2x2 block into one pixel, so antialiased edges land near the
    // small image's values.
    const QImage reduced =
        large.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
    qint64 difference = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            difference += qAbs(qAlpha(small.pixel(x, y)) - qAlpha(reduced.pixel(x, y)));
    // The bound averages 40 alpha levels per pixel. For a 16x16 icon, the summed absolute
    // difference may reach 40 * 256 = 10240, and the actual sum is printed on failure.
    QVERIFY2(difference <= 40LL * size.width() * size.height(), qPrintable(QString::number(difference)));
}

// As the wallet draws its icons, plain and in the theme's colour: with as many pixels as the
// screen gives them (the test runs once more on a screen scaled by 1.75), and at 96 DPI as drawn.
void TestImages::iconsFollowTheScreenScale()
{
    // This attribute makes QIcon::pixmap return device-pixel pixmaps that carry their ratio, which
    // both comparisons below rely on.
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    // On the run scaled by 1.75, a 16-pixel request expects qRound(28.0) = 28 device pixels. At
    // ratio 1 it expects 16.
    const qreal ratio = qApp->devicePixelRatio();
    const std::unique_ptr<PlatformStyle> style(PlatformStyle::instantiate(QStringLiteral("other")));
    for (const char* name : {":/icons/key", ":/icons/lock_closed", ":/res/icons/address_book.png"}) {
        const QString path = QLatin1String(name);
        // Each icon is checked twice: once as loaded and once as recoloured by SingleColorIcon,
        // and both must scale.
        for (const QIcon& icon : {QIcon(path), style->SingleColorIcon(path)}) {
            const QPixmap pixmap = icon.pixmap(16, 16);
            QCOMPARE(pixmap.width(), qRound(16 * ratio));
            QCOMPARE(pixmap.devicePixelRatio(), ratio);
        }
    }
}

void TestImages::spinnerTurns()
{
    auto frame = [](int n) {
        return QImage(QStringLiteral(":/movies/res/movies/spinner-%1.png").arg(n, 3, 10, QLatin1Char('0')));
    };
    // The modulo wraps the last comparison from frame 35 back to frame 0, so the whole turn is
    // covered. QImage's != compares size, format and pixels.
    for (int n = 0; n < 36; ++n)
        QVERIFY2(frame(n) != frame((n + 1) % 36), qPrintable(QString::number(n)));
}

void TestImages::styleSheetImages_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::newRow("yellow") << QStringLiteral(":/qss_yellow");
    QTest::newRow("blue") << QStringLiteral(":/qss_blue");
}

void TestImages::styleSheetImages()
{
    QFETCH(QString, sheet);
    QFile file(sheet);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The capture is the run of characters that are neither whitespace nor ')' between "url(" and
    // ")". For example, "url( :/icons/downarrow )" yields ":/icons/downarrow". The expression is
    // static, so it is compiled only once.
    static const QRegularExpression url(QStringLiteral("url\\(\\s*([^)\\s]+)\\s*\\)"));
    auto it = url.globalMatch(text);
    int count = 0;
    while (it.hasNext()) {
        const QString path = it.next().captured(1);
        // Each captured path must load as an image. On failure, the offending path is printed.
        QVERIFY2(!QImage(path).isNull(), qPrintable(path));
        ++count;
    }
    QVERIFY(count >= 3); // the drop-down arrow and both radio images
}

WALLET_TEST_MAIN(TestImages)
#include "tst_images.moc"
