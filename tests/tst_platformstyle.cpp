/*
 * Checks PlatformStyle against a three-pixel PNG written once into a temporary directory. The
 * tests cover which platform ids create a style and which theme colour the recolouring uses. They
 * also check that recolouring replaces RGB but keeps each pixel's alpha, for images, file-path
 * icons and QIcons alike. Finally, the windows style must leave pictures alone, while
 * TextColorIcon follows the palette's window-text colour.
 */
#include "widgets/platformstyle.h"

#include "testmain.h"
#include "themefixture.h"

#include <QTemporaryDir>

namespace {

// A 3 x 1 picture: transparent, half-transparent red, opaque green.
QString writeSample(const QTemporaryDir& dir)
{
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    image.setPixel(1, 0, qRgba(255, 0, 0, 128));
    image.setPixel(2, 0, qRgba(0, 255, 0, 255));
    const QString path = dir.filePath(QStringLiteral("sample.png"));
    // An empty path on a failed save makes initTestCase fail, rather than every later test.
    return image.save(path) ? path : QString();
}

// Checks that the alpha pattern of writeSample survived: exactly 0 and 255 at the ends, 128 within
// tolerance. The two visible pixels must carry the colour; the transparent pixel's colour is not
// checked. Callers pass tolerance 0 for images and 2 for icons read back through a pixmap.
void verifyColoured(const QImage& picture, const QColor& colour, int tolerance)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(3, 1));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QVERIFY(qAbs(qAlpha(image.pixel(1, 0)) - 128) <= tolerance);
    QCOMPARE(qAlpha(image.pixel(2, 0)), 255);
    for (int x = 1; x < 3; ++x) {
        const QRgb p = image.pixel(x, 0);
        // On failure the message gives the offending pixel as a hexadecimal ARGB value.
        QVERIFY2(qAbs(qRed(p) - colour.red()) <= tolerance && qAbs(qGreen(p) - colour.green()) <= tolerance &&
                     qAbs(qBlue(p) - colour.blue()) <= tolerance,
                 qPrintable(QStringLiteral("pixel %1 is %2").arg(x).arg(p, 8, 16)));
    }
}

} // namespace

class TestPlatformStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void instantiate_data();
    void instantiate();
    void singleColor_data();
    void singleColor();
    void recolourKeepsAlpha();
    void recolourIcon();
    void missingFile();
    void noRecolouringOnOtherPlatforms();
    void textColour();

private:
    // Lives as long as the test object, so the sample file stays on disk for every slot.
    QTemporaryDir m_dir;
    QString m_sample;
};

void TestPlatformStyle::initTestCase()
{
    m_sample = writeSample(m_dir);
    QVERIFY(!m_sample.isEmpty());
}

void TestPlatformStyle::instantiate_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("known");
    // Only these three exact lowercase ids give a style. The match is case-sensitive, and any
    // other id, empty included, gives null.
    QTest::newRow("other") << QStringLiteral("other") << true;
    QTest::newRow("windows") << QStringLiteral("windows") << true;
    QTest::newRow("macosx") << QStringLiteral("macosx") << true;
    QTest::newRow("Other") << QStringLiteral("Other") << false;
    QTest::newRow("linux") << QStringLiteral("linux") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestPlatformStyle::instantiate()
{
    QFETCH(QString, id);
    QFETCH(bool, known);
    QScopedPointer<PlatformStyle> style(PlatformStyle::instantiate(id));
    QCOMPARE(!style.isNull(), known);
}

void TestPlatformStyle::singleColor_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QColor>("colour");
    // blue has its own colour. yellow, an unknown theme name and no theme file all give the same
    // yellow.
    QTest::newRow("blue") << QStringLiteral("blue") << QColor(0x71, 0x90, 0xFF);
    QTest::newRow("yellow") << QStringLiteral("yellow") << QColor(0xFF, 0xBA, 0x26);
    QTest::newRow("other name") << QStringLiteral("green") << QColor(0xFF, 0xBA, 0x26);
    QTest::newRow("no file") << QString() << QColor(0xFF, 0xBA, 0x26);
}

void TestPlatformStyle::singleColor()
{
    QFETCH(QString, theme);
    QFETCH(QColor, colour);
    QVERIFY(loadTheme(theme));
    QScopedPointer<PlatformStyle> style(PlatformStyle::instantiate(QStringLiteral("other")));
    QCOMPARE(style->SingleColor(), colour);
    // The theme colour is always opaque, so any transparency in the result comes from the picture
    // alone.
    QCOMPARE(style->SingleColor().alpha(), 255);
    verifyColoured(style->SingleColorImage(m_sample), colour, 0);
}

void TestPlatformStyle::recolourKeepsAlpha()
{
    QVERIFY(loadTheme(QStringLiteral("blue")));
    QScopedPointer<PlatformStyle> style(PlatformStyle::instantiate(QStringLiteral("other")));
    const QImage image = style->SingleColorImage(m_sample);
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    // Exactly: alpha of the source, colour of the theme.
    QCOMPARE(image.pixel(0, 0), qRgba(0x71, 0x90, 0xFF, 0));
    QCOMPARE(image.pixel(1, 0), qRgba(0x71, 0x90, 0xFF, 128));
    QCOMPARE(image.pixel(2, 0), qRgba(0x71, 0x90, 0xFF, 255));
}

void TestPlatformStyle::recolourIcon()
{
    QVERIFY(loadTheme(QStringLiteral("yellow")));
    QScopedPointer<PlatformStyle> style(PlatformStyle::instantiate(QStringLiteral("other")));
    const QColor yellow(0xFF, 0xBA, 0x26);
    verifyColoured(style->SingleColorIcon(m_sample).pixmap(3, 1).toImage(), yellow, 2);

    // The QIcon overload keeps the source's single 3 x 1 size as its only available size.
    const QIcon fromIcon = style->SingleColorIcon(QIcon(m_sample));
    QCOMPARE(fromIcon.availableSizes(), QList<QSize>{QSize(3, 1)});
    verifyColoured(fromIcon.pixmap(3, 1).toImage(), yellow, 2);

    // A real resource: every visible pixel takes the theme colour.
    const QImage lock = style->SingleColorIcon(QStringLiteral(":/icons/lock_open"))
                            .pixmap(16, 16)
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(lock.size(), QSize(16, 16));
    // Counting opaque pixels keeps the loop from passing on an empty icon: more than 20 must be
    // seen.
    int opaque = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (qAlpha(lock.pixel(x, y)) == 255) {
                ++opaque;
                QCOMPARE(QColor(lock.pixel(x, y)), yellow);
            }
    QVERIFY(opaque > 20);
}

void TestPlatformStyle::missingFile()
{
    QScopedPointer<PlatformStyle> style(PlatformStyle::instantiate(QStringLiteral("other")));
    // A path that loads nothing gives a null icon and a null image, not a coloured blank.
    QVERIFY(style->SingleColorIcon(QStringLiteral(":/icons/no_such_icon")).isNull());
    QVERIFY(style->SingleColorImage(QStringLiteral(":/icons/no_such_icon")).isNull());
    QVERIFY(style->SingleColorIcon(QIcon()).isNull());
}

void TestPlatformStyle::noRecolouringOnOtherPlatforms()
{
    QScopedPointer<PlatformStyle> style(PlatformStyle::instantiate(QStringLiteral("windows")));
    const QImage image = style->SingleColorImage(m_sample).convertToFormat(QImage::Format_ARGB32);
    // The windows style returns the source colours, so the last pixel stays pure green.
    QCOMPARE(image.pixel(2, 0), qRgba(0, 255, 0, 255));
    const QImage fromFile =
        style->SingleColorIcon(m_sample).pixmap(3, 1).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(fromFile.pixel(2, 0), qRgba(0, 255, 0, 255));
}

void TestPlatformStyle::textColour()
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::WindowText, QColor(0x12, 0x34, 0x56));
    // The application palette stays changed for the rest of the run; this is the last slot.
    QApplication::setPalette(palette);
    // Recoloured in the window-text colour even where the platform does not recolour.
    QScopedPointer<PlatformStyle> style(PlatformStyle::instantiate(QStringLiteral("macosx")));
    verifyColoured(style->TextColorIcon(m_sample).pixmap(3, 1).toImage(), QColor(0x12, 0x34, 0x56), 2);
    verifyColoured(style->TextColorIcon(QIcon(m_sample)).pixmap(3, 1).toImage(), QColor(0x12, 0x34, 0x56), 2);
}

WALLET_TEST_MAIN(TestPlatformStyle)
#include "tst_platformstyle.moc"
