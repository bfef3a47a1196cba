/*
 * Feeds ReadQtDisplayChoice a program's argument list and the QT_QPA_PLATFORM value. It then
 * checks the two things reported back: whether Qt will run on xcb, and which display a -display
 * option names, if any. Rows cover option spellings, repeats, options that swallow the next
 * argument, and how the platform chosen so far changes that.
 */
#include "testmain.h"

#include "app/walletstartup.h"

// The X display the wallet judges the font density on is the one Qt opens: each case is how Qt
// 5.15 itself takes the command line (with DISPLAY naming another server).
class TestQtDisplayChoice : public QObject
{
    Q_OBJECT

private slots:
    void readsTheCommandLineAsQtDoes_data();
    void readsTheCommandLineAsQtDoes();
};

void TestQtDisplayChoice::readsTheCommandLineAsQtDoes_data()
{
    QTest::addColumn<QByteArray>("platformVariable"); // QT_QPA_PLATFORM
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<bool>("xcb");
    QTest::addColumn<QByteArray>("display"); // empty: DISPLAY's

    // With neither the variable nor arguments, the platform is xcb and the display is left to
    // DISPLAY.
    QTest::newRow("nothing given") << QByteArray() << QByteArrayList{} << true << QByteArray();
    QTest::newRow("-display") << QByteArray("xcb") << QByteArrayList{"-display", ":2"} << true << QByteArray(":2");
    QTest::newRow("--display") << QByteArray() << QByteArrayList{"--display", ":2"} << true << QByteArray(":2");
    QTest::newRow("the last -display") << QByteArray() << QByteArrayList{"-display", ":2", "-display", ":3"} << true
                                       << QByteArray(":3");
    // A -display with nothing after it, and the -display=:2 form on the next row, both leave the
    // display to DISPLAY.
    QTest::newRow("-display without a value") << QByteArray() << QByteArrayList{"-display"} << true << QByteArray();
    QTest::newRow("-display=") << QByteArray() << QByteArrayList{"-display=:2"} << true << QByteArray();
    // A -- ends nothing here: a -display after it still counts.
    QTest::newRow("among other arguments")
        << QByteArray() << QByteArrayList{"file", "--", "-nograb", "-display", ":2"} << true << QByteArray(":2");
    // Options that take a value take the next argument, whatever it is.
    QTest::newRow("-title takes it") << QByteArray() << QByteArrayList{"-title", "-display", ":2"} << true
                                     << QByteArray();
    QTest::newRow("-qwindowtitle takes it")
        << QByteArray() << QByteArrayList{"-qwindowtitle", "-display", ":2"} << true << QByteArray();
    QTest::newRow("-name takes it") << QByteArray() << QByteArrayList{"-name", "-display", ":2"} << true
                                    << QByteArray();
    QTest::newRow("-visual takes it") << QByteArray() << QByteArrayList{"-visual", "-display", ":2"} << true
                                      << QByteArray();
    QTest::newRow("-platformtheme takes it")
        << QByteArray() << QByteArrayList{"-platformtheme", "-display", ":2"} << true << QByteArray();
    // The X window options are xcb's only, as the platform stands when they come.
    QTest::newRow("-title before -platform xcb")
        << QByteArray("offscreen") << QByteArrayList{"-title", "-platform", "xcb", "-display", ":2"} << true
        << QByteArray(":2");
    // Here -platform xcb comes first, so -title swallows -display and the stray :2 sets nothing.
    // In the row above, -title came while the platform was offscreen and took no value.
    QTest::newRow("-title after -platform xcb")
        << QByteArray("offscreen") << QByteArrayList{"-platform", "xcb", "-title", "-display", ":2"} << true
        << QByteArray();
    // Options Qt reads once the platform is up take nothing from it.
    QTest::newRow("-style") << QByteArray() << QByteArrayList{"-style", "-display", ":2"} << true << QByteArray(":2");
    QTest::newRow("-session") << QByteArray() << QByteArrayList{"-session", "-display", ":2"} << true
                              << QByteArray(":2");
    QTest::newRow("-plugin") << QByteArray() << QByteArrayList{"-plugin", "-display", ":2"} << true << QByteArray(":2");

    // A platform other than xcb reports xcb false and no display, even when -display is given.
    QTest::newRow("another platform") << QByteArray("offscreen") << QByteArrayList{"-display", ":2"} << false
                                      << QByteArray();
    // -platform on the command line wins over QT_QPA_PLATFORM in either direction. With two
    // -platform options, the last one counts.
    QTest::newRow("-platform over QT_QPA_PLATFORM")
        << QByteArray("xcb") << QByteArrayList{"-display", ":2", "-platform", "offscreen"} << false << QByteArray();
    QTest::newRow("--platform xcb over QT_QPA_PLATFORM")
        << QByteArray("offscreen") << QByteArrayList{"--platform", "xcb", "-display", ":2"} << true << QByteArray(":2");
    QTest::newRow("the last -platform") << QByteArray() << QByteArrayList{"-platform", "offscreen", "-platform", "xcb"}
                                        << true << QByteArray();
    // -platform with no value keeps the default, xcb.
    QTest::newRow("-platform without a value") << QByteArray() << QByteArrayList{"-platform"} << true << QByteArray();
}

void TestQtDisplayChoice::readsTheCommandLineAsQtDoes()
{
    QFETCH(QByteArray, platformVariable);
    QFETCH(QByteArrayList, arguments);
    QFETCH(bool, xcb);
    QFETCH(QByteArray, display);
    // Qt's argument lists start with the program name, so one is put in front of every row's
    // options.
    arguments.prepend("korvane-qt");
    const QtDisplayChoice choice = ReadQtDisplayChoice(arguments, platformVariable);
    QCOMPARE(choice.xcb, xcb);
    QCOMPARE(choice.display, display);
}

WALLET_TEST_MAIN(TestQtDisplayChoice)
#include "tst_qtdisplaychoice.moc"
