/*
 * Checks the wallet's widget helpers through the widgets' own events: the address validator, the
 * line edit that marks bad input red, the address field set up by GUIUtil, fonts, eliding,
 * save-file names, HTML escaping, clipboard copies, tooltips, the notificator and the help box.
 * Tests that open dialogs or message boxes swap in lambdas through GUIUtil::setSaveFileDialog and
 * WalletMessageBox::setHandler, and cleanup() puts the real ones back after each test. The address
 * entry rows are built by addressEntry_data() and fed by enter(). addressEntryUnderX() runs this
 * same binary again, limited to addressEntry, on the xcb platform, so the X11 selection rows run
 * as well.
 */
#include "widgets/coinaddressvalidator.h"
#include "widgets/guiutil.h"
#include "widgets/notificator.h"
#include "widgets/qvalidatedlineedit.h"

#include "functionui/base58.h"
#include "functionui/messagebox.h"
#include "testmain.h"
#include "xvfbserver.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QProcess>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTableView>

namespace {

// The exact style sheet QValidatedLineEdit sets when marked invalid; the tests compare it as a
// whole string.
const QString kRed = QStringLiteral("background:#FF8080");
// A 34-character address, one under the field's limit of 35; addressEntry() checks it with
// IsAddrValid before any row relies on it.
const QString kAddress = QStringLiteral("1Fq4oKSWExinE2qGY8c22mycEdA1tBLHLs");

// The ways text reaches a line edit.
enum class Entry
{
    Typed,
    Pasted,
    SelectionPasted,
    Dropped,
    InputMethod
};

// Text goes in through events and the clipboard, never setText, so the validator and the length
// limit judge it as they would a user's input.
void enter(QLineEdit& edit, Entry way, const QString& text)
{
    switch (way) {
    case Entry::Typed:
        QTest::keyClicks(&edit, text);
        break;
    case Entry::Pasted:
        // Overwrites the clipboard, then sends the platform's paste shortcut to the field.
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(&edit, QKeySequence::Paste);
        break;
    case Entry::SelectionPasted:
        // Only the rows added when the clipboard supports a selection reach this case.
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
        QTest::mouseClick(&edit, Qt::MiddleButton);
        break;
    case Entry::Dropped: {
        // At the end of the text; as in a real drag, the field takes the drop it accepted on entry.
        QMimeData data;
        data.setText(text);
        // The right edge at half height lies past the end of any text the 400-pixel-wide field
        // holds, so a drop onto "1Fq4" lands after it.
        const QPoint end(edit.width() - 1, edit.height() / 2);
        QDragEnterEvent dragEnter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &dragEnter);
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &drop);
        break;
    }
    case Entry::InputMethod: {
        // A commit string with no preedit hands the whole text over in one event, as a paste does.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(&edit, &commit);
        break;
    }
    }
}

} // namespace

// Lets Entry be a QTest column type and be fetched with QFETCH; the macro must stand at global
// scope.
Q_DECLARE_METATYPE(Entry)

class TestGuiUtil : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void validator_data();
    void validator();
    void lineEditMarksAndClears();
    void lineEditSetValidOnlyOnChange();
    void setupAddressWidget();
    void fontsHaveFixedPitch_data();
    void fontsHaveFixedPitch();
    void addressEntry_data();
    void addressEntry();
    void addressEntryUnderX();
    void filterSuffix_data();
    void filterSuffix();
    void elideMiddle_data();
    void elideMiddle();
    void saveFileName_data();
    void saveFileName();
    void saveFileNameStartsInDocuments();
    void htmlEscape();
    void copyEntryData();
    void toolTipFilter();
    void notificatorWithoutTray();
    void helpMessageBox();
};

// Runs after every test function. The lambdas installed by the tests capture their locals by
// reference, so leaving them installed would let a later call reach locals that no longer exist.
void TestGuiUtil::cleanup()
{
    GUIUtil::setSaveFileDialog({});
    WalletMessageBox::setHandler({});
}

void TestGuiUtil::validator_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("state");
    // The states are kept as int so the column is plain int; validator() casts the result of
    // validate() to match.
    const int acceptable = QValidator::Acceptable;
    const int intermediate = QValidator::Intermediate;
    const int invalid = QValidator::Invalid;
    const QString addr = QStringLiteral("1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoU");
    QTest::newRow("address") << addr << addr << acceptable;
    // Blanks are removed inside the text too, and the result counts as Acceptable even though it
    // is no complete address: only its characters are judged, not its length or checksum.
    QTest::newRow("blanks around and inside")
        << QStringLiteral(" \t1Me7fp6AR6x CpzmLcdphAZ\n ") << QStringLiteral("1Me7fp6AR6xCpzmLcdphAZ") << acceptable;
    // U+200B and U+FEFF take no width and are removed like any blank.
    QTest::newRow("zero width space") << QStringLiteral("1Me7\u200Bfp6\uFEFFAR") << QStringLiteral("1Me7fp6AR")
                                      << acceptable;
    QTest::newRow("no-break and ideographic space")
        << QStringLiteral("1Me\u00A07f\u3000p") << QStringLiteral("1Me7fp") << acceptable;
    // Nothing left after stripping gives Intermediate, so an empty field is never Acceptable.
    QTest::newRow("empty") << QString() << QString() << intermediate;
    QTest::newRow("blanks only") << QStringLiteral("   ") << QString() << intermediate;
    // 0, I, O and l lie outside the address alphabet; such input is Invalid and left as it was.
    QTest::newRow("digit zero") << QStringLiteral("1Me0") << QStringLiteral("1Me0") << invalid;
    QTest::newRow("capital I") << QStringLiteral("1MeI") << QStringLiteral("1MeI") << invalid;
    QTest::newRow("capital O") << QStringLiteral("1MeO") << QStringLiteral("1MeO") << invalid;
    QTest::newRow("small l") << QStringLiteral("1Mel") << QStringLiteral("1Mel") << invalid;
    QTest::newRow("hyphen") << QStringLiteral("1Me-7") << QStringLiteral("1Me-7") << invalid;
    QTest::newRow("non-ASCII letter") << QStringLiteral("1M\u00e97") << QStringLiteral("1M\u00e97") << invalid;
}

void TestGuiUtil::validator()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(int, state);
    CoinAddressValidator validator(nullptr);
    // The cursor stays at 3 in every row, even where blanks before it are removed: in the "
    // \t1Me7..." row two characters before it go and pos is still 3.
    int pos = 3;
    QCOMPARE(int(validator.validate(input, pos)), state);
    QCOMPARE(input, output);
    QCOMPARE(pos, 3);
}

void TestGuiUtil::lineEditMarksAndClears()
{
    QValidatedLineEdit edit(nullptr);
    QCOMPARE(edit.styleSheet(), QString());

    edit.setValid(false);
    QCOMPARE(edit.styleSheet(), kRed);
    // The keystroke is what clears the mark, not a change to a valid text.
    QTest::keyClick(&edit, Qt::Key_A); // typing takes the mark away
    QCOMPARE(edit.styleSheet(), QString());

    edit.setValid(false);
    // Gaining focus also clears the mark, with no change to the text.
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(&edit, &focusIn);
    QCOMPARE(edit.styleSheet(), QString());

    edit.setValid(false);
    // clear() empties the text and drops the mark in one step.
    edit.clear();
    QCOMPARE(edit.styleSheet(), QString());
    QVERIFY(edit.text().isEmpty());
}

void TestGuiUtil::lineEditSetValidOnlyOnChange()
{
    QValidatedLineEdit edit(nullptr);
    edit.setValid(false);
    edit.setStyleSheet(QStringLiteral("color: blue"));
    // setValid only acts when the state changes, so a style sheet set while already invalid
    // survives.
    edit.setValid(false); // already invalid: nothing happens
    QCOMPARE(edit.styleSheet(), QStringLiteral("color: blue"));
    // Going back to valid replaces the whole style sheet with an empty one, so the custom "color:
    // blue" is lost too.
    edit.setValid(true);
    QCOMPARE(edit.styleSheet(), QString());
}

void TestGuiUtil::setupAddressWidget()
{
    QWidget owner;
    QLineEdit edit;
    GUIUtil::setupAddressWidget(&edit, &owner);
    const auto* validator = qobject_cast<const CoinAddressValidator*>(edit.validator());
    QVERIFY(validator);
    // The validator is owned by the widget passed as owner, not by the edit itself.
    QCOMPARE(validator->parent(), &owner);
    QCOMPARE(edit.font().family(), QStringLiteral("Monospace"));
    QCOMPARE(edit.font().styleHint(), QFont::Monospace);

    // Each keystroke is validated on its own: the space is stripped and 0 and O are refused,
    // leaving "1Me7".
    QTest::keyClicks(&edit, QStringLiteral("1Me 0O7"));
    QCOMPARE(edit.text(), QStringLiteral("1Me7"));
}

// Under a Chinese locale "Monospace" may resolve to a proportional font that covers Chinese; the
// address fields and the QR dialog's address keep a fixed pitch all the same.
void TestGuiUtil::fontsHaveFixedPitch_data()
{
    QTest::addColumn<QFont>("font");

    // The edit and its owner live only in this function; the row keeps a copy of the font, a value
    // type.
    QLineEdit edit;
    QWidget owner;
    GUIUtil::setupAddressWidget(&edit, &owner);
    QTest::newRow("address field") << edit.font();
    QTest::newRow("fixed-pitch font") << GUIUtil::fixedPitchFont();
}

void TestGuiUtil::fontsHaveFixedPitch()
{
    QFETCH(QFont, font);
    // QFontInfo describes the font actually matched, which under some locales can differ from the
    // requested "Monospace"; the failure message shows both families.
    const QFontInfo resolved(font);
    QVERIFY2(resolved.fixedPitch(), qPrintable(font.family() + " -> " + resolved.family()));
    // The digits and letters of an address all have one width.
    const QFontMetricsF metrics(font);
    // Ten of the narrowest and ten of the widest Latin letters make any difference in advance
    // large enough to show.
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiiiiiiiii")),
             metrics.horizontalAdvance(QStringLiteral("WWWWWWWWWW")));
}

// However an address comes into the field, its blanks go before the limit of 35 characters
// applies; what passes the limit, once its blanks are gone, is refused whole.
void TestGuiUtil::addressEntry_data()
{
    QTest::addColumn<Entry>("way");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("acceptable");
    // long35 is exactly at the limit; long36 passes it by one.
    const QString long35 = kAddress + QLatin1Char('X');
    const QString long36 = long35 + QLatin1Char('Y');

    QTest::newRow("typed: blanks around") << Entry::Typed << ""
                                          << "  " + kAddress + "   " << kAddress << true;
    QTest::newRow("typed: 35 characters") << Entry::Typed << "" << long35 << long35 << true;
    // Typed one key at a time, the 36th character is simply dropped and the field holds 35 valid
    // characters.
    QTest::newRow("typed: the 36th character is refused") << Entry::Typed << "" << long36 << long35 << true;
    // The space is stripped and the Z passes the limit, so the full field is left unchanged.
    QTest::newRow("typed: into a full field") << Entry::Typed << long35 << " Z" << long35 << true;

    QList<QPair<Entry, QString>> pastes{{Entry::Pasted, QStringLiteral("pasted")},
                                        {Entry::Dropped, QStringLiteral("dropped")},
                                        {Entry::InputMethod, QStringLiteral("input method")}};
    // The X11 selection, pasted with the middle button, where the platform has one (run under X
    // by addressEntryUnderX).
    if (QGuiApplication::clipboard()->supportsSelection())
        pastes.append({Entry::SelectionPasted, QStringLiteral("selection pasted")});
    // Each way of pasting gets the same eight rows; the name prefix keeps the row names distinct,
    // which QTest requires.
    for (const auto& paste : qAsConst(pastes)) {
        const Entry way = paste.first;
        const QByteArray name = paste.second.toUtf8() + ": ";
        QTest::newRow((name + "address").constData()) << way << "" << kAddress << kAddress << true;
        QTest::newRow((name + "blanks and line end around").constData()) << way << ""
                                                                         << "  " + kAddress + " \n"
                                                                         << kAddress << true;
        QTest::newRow((name + "tabs and CR LF").constData()) << way << ""
                                                             << "\t\t" + kAddress + "\t\r\n"
                                                             << kAddress << true;
        QTest::newRow((name + "no-break and zero width spaces").constData())
            << way << "" << QStringLiteral("\u00A0\u200B") + kAddress + QStringLiteral("\u00A0\uFEFF") << kAddress
            << true;
        QTest::newRow((name + "35 characters and blanks").constData()) << way << ""
                                                                       << " " + long35 + " \r\n"
                                                                       << long35 << true;
        // After stripping, 36 characters remain, so nothing is taken: the field stays empty, which
        // is not acceptable input.
        QTest::newRow((name + "36 characters refused whole").constData()) << way << ""
                                                                          << " " + long36 + " "
                                                                          << "" << false;
        // "1Fq4" plus the 34-character address makes 38, past 35, so the insert is refused whole
        // and "1Fq4" stays, still acceptable.
        QTest::newRow((name + "past 35 with what was there refused whole").constData())
            << way << "1Fq4" << kAddress << "1Fq4" << true;
        // The text holds characters the validator refuses, so none of it is taken, not even the
        // address inside it.
        QTest::newRow((name + "a text refused whole").constData()) << way << ""
                                                                   << "to: " + kAddress << "" << false;
    }
}

void TestGuiUtil::addressEntry()
{
    QFETCH(Entry, way);
    QFETCH(QString, before);
    QFETCH(QString, entered);
    QFETCH(QString, after);
    QFETCH(bool, acceptable);
    // Precondition for the rows ending on kAddress: the final IsAddrValid check means something
    // only if the address itself is valid.
    QVERIFY(IsAddrValid(kAddress.toUtf8().constData()));
    QWidget owner;
    QValidatedLineEdit edit(&owner);
    GUIUtil::setupAddressWidget(&edit, &owner);
    // Gives the drop in enter() a fixed width to aim at.
    edit.resize(400, edit.sizeHint().height());
    edit.setText(before);
    QCOMPARE(edit.text(), before);
    enter(edit, way, entered);
    QCOMPARE(edit.text(), after);
    QCOMPARE(edit.hasAcceptableInput(), acceptable);
    // Rows ending on long35 or a fragment are not addresses, so only exact kAddress results get
    // the full check.
    if (after == kAddress)
        QVERIFY(IsAddrValid(edit.text().toUtf8().constData()));
}

// The middle button pastes the X11 selection, which only a real X server has: the entry cases
// once more in a run of this test on Qt's xcb platform.
void TestGuiUtil::addressEntryUnderX()
{
    XvfbServer x;
    if (!x.start())
        QSKIP(qPrintable(QStringLiteral("no virtual X server: ") + x.errorString()));
    // The child gets this process's environment plus the platform and display, so the virtual X
    // server must outlive the run.
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), x.display());
    run.setProcessEnvironment(env);
    // Merged channels let one read collect the child's whole log, which is printed if the run
    // fails.
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("addressEntry")});
    QVERIFY2(run.waitForFinished(60000), "the run under X did not end");
    const QString output = QString::fromLocal8Bit(run.readAll());
    const bool passed = run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
    if (!passed)
        qInfo().noquote() << output;
    QVERIFY2(passed, "the entry cases failed under X (their run is shown above)");
    // On xcb the selection rows exist; this check fails a run that passed without ever doing a
    // selection paste.
    QVERIFY2(
        output.contains(QStringLiteral("PASS   : TestGuiUtil::addressEntry(selection pasted: blanks and line end")),
        qPrintable(output));
}

void TestGuiUtil::filterSuffix_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    // The suffix comes from the pattern in the parentheses: "(*.csv)" gives "csv"; a filter with
    // no pattern or no text gives a null string.
    QTest::newRow("csv") << QStringLiteral("Comma separated file (*.csv)") << QStringLiteral("csv");
    QTest::newRow("png") << QStringLiteral("PNG Image (*.png)") << QStringLiteral("png");
    QTest::newRow("txt") << QStringLiteral("Config Files (*.txt)") << QStringLiteral("txt");
    QTest::newRow("no pattern") << QStringLiteral("All files") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestGuiUtil::filterSuffix()
{
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    QCOMPARE(GUIUtil::filterSuffix(filter), suffix);
}

void TestGuiUtil::elideMiddle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("room"); // in characters of the text's average width
    const QString address = QStringLiteral("label3--19KfLq8mNzPoQrStUvWxYzCZZNzh");
    QTest::newRow("fits") << address << 60;
    QTest::newRow("address") << address << 20;
    QTest::newRow("narrow") << address << 4;
    // A letter with its combining accent stays one.
    QTest::newRow("combining marks") << QStringLiteral("e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301") << 6;
    QTest::newRow("Chinese") << QStringLiteral("钱包找回通知钱包找回通知") << 6;
}

// A shortened text keeps its two ends, joined by "…", within the room; a text that fits stays whole.
void TestGuiUtil::elideMiddle()
{
    QFETCH(QString, text);
    QFETCH(int, room);
    const QFontMetrics fm(QApplication::font());
    // Room in characters becomes pixels: with an average width of 7 pixels, 20 characters give
    // 140.
    const int width = room * fm.averageCharWidth();
    const QString shown = GUIUtil::elideMiddle(text, fm, width);
    // Holds in every row, including the narrow one of 4 characters.
    QVERIFY2(fm.horizontalAdvance(shown) <= width, qPrintable(shown));
    if (fm.horizontalAdvance(text) <= width) {
        QCOMPARE(shown, text);
        return;
    }
    // A shortened text must hold exactly one ellipsis with text on both sides.
    const QStringList ends = shown.split(QChar(0x2026));
    QCOMPARE(ends.size(), 2);
    QVERIFY2(!ends.at(0).isEmpty() && text.startsWith(ends.at(0)), qPrintable(shown));
    QVERIFY2(!ends.at(1).isEmpty() && text.endsWith(ends.at(1)), qPrintable(shown));
    // The two ends differ by at most two characters, so the cut falls near the middle.
    QVERIFY2(qAbs(ends.at(0).size() - ends.at(1).size()) <= 2, qPrintable(shown));
    // No accent loses its letter.
    QVERIFY(!ends.at(1).startsWith(QChar(0x0301)));
}

void TestGuiUtil::saveFileName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected");
    // getSaveFileName adds the selected filter's suffix when the chosen name has none; a trailing
    // dot counts as none.
    QTest::newRow("no suffix") << QStringLiteral("/tmp/addresses") << QStringLiteral("/tmp/addresses.csv");
    QTest::newRow("trailing dot") << QStringLiteral("/tmp/addresses.") << QStringLiteral("/tmp/addresses.csv");
    QTest::newRow("own suffix") << QStringLiteral("/tmp/addresses.txt") << QStringLiteral("/tmp/addresses.txt");
    // A dot in a folder name is not a suffix: only the file's own name is looked at.
    QTest::newRow("dot in folder") << QStringLiteral("/tmp/a.b/addresses") << QStringLiteral("/tmp/a.b/addresses.csv");
    QTest::newRow("cancelled") << QString() << QString();
}

void TestGuiUtil::saveFileName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    const QString filter = QStringLiteral("Comma separated file (*.csv)");
    // The fake dialog reports the offered filter as the one selected and returns the row's name
    // unchanged.
    GUIUtil::setSaveFileDialog(
        [&](QWidget*, const QString&, const QString&, const QString& offered, QString* selected) {
            *selected = offered;
            return chosen;
        });
    QString suffix;
    QCOMPARE(GUIUtil::getSaveFileName(nullptr, QStringLiteral("Export"), QStringLiteral("/tmp"), filter, &suffix),
             expected);
    // The suffix is reported in every row, even when the dialog was cancelled.
    QCOMPARE(suffix, QStringLiteral("csv"));
    // The suffix pointer may be null; the returned name is the same.
    QCOMPARE(GUIUtil::getSaveFileName(nullptr, QStringLiteral("Export"), QStringLiteral("/tmp"), filter, nullptr),
             expected);
}

void TestGuiUtil::saveFileNameStartsInDocuments()
{
    QString startDir;
    // Records the folder the dialog would open in and returns a fixed name.
    GUIUtil::setSaveFileDialog([&](QWidget*, const QString&, const QString& dir, const QString&, QString*) {
        startDir = dir;
        return QStringLiteral("/tmp/qr"); // no filter selected: nothing is appended
    });
    QCOMPARE(GUIUtil::getSaveFileName(nullptr, QString(), QString(), QStringLiteral("PNG Image (*.png)"), nullptr),
             QStringLiteral("/tmp/qr"));
    // An empty folder argument starts the dialog in the user's Documents location.
    QCOMPARE(startDir, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // A folder given by the caller is passed through as it is.
    GUIUtil::getSaveFileName(nullptr, QString(), QStringLiteral("/var"), QString(), nullptr);
    QCOMPARE(startDir, QStringLiteral("/var"));
}

void TestGuiUtil::htmlEscape()
{
    const QString text = QStringLiteral("a<b & \"c\"\nd");
    // With true, each newline gets a <br> before it and is kept; with false, newlines stay as they
    // are. Quotes are escaped either way.
    QCOMPARE(GUIUtil::HtmlEscape(text, true), QStringLiteral("a&lt;b &amp; &quot;c&quot;<br>\nd"));
    QCOMPARE(GUIUtil::HtmlEscape(text, false), QStringLiteral("a&lt;b &amp; &quot;c&quot;\nd"));
    // The std::string overload escapes the same way.
    QCOMPARE(GUIUtil::HtmlEscape(std::string("x>y\n"), true), QStringLiteral("x&gt;y<br>\n"));
}

void TestGuiUtil::copyEntryData()
{
    QStandardItemModel model(2, 2);
    // The cell holds different text for its edit role and its user role, so the copy shows which
    // role was read.
    model.setData(model.index(1, 1), QStringLiteral("label"), Qt::EditRole);
    model.setData(model.index(1, 1), QStringLiteral("addr"), Qt::UserRole);
    QTableView view;
    view.setModel(&model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);

    QApplication::clipboard()->setText(QStringLiteral("before"));
    // With no row selected nothing is copied and the clipboard keeps "before".
    GUIUtil::copyEntryData(&view, 1, Qt::EditRole);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    // A null view is accepted and copies nothing.
    GUIUtil::copyEntryData(nullptr, 1, Qt::EditRole);

    view.selectRow(1);
    // The given column of the selected row is read with the given role: "addr", not the label.
    GUIUtil::copyEntryData(&view, 1, Qt::UserRole);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("addr"));

    // setClipboard writes the clipboard and, where the platform has one, the selection as well.
    GUIUtil::setClipboard(QStringLiteral("both"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("both"));
    if (QApplication::clipboard()->supportsSelection())
        QCOMPARE(QApplication::clipboard()->text(QClipboard::Selection), QStringLiteral("both"));
}

void TestGuiUtil::toolTipFilter()
{
    QWidget widget;
    // The filter is parented to the widget, which deletes it. Tips of 10 characters or fewer stay
    // plain; longer plain tips are escaped, get <br> before newlines and are wrapped in "<qt>" and
    // "<qt/>"; a tip that is already rich text is left alone.
    widget.installEventFilter(new GUIUtil::ToolTipToRichTextFilter(10, &widget));
    widget.setToolTip(QStringLiteral("short"));
    QCOMPARE(widget.toolTip(), QStringLiteral("short"));
    widget.setToolTip(QStringLiteral("a long tip with 1<2\nand a line"));
    QCOMPARE(widget.toolTip(), QStringLiteral("<qt>a long tip with 1&lt;2<br>\nand a line<qt/>"));
    widget.setToolTip(QStringLiteral("<b>already rich text</b>"));
    QCOMPARE(widget.toolTip(), QStringLiteral("<b>already rich text</b>"));
}

void TestGuiUtil::notificatorWithoutTray()
{
    QList<WalletMessageBox::Request> shown;
    // Records each message box instead of showing it, answering Ok.
    WalletMessageBox::setHandler([&](const WalletMessageBox::Request& request) {
        shown.append(request);
        return QMessageBox::Ok;
    });
    QSystemTrayIcon tray;
    // A tray that cannot show messages counts as no tray.
    QList<QSystemTrayIcon*> withoutMessages{nullptr};
    // A real tray icon joins the null one only where the platform cannot show tray messages;
    // elsewhere only the null case runs.
    if (!QSystemTrayIcon::supportsMessages())
        withoutMessages.append(&tray);
    for (QSystemTrayIcon* trayIcon : qAsConst(withoutMessages)) {
        shown.clear();
        Notificator notificator(QStringLiteral("korvane-qt"), trayIcon, nullptr);
        notificator.notify(Notificator::Information, QStringLiteral("t"), QStringLiteral("info"));
        notificator.notify(Notificator::Warning, QStringLiteral("t"), QStringLiteral("warning"));
        // Without a tray, information and warning notices show nothing.
        QVERIFY(shown.isEmpty());
        // Only a critical notice falls back to a message box, with the title, text and a single Ok
        // button.
        notificator.notify(Notificator::Critical, QStringLiteral("Title"), QStringLiteral("critical"));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).icon, QMessageBox::Critical);
        QCOMPARE(shown.at(0).title, QStringLiteral("Title"));
        QCOMPARE(shown.at(0).text, QStringLiteral("critical"));
        QCOMPARE(shown.at(0).buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
}

void TestGuiUtil::helpMessageBox()
{
    GUIUtil::HelpMessageBox box;
    // The box's text begins with the program name and usage; the version part is empty in this
    // build, hence the blank after "version".
    QCOMPARE(box.windowTitle(), QStringLiteral("korvane-qt"));
    QVERIFY(
        box.text().startsWith(QStringLiteral("korvane-qt version \n\nUsage:\n  korvane-qt [command-line options]")));
    // The text ends with fifty U+2003 characters.
    QVERIFY(box.text().endsWith(QString(50, QChar(0x2003))));
    const QString options = box.detailedText();
    // The options sit in the detailed text, starting with their "UI options" heading and laid out
    // in fixed columns.
    QVERIFY(options.startsWith(QStringLiteral("\nUI options:\n")));
    QVERIFY(options.contains(QStringLiteral("\n  -min                   Start minimized\n")));
    QVERIFY(
        options.contains(QStringLiteral("\n  -splash                Show splash screen on startup (default: 1)\n")));
}

// Builds the test's main(); the .moc include after it is needed because a Q_OBJECT class is
// declared in this .cpp file.
WALLET_TEST_MAIN(TestGuiUtil)
#include "tst_guiutil.moc"
