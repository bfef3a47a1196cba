/*
 * Tests the list delegate for transaction history and address rows at three levels. Pure rules are
 * checked directly: address text, colours, the details-button rule, row geometry and corner text.
 * Single rows are painted onto black and searched for colours or ink, and real QTableView
 * instances are used for presses and tooltips. The helpers build QStandardItem rows with the data
 * roles the delegate reads, paint a row at its size hint and measure ink. layout() and
 * rowContent() report where each text went, so pixel checks look only inside those rectangles.
 * Exact pixel positions are asserted only when fonts are measured at 96 DPI.
 */
#include "transactions/txviewitemdelegate.h"

#include "functionui/basefuntion.h"
#include "functionui/styleconfig.h"
#include "mainwindow/receiverequestdialog.h"
#include "transactions/transactionrules.h"
#include "transactions/transactionslistmodel.h"
#include "testmain.h"
#include "themefixture.h"

#include <QClipboard>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>

namespace {

// The address every test item carries; the copy and tooltip tests expect exactly this string back.
const QString kAddr = QStringLiteral("1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoU");
// The background each test image is filled with; any other pixel counts as ink.
const QColor kBlack(0, 0, 0);

// Whether some pixel of the rectangle has exactly the colour.
bool hasColour(const QImage& image, const QRect& rect, const QColor& colour)
{
    // The rectangle is clipped to the image first, so parts of a layout rectangle outside the
    // image are ignored; the match is exact on RGB.
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
    return false;
}

bool blank(const QImage& image, const QRect& rect)
{
    // True when no pixel differs from the background, including when the rectangle lies wholly
    // outside the image.
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixelColor(x, y).rgb() != kBlack.rgb())
                return false;
    return true;
}

// Roles as glyphsAreWhole fills them for history rows: +1 the main text (the amount), +2 the type,
// +3 the type name, +4 the corner text (a date) and +8 the second line. The label at +7 is empty.
QStandardItem* txItem(int type, const QString& amount, const QString& typeName)
{
    auto* item = new QStandardItem;
    item->setData(amount, Qt::UserRole + 1);
    item->setData(type, Qt::UserRole + 2);
    item->setData(typeName, Qt::UserRole + 3);
    item->setData(QStringLiteral("2026-01-02 03:04:05"), Qt::UserRole + 4);
    item->setData(QStringLiteral("me"), Qt::UserRole + 5);
    item->setData(kAddr, Qt::UserRole + 6);
    item->setData(QString(), Qt::UserRole + 7);
    item->setData(QStringLiteral("1KSBd17H7ZK8iT37aJztFB22XGwsPTdwE4"), Qt::UserRole + 8);
    return item;
}

// Roles as glyphsAreWhole fills them for address rows: UserRole the kind ("Receiveing" for own
// rows, "Sending" for friends in these tests), +1 the label shown as the main text, +3 the balance
// for the corner text and +4 the address on the second line.
QStandardItem* addressItem(const QString& kind, const QString& label, double balance)
{
    auto* item = new QStandardItem;
    item->setData(kind, Qt::UserRole);
    item->setData(label, Qt::UserRole + 1);
    item->setData(0u, Qt::UserRole + 2);
    item->setData(balance, Qt::UserRole + 3);
    item->setData(kAddr, Qt::UserRole + 4);
    item->setData(0.0, Qt::UserRole + 5);
    return item;
}

// One row painted onto black, as wide as given and as high as the painter asks (51 px where the
// fonts fit); `layout` gets where its texts went.
QImage paintRow(TxViewItemDelegate& delegate, QStandardItem* item, bool focus = false, int width = 400,
                TxRowTexts* layout = nullptr)
{
    // The model owns the item and deletes it when paintRow returns, so a caller must not use the
    // item pointer afterwards.
    QStandardItemModel model;
    model.appendRow(item);
    QStyleOptionViewItem option;
    option.font = QApplication::font();
    option.rect = QRect(0, 0, width, 51);
    // The row takes the height the delegate asks for at this width, as a list with content-sized
    // rows would give it.
    option.rect.setHeight(delegate.sizeHint(option, model.index(0, 0)).height());
    // Only focus is set; no selection or hover state reaches the painter.
    option.state = focus ? QStyle::State_HasFocus : QStyle::State_None;
    QImage image(option.rect.size(), QImage::Format_RGB32);
    image.fill(kBlack);
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(0, 0));
    painter.end();
    if (layout)
        *layout = delegate.layout(option, delegate.rowContent(option, model.index(0, 0)), &image);
    return image;
}

// Whether the fonts are measured at the 96 DPI the row's standard geometry is drawn for.
bool at96Dpi()
{
    // Tests assert exact pixel positions only when this attribute is set; otherwise they check
    // relations between rectangles.
    return QApplication::testAttribute(Qt::AA_Use96Dpi);
}

// The bounding box of every pixel in `area` that is not the background.
QRect inkIn(const QImage& image, const QRect& area)
{
    // The box starts null and grows by uniting each ink pixel; it stays null when the area is all
    // background, which glyphsAreWhole rejects.
    QRect ink;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixelColor(x, y).rgb() != kBlack.rgb())
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The ink of a text drawn with nothing around it to cut it.
QRect freeInk(const QFont& font, const QString& text)
{
    // 20 px of margin on each side and a baseline at y 100 in a 200 px image leave room for glyphs
    // that reach past their advance or far above and below the baseline.
    QImage image(QFontMetrics(font).horizontalAdvance(text) + 40, 200, QImage::Format_RGB32);
    image.fill(kBlack);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPoint(20, 100), text);
    painter.end();
    return inkIn(image, image.rect());
}

QStyleOptionViewItem viewOption(int width, int height)
{
    // No state is set and the application font is used, as a view would pass by default.
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, width, height);
    option.font = QApplication::font();
    return option;
}

} // namespace

class TestTxViewItemDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void addressText_data();
    void addressText();
    void colours_data();
    void colours();
    void themeColours();
    void detailsButtonRule_data();
    void detailsButtonRule();
    void geometryOfAStandardRow();
    void cornerText();
    void paintsTransactionColours_data();
    void paintsTransactionColours();
    void paintsSeparatorAndFocusFrame();
    void paintsAddressRows();
    void detailsPress_data();
    void detailsPress();
    void glyphsAreWhole_data();
    void glyphsAreWhole();
    void textsDoNotOverlap_data();
    void textsDoNotOverlap();
    void shortenedTextIsTheTooltip();
};

void TestTxViewItemDelegate::init()
{
    // Runs before each test function, so the default theme and base font replace whatever an
    // earlier test loaded or set.
    QVERIFY(loadTheme(QString()));
    // The application font the wallet sets at start-up.
    QFont font;
    font.setPointSize(GetBaseFontSize());
    QApplication::setFont(font);
}

void TestTxViewItemDelegate::addressText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("fromLabel");
    QTest::addColumn<QString>("toLabel");
    QTest::addColumn<QString>("expected");
    // Types 2 and 3 show the sender's label and types 1, 4 and 8 the recipient's, joined to that
    // side's address by "--". An empty label on the shown side leaves the address alone, whatever
    // the other label holds.
    QTest::newRow("sent shows the sender") << 2 << "mine"
                                           << ""
                                           << "mine--FROM";
    QTest::newRow("frozen shows the sender") << 3 << "mine"
                                             << "friend"
                                             << "mine--FROM";
    QTest::newRow("received shows the recipient") << 4 << "x"
                                                  << "mine"
                                                  << "mine--TO";
    QTest::newRow("mined shows the recipient") << 1 << ""
                                               << "mine"
                                               << "mine--TO";
    QTest::newRow("no label: the address alone") << 4 << "x"
                                                 << ""
                                                 << "TO";
    QTest::newRow("sent without label") << 2 << ""
                                        << "y"
                                        << "FROM";
    QTest::newRow("failed shows the recipient") << 8 << "a"
                                                << "b"
                                                << "b--TO";
}

void TestTxViewItemDelegate::addressText()
{
    QFETCH(int, type);
    QFETCH(QString, fromLabel);
    QFETCH(QString, toLabel);
    QFETCH(QString, expected);
    // For example, type 4 with toLabel "mine" gives "mine--TO": the recipient's label, two
    // hyphens, then the address passed for that side.
    QCOMPARE(txRowAddressText(type, fromLabel, QStringLiteral("FROM"), toLabel, QStringLiteral("TO")), expected);
}

void TestTxViewItemDelegate::colours_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("typeName");
    // Types 1, 4 and 5 draw the amount in the text colour and the type name in the accent colour.
    // The other listed types use the accent for both, and type 8 uses the fail colour for both.
    for (int type : {1, 4, 5})
        QTest::addRow("income %d", type) << type << "text"
                                         << "accent";
    for (int type : {0, 2, 3, 6, 7, 9, 10})
        QTest::addRow("other %d", type) << type << "accent"
                                        << "accent";
    QTest::newRow("failed") << 8 << "fail"
                            << "fail";
}

void TestTxViewItemDelegate::colours()
{
    QFETCH(int, type);
    QFETCH(QString, amount);
    QFETCH(QString, typeName);
    // Style 0 is the yellow theme checked in themeColours.
    const TxRowColors c = TxRowColors::forStyle(0);
    auto name = [&](const QColor& colour) {
        if (colour == c.text)
            return QStringLiteral("text");
        if (colour == c.accent)
            return QStringLiteral("accent");
        if (colour == c.fail)
            return QStringLiteral("fail");
        // An unmatched colour is reported by its hex name, so a failure shows the colour actually
        // returned.
        return colour.name();
    };
    QCOMPARE(name(txRowAmountColor(type, c)), amount);
    QCOMPARE(name(txRowTypeNameColor(type, c)), typeName);
}

void TestTxViewItemDelegate::themeColours()
{
    // Styles 0 and 1 differ in text, separator and accent colours; grey and fail are the same in
    // both.
    const TxRowColors yellow = TxRowColors::forStyle(0);
    QCOMPARE(yellow.text.name(), QStringLiteral("#ffffff"));
    QCOMPARE(yellow.grey.name(), QStringLiteral("#999999"));
    QCOMPARE(yellow.separator.name(), QStringLiteral("#353535"));
    QCOMPARE(yellow.accent.name(), QStringLiteral("#ffba26"));
    QCOMPARE(yellow.fail.name(), QStringLiteral("#ec5151"));
    const TxRowColors blue = TxRowColors::forStyle(1);
    QCOMPARE(blue.text.name(), QStringLiteral("#3d3d3d"));
    QCOMPARE(blue.grey.name(), QStringLiteral("#999999"));
    QCOMPARE(blue.separator.name(), QStringLiteral("#f2f3f5"));
    QCOMPARE(blue.accent.name(), QStringLiteral("#2c77ef"));
    QCOMPARE(blue.fail.name(), QStringLiteral("#ec5151"));
}

void TestTxViewItemDelegate::detailsButtonRule_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("details");
    // Only labels beginning exactly with "airdropaddr" or "node award" lose the button; a capital
    // letter or the word later in the label keeps it, and an empty label keeps it too.
    QTest::newRow("plain") << "savings" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("airdrop") << "airdropaddr" << false;
    QTest::newRow("airdrop longer") << "airdropaddr7" << false;
    QTest::newRow("node award") << "node award 3" << false;
    QTest::newRow("case matters") << "Airdropaddr" << true;
    QTest::newRow("not at the start") << "my airdropaddr" << true;
}

void TestTxViewItemDelegate::detailsButtonRule()
{
    QFETCH(QString, label);
    QFETCH(bool, details);
    QCOMPARE(addressRowHasDetails(label), details);
}

void TestTxViewItemDelegate::geometryOfAStandardRow()
{
    // For a 300 × 51 row at y 102, the top and bottom bands sit 8 px in, at y 112 and 132, each 15
    // px high. The separator lies at y 151, 49 px below the row's top, and the focus frame is 299
    // × 49.
    const TxRowGeometry g = TxRowGeometry::forRow(QRect(0, 102, 300, 51));
    QCOMPARE(g.topBand, QRect(8, 112, 280, 15));
    QCOMPARE(g.bottomBand, QRect(8, 132, 290, 15));
    QCOMPARE(g.typeNameBand, QRect(210, 112, 290, 15));
    QCOMPARE(g.separator, QLine(8, 151, 290, 151));
    QCOMPARE(g.focusFrame, QRect(0, 102, 299, 49));
    // Corners at right - 66, bottom - 25 and right - 6, bottom - 1.
    QCOMPARE(g.detailsButton.topLeft(), QPoint(299 - 66, 152 - 25));
    QCOMPARE(g.detailsButton.bottomRight(), QPoint(299 - 6, 152 - 1));
    // 51 px high where the default fonts fit, higher where the screen's DPI makes them taller.
    const QSize hint = TxViewItemDelegate(ListAddresses, nullptr).sizeHint({}, {});
    QCOMPARE(hint.width(), 300);
    if (at96Dpi())
        QCOMPARE(hint.height(), 51);
    QCOMPARE(hint.height(), TxRowGeometry::rowHeightFor(QFontMetrics(QFont()).height()));
}

void TestTxViewItemDelegate::cornerText()
{
    // For own ("Receiveing") rows, the corner text is a prefix, the symbol, a colon and the
    // balance with four decimals. 1000000 becomes "1000000.0000", with no grouping or exponent.
    // Friend ("Sending") rows get no corner text.
    CStyleConfig::GetInstance()->m_strCoinSymbol = QStringLiteral("KVN");
    QCOMPARE(TxViewItemDelegate::addressCornerText(QStringLiteral("Receiveing"), 12.3456, QStringLiteral("KVN")),
             QStringLiteral("可用KVN: 12.3456"));
    QCOMPARE(TxViewItemDelegate::addressCornerText(QStringLiteral("Receiveing"), 1000000, QStringLiteral("KVN")),
             QStringLiteral("可用KVN: 1000000.0000"));
    QCOMPARE(TxViewItemDelegate::addressCornerText(QStringLiteral("Sending"), 5, QStringLiteral("KVN")), QString());
}

void TestTxViewItemDelegate::paintsTransactionColours_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("amountColour");
    QTest::addColumn<QString>("typeNameColour");
    // The expected hex colours are the theme values checked in themeColours: fail red for both
    // texts of type 8, and white amount with accent type name for mined rows in the yellow theme.
    QTest::newRow("failed") << "yellow" << 8 << "#ec5151"
                            << "#ec5151";
    QTest::newRow("mined") << "yellow" << 1 << "#ffffff"
                           << "#ffba26";
    QTest::newRow("sent") << "yellow" << 2 << "#ffba26"
                          << "#ffba26";
    QTest::newRow("blue received") << "blue" << 4 << "#3d3d3d"
                                   << "#2c77ef";
}

void TestTxViewItemDelegate::paintsTransactionColours()
{
    QFETCH(QString, theme);
    QFETCH(int, type);
    QFETCH(QString, amountColour);
    QFETCH(QString, typeNameColour);
    QVERIFY(loadTheme(theme));
    TxViewItemDelegate delegate(ListTransactions, nullptr);
    TxRowTexts layout;
    // 400 px wide, unfocused, with `layout` receiving the text rectangles used by the colour
    // checks below.
    const QImage image =
        paintRow(delegate, txItem(type, QStringLiteral("+8 K"), QStringLiteral("WW")), false, 400, &layout);
    // The amount sits at the left of the top band, the type name from x + 210.
    if (at96Dpi()) {
        QCOMPARE(layout.typeNameRect.left(), 210);
        QCOMPARE(layout.mainRect.left(), 8);
        QVERIFY(layout.mainRect.top() >= 10 && layout.mainRect.bottom() < 30);
    }
    QVERIFY(hasColour(image, layout.mainRect, QColor(amountColour)));
    QVERIFY(hasColour(image, layout.typeNameRect, QColor(typeNameColour)));
    // Where the two colours differ, the type name's rectangle must hold none of the amount colour,
    // so the amount's ink does not reach into it.
    QVERIFY(!hasColour(image, layout.typeNameRect, QColor(amountColour)) || amountColour == typeNameColour);
    // Second line and date in grey.
    QVERIFY(hasColour(image, layout.secondRect, QColor(0x99, 0x99, 0x99)));
    QVERIFY(hasColour(image, layout.cornerRect, QColor(0x99, 0x99, 0x99)));
}

void TestTxViewItemDelegate::paintsSeparatorAndFocusFrame()
{
    QVERIFY(loadTheme(QStringLiteral("blue")));
    TxViewItemDelegate delegate(ListTransactions, nullptr);
    const QImage plain = paintRow(delegate, txItem(4, QStringLiteral("+1"), QStringLiteral("x")));
    // The separator two pixels above the row's end: y + 49 in a row of 51.
    const int separator = plain.height() - 2;
    QCOMPARE(plain.pixelColor(8, separator).name(), QStringLiteral("#f2f3f5"));
    QCOMPARE(plain.pixelColor(390, separator).name(), QStringLiteral("#f2f3f5"));
    // The separator starts at x 8, so x 7 on that line stays background.
    QCOMPARE(plain.pixelColor(7, separator).rgb(), kBlack.rgb());
    // Without focus nothing is drawn at the corner pixel, which the focus frame covers below.
    QCOMPARE(plain.pixelColor(0, 0).rgb(), kBlack.rgb());
    const QImage focused = paintRow(delegate, txItem(4, QStringLiteral("+1"), QStringLiteral("x")), true);
    // The focus frame is grey at the top-left corner and at the right edge, x 399, halfway down.
    QCOMPARE(focused.pixelColor(0, 0).name(), QStringLiteral("#999999"));
    QCOMPARE(focused.pixelColor(399, focused.height() / 2).name(), QStringLiteral("#999999"));
}

void TestTxViewItemDelegate::paintsAddressRows()
{
    TxViewItemDelegate delegate(ListAddresses, nullptr);
    // Wide enough that no text reaches the button.
    const int width = 800;

    TxRowTexts layout;
    const QImage own = paintRow(delegate, addressItem(QStringLiteral("Receiveing"), QStringLiteral("savings"), 12.5),
                                false, width, &layout);
    const QRect corner = layout.cornerRect;
    // The button rectangle comes from the geometry for the painted row's rectangle, matching where
    // the delegate drew it.
    const QRect button = TxRowGeometry::forRow(own.rect()).detailsButton;
    // The balance text sits in the right half of an 800 px row.
    QVERIFY(corner.left() > width / 2);
    QVERIFY(hasColour(own, corner, QColor(0x99, 0x99, 0x99)));
    QVERIFY(hasColour(own, layout.mainRect, QColor(0xFF, 0xFF, 0xFF)));
    QVERIFY(hasColour(own, layout.secondRect, QColor(0x99, 0x99, 0x99)));
    // An own row labelled "savings" gets a details button, so its area has ink.
    QVERIFY(!blank(own, button));

    const QImage friendRow =
        paintRow(delegate, addressItem(QStringLiteral("Sending"), QStringLiteral("bob"), 0), false, width);
    // A friend row has no balance, so the corner area the own row used stays empty, yet its button
    // is still drawn.
    QVERIFY(blank(friendRow, corner));
    QVERIFY(!blank(friendRow, TxRowGeometry::forRow(friendRow.rect()).detailsButton));

    const QImage airdrop =
        paintRow(delegate, addressItem(QStringLiteral("Receiveing"), QStringLiteral("airdropaddr"), 1), false, width);
    // The separator runs through the button's last row.
    QVERIFY(blank(airdrop, TxRowGeometry::forRow(airdrop.rect()).detailsButton.adjusted(0, 0, 0, -2)));
}

void TestTxViewItemDelegate::detailsPress_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("opens");
    // Offsets from the button's top-left corner; the button is 61 x 25.
    QTest::newRow("inside") << "savings" << 30 << 12 << true;
    // The edges at dx 0 and 60 and dy 24 open the dialog while -1 on either axis does not, so the
    // button's 61 × 25 rectangle counts inclusively.
    QTest::newRow("left edge") << "savings" << 0 << 12 << true;
    QTest::newRow("one pixel left") << "savings" << -1 << 12 << false;
    QTest::newRow("right edge") << "savings" << 60 << 12 << true;
    QTest::newRow("bottom edge") << "savings" << 30 << 24 << true;
    QTest::newRow("one pixel above") << "savings" << 30 << -1 << false;
    QTest::newRow("airdrop") << "airdropaddr" << 30 << 12 << false;
    QTest::newRow("node award") << "node award" << 30 << 12 << false;
}

void TestTxViewItemDelegate::detailsPress()
{
    QFETCH(QString, label);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(bool, opens);

    QStandardItemModel model;
    // A friend row comes first, so the row under test is row 1 and the selection check cannot pass
    // by default.
    model.appendRow(addressItem(QStringLiteral("Sending"), QStringLiteral("first"), 0));
    model.appendRow(addressItem(QStringLiteral("Receiveing"), label, 3));
    QTableView view;
    TxViewItemDelegate delegate(ListAddresses, nullptr);
    view.setItemDelegate(&delegate);
    view.setModel(&model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.horizontalHeader()->hide();
    view.verticalHeader()->hide();
    // Rows sized to content take the delegate's size hint, so the geometry computed below from
    // visualRect matches the painted row.
    view.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view.horizontalHeader()->setStretchLastSection(true);
    view.resize(400, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QStyleOptionViewItem option;
    option.font = view.font();
    // The option copies the view's font and the row's visual rectangle, so the button position is
    // computed as the delegate places it on screen.
    option.rect = view.visualRect(model.index(1, 0));
    const QPoint press =
        delegate.geometry(option, delegate.rowContent(option, model.index(1, 0))).detailsButton.topLeft() +
        QPoint(dx, dy);

    QString title;
    QString copied;
    QApplication::clipboard()->clear();
    QTimer poll;
    // A timer fires only while an event loop runs, which here can only be a modal dialog's loop
    // started by the press or release. So a title is recorded only if a dialog opened. Rejecting
    // the dialog ends its loop so the mouse call can return.
    connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<ReceiveRequestDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        title = dialog->windowTitle();
        // Clicking the copy button puts the dialog's address on the clipboard, which must be the
        // row's address.
        dialog->findChild<QPushButton*>(QStringLiteral("btnCopyAddress"))->click();
        copied = QApplication::clipboard()->text();
        dialog->reject();
    });
    poll.start(5);
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, press);
    poll.stop();

    QCOMPARE(!title.isEmpty(), opens);
    if (opens) {
        QCOMPARE(title, QStringLiteral("详情"));
        QCOMPARE(copied, kAddr);
    }
    // The press selects the row either way.
    QCOMPARE(view.selectionModel()->selectedRows().value(0).row(), 1);
}

void TestTxViewItemDelegate::glyphsAreWhole_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<bool>("transactions");
    QTest::addColumn<QString>("kind");  // address rows: own or friend
    QTest::addColumn<QString>("which"); // the text under test: main, typeName, second or corner
    QTest::addColumn<QString>("text");
    // Letters that reach below the baseline and a capital that reaches high, so cutting at either
    // band edge shows in the ink height.
    const QString descenders = QStringLiteral("gjpqy Qg");
    // For each theme: all four texts of a history row, the main and second lines of own and friend
    // address rows, the own row's corner, and two Chinese texts.
    for (const char* theme : {"yellow", "blue"}) {
        for (const char* which : {"main", "typeName", "second", "corner"})
            QTest::addRow("%s history %s", theme, which) << theme << true << "" << which << descenders;
        for (const char* kind : {"Receiveing", "Sending"})
            for (const char* which : {"main", "second"})
                QTest::addRow("%s %s %s", theme, kind, which) << theme << false << kind << which << descenders;
        QTest::addRow("%s own corner", theme) << theme << false << "Receiveing"
                                              << "corner" << descenders;
        QTest::addRow("%s friend in Chinese", theme) << theme << false << "Sending"
                                                     << "main" << QStringLiteral("朋友 gy");
        QTest::addRow("%s history kind in Chinese", theme) << theme << true << ""
                                                           << "typeName" << QStringLiteral("钱包找回通知");
    }
}

// A row painted at its size hint holds every glyph: the ink of a text with descenders reaches as
// far down and up as the font draws it where nothing cuts it.
void TestTxViewItemDelegate::glyphsAreWhole()
{
    QFETCH(QString, theme);
    QFETCH(bool, transactions);
    QFETCH(QString, kind);
    QFETCH(QString, which);
    QFETCH(QString, text);
    QVERIFY(loadTheme(theme));
    // Address rows build their corner text from the coin symbol, so the text under test enters the
    // corner through the symbol; elsewhere the symbol is emptied.
    CStyleConfig::GetInstance()->m_strCoinSymbol = which == QLatin1String("corner") ? text : QString();

    TxViewItemDelegate delegate(transactions ? ListTransactions : ListAddresses, nullptr);
    QStandardItemModel model;
    auto* item = new QStandardItem;
    // Only the text under test and the corner text (which sets the fonts) have ink.
    auto textFor = [&](const char* name) { return which == QLatin1String(name) ? text : QString(); };
    if (transactions) {
        item->setData(textFor("main"), Qt::UserRole + 1);
        item->setData(TxReceived, Qt::UserRole + 2);
        item->setData(textFor("typeName"), Qt::UserRole + 3);
        // Unless the corner is under test, a single dot keeps a corner text present with little
        // ink.
        item->setData(which == QLatin1String("corner") ? text : QStringLiteral("."), Qt::UserRole + 4);
        item->setData(textFor("second"), Qt::UserRole + 8);
    } else {
        item->setData(kind, Qt::UserRole);
        // An empty label would still get a details button; the button stays right of every text.
        item->setData(textFor("main"), Qt::UserRole + 1);
        // A balance of 1.0 gives the own row a corner text.
        item->setData(1.0, Qt::UserRole + 3);
        item->setData(textFor("second"), Qt::UserRole + 4);
    }
    model.appendRow(item);
    const QModelIndex index = model.index(0, 0);

    // The size hint is asked for at 300 × 51, and the row is then painted at exactly that size
    // with a fresh option.
    const QStyleOptionViewItem hint = viewOption(300, 51);
    const QSize size = delegate.sizeHint(hint, index);
    QStyleOptionViewItem option = viewOption(size.width(), size.height());
    QImage image(size, QImage::Format_RGB32);
    image.fill(kBlack);
    QPainter painter(&image);
    delegate.paint(&painter, option, index);
    painter.end();

    // Content and layout are recomputed with the paint's option, so the rectangle chosen below is
    // where the text was drawn.
    const TxViewItemDelegate::RowContent row = delegate.rowContent(option, index);
    const TxRowTexts layout = delegate.layout(option, row);
    const QRect rect = which == QLatin1String("main")       ? layout.mainRect
                       : which == QLatin1String("typeName") ? layout.typeNameRect
                       : which == QLatin1String("second")   ? layout.secondRect
                                                            : layout.cornerRect;
    const QFont font = which == QLatin1String("corner") ? row.cornerFont : row.font;
    const QFontMetrics metrics(font);
    // The band given to the text must be at least as high as its font's line height.
    QVERIFY2(rect.height() >= metrics.height(),
             qPrintable(QStringLiteral("%1 < %2").arg(rect.height()).arg(metrics.height())));

    // The text's columns, from the top of the row to above the separator; for the corner text
    // the whole text, since it ends with the balance.
    const QString shown = which == QLatin1String("corner") ? layout.corner : text;
    // An ellipsis would mean the glyphs compared are not those drawn.
    QVERIFY2(!shown.contains(QChar(0x2026)), "the text was elided");
    // Ink is searched in the text's columns widened by 2 px on each side, from the row's top down
    // to just above the separator's two rows. A text cut by its band then shows less height than
    // the same text drawn freely.
    const QRect ink = inkIn(image, QRect(rect.left() - 2, 0, rect.width() + 4, size.height() - 2));
    const QRect glyphs = freeInk(font, shown);
    QVERIFY(!ink.isNull());
    QVERIFY2(ink.height() >= glyphs.height(),
             qPrintable(QStringLiteral("ink %1 px high, the glyphs %2 px").arg(ink.height()).arg(glyphs.height())));
    // Nothing is cut at the row's edges either.
    QVERIFY(ink.top() > 0);
    QVERIFY(ink.bottom() < size.height() - 2);
}

void TestTxViewItemDelegate::textsDoNotOverlap_data()
{
    QTest::addColumn<QString>("language"); // empty: the source texts
    QTest::addColumn<QString>("kind");     // history, own or friend
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("viewPoints"); // the view's font size, 0 for the application font
    QTest::addColumn<bool>("whole");     // wide enough that no text is elided
    QTest::addColumn<QString>("family"); // the application font's family, empty for the default
    // The source texts and English, for each kind of row, at 480 px where every text must be whole
    // and at 300 px where texts may be shortened.
    for (const char* language : {"", "en"}) {
        // The history list beside the send page, the address lists side by side, and the
        // narrowest row the views are given.
        for (const char* kind : {"history", "own", "friend"}) {
            QTest::addRow("%s %s 480", language, kind) << language << kind << 480 << 0 << true << QString();
            QTest::addRow("%s %s 300", language, kind) << language << kind << 300 << 0 << false << QString();
        }
    }
    // A larger view font still fits the row's two lines.
    QTest::newRow("friend in 14 pt") << ""
                                     << "friend" << 600 << 14 << true << QString();
    // A desktop's font named by family: under zh_CN it resolves to a Chinese font in which
    // QFontMetrics::elidedText leaves the "…" out.
    for (const char* kind : {"history", "own", "friend"})
        QTest::addRow("%s 300 in the desktop's sans font", kind) << "" << kind << 300 << 0 << false << "Sans Serif";
}

// No two texts of a row overlap, with the longest kind and large amounts; at the lists' usual
// width every text is whole.
void TestTxViewItemDelegate::textsDoNotOverlap()
{
    QFETCH(QString, language);
    QFETCH(QString, kind);
    QFETCH(int, width);
    QFETCH(int, viewPoints);
    QFETCH(bool, whole);
    QFETCH(QString, family);
    const QFont applicationFont = QApplication::font();
    // The guard restores the application font even when a check returns early.
    const auto restoreFont = qScopeGuard([&] { QApplication::setFont(applicationFont); });
    if (!family.isEmpty()) {
        // The rows' own fonts start from the application font, as on a desktop that names one.
        QFont font = applicationFont;
        font.setFamily(family);
        QApplication::setFont(font);
    }
    QTranslator translator;
    if (!language.isEmpty()) {
        // The translator is installed before content and layout are computed, so the measured
        // texts are the translated ones.
        QVERIFY(translator.load(QStringLiteral(":/translations/") + language));
        QApplication::installTranslator(&translator);
    }
    CStyleConfig::GetInstance()->m_strCoinSymbol = QStringLiteral("KVN");
    const bool transactions = kind == QLatin1String("history");

    QString longestKind;
    // The widest type name in the default font over the whole type range; a strictly greater width
    // is needed to replace it, so among equal widths the first one stays.
    for (int type = TxOther; type <= TxTicketClosed; ++type) {
        const QString name = TransactionsListModel::typeName(type);
        if (QFontMetrics(QFont()).horizontalAdvance(name) > QFontMetrics(QFont()).horizontalAdvance(longestKind))
            longestKind = name;
    }
    QStandardItemModel model;
    if (transactions) {
        // A six-digit amount, a late date and a label give the history row its longest texts.
        QStandardItem* item = txItem(TxMiningWithdraw, QStringLiteral("+ 123456.1234 KVN"), longestKind);
        item->setData(QStringLiteral("2026-12-16 05:37:20"), Qt::UserRole + 4);
        item->setData(QStringLiteral("label1"), Qt::UserRole + 7);
        model.appendRow(item);
    } else {
        model.appendRow(
            addressItem(kind == QLatin1String("own") ? QStringLiteral("Receiveing") : QStringLiteral("Sending"),
                        QStringLiteral("savings for a rainy day"), 51234567.89));
    }
    TxViewItemDelegate delegate(transactions ? ListTransactions : ListAddresses, nullptr);
    QStyleOptionViewItem option = viewOption(width, 51);
    if (viewPoints > 0)
        option.font.setPointSize(viewPoints);
    const QModelIndex index = model.index(0, 0);
    // The row as high as the painter asks, as the lists give it.
    option.rect.setHeight(delegate.sizeHint(option, index).height());
    const TxViewItemDelegate::RowContent row = delegate.rowContent(option, index);
    const TxRowTexts layout = delegate.layout(option, row);
    // The button's label, translated while the translator is still installed, as the delegate
    // would draw it.
    const QString details = TxViewItemDelegate::tr("详情");
    const QRect button = delegate.geometry(option, row).detailsButton;
    if (!language.isEmpty())
        QApplication::removeTranslator(&translator);

    QList<QPair<QString, QRect>> rects;
    for (const auto& text :
         {qMakePair(layout.main, layout.mainRect), qMakePair(layout.corner, layout.cornerRect),
          qMakePair(layout.second, layout.secondRect), qMakePair(layout.typeName, layout.typeNameRect)})
        if (!text.first.isEmpty())
            rects.append(text);
    if (row.details) {
        // The button's label, centred in the button in the row's font.
        const QFontMetrics metrics(row.font);
        // The label's box is approximated by its advance and font height, centred on the button.
        QRect label(0, 0, metrics.horizontalAdvance(details), metrics.height());
        label.moveCenter(button.center());
        rects.append({details, label});
    }
    // Every text must lie inside the row and no two may intersect; a failure names the texts
    // involved.
    for (int i = 0; i < rects.size(); ++i) {
        QVERIFY2(option.rect.contains(rects[i].second), qPrintable(rects[i].first));
        for (int j = i + 1; j < rects.size(); ++j)
            QVERIFY2(!rects[i].second.intersects(rects[j].second),
                     qPrintable(rects[i].first + QStringLiteral(" / ") + rects[j].first));
    }
    QVERIFY(layout.mainRect.height() >= QFontMetrics(row.font).height());
    QVERIFY(layout.secondRect.height() >= QFontMetrics(row.font).height());
    // A row without corner text is exempt from the corner height check.
    QVERIFY(layout.corner.isEmpty() || layout.cornerRect.height() >= QFontMetrics(row.cornerFont).height());
    // At the lists' usual width every text is whole where the fonts are the standard ones; a
    // text the row has no room for ends in "…" or, on the address line, keeps both ends, and shows
    // whole as the tooltip.
    if (whole && at96Dpi()) {
        // At 480 px and standard DPI, each shown text must equal the full text from rowContent.
        QCOMPARE(layout.main, row.texts.main);
        QCOMPARE(layout.corner, row.texts.corner);
        QCOMPARE(layout.second, row.texts.second);
        QCOMPARE(layout.typeName, row.texts.typeName);
    }
    const QPair<QString, QPair<QString, QRect>> texts[] = {{row.texts.main, {layout.main, layout.mainRect}},
                                                           {row.texts.corner, {layout.corner, layout.cornerRect}},
                                                           {row.texts.typeName, {layout.typeName, layout.typeNameRect}},
                                                           {row.texts.second, {layout.second, layout.secondRect}}};
    for (const auto& text : texts) {
        const QString& shown = text.second.first;
        if (shown == text.first) {
            // A text shown whole gives no tooltip when hovering its centre.
            QCOMPARE(txRowToolTip(row.texts, layout, text.second.second.center()), QString());
            continue;
        }
        // A text with no room at all is left out.
        if (shown.isEmpty())
            continue;
        // A shortened text must carry the ellipsis and show its full text as the tooltip at its
        // centre.
        QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
        QCOMPARE(txRowToolTip(row.texts, layout, text.second.second.center()), text.first);
    }
    if (layout.second != row.texts.second) {
        // The address line is shortened in the middle: exactly one ellipsis, with a non-empty
        // start and end taken from the full address.
        const QStringList ends = layout.second.split(QChar(0x2026));
        QCOMPARE(ends.size(), 2);
        QVERIFY(!ends.at(0).isEmpty() && row.texts.second.startsWith(ends.at(0)));
        QVERIFY(!ends.at(1).isEmpty() && row.texts.second.endsWith(ends.at(1)));
    }
    // The kind is whole wherever the amount and the kind fit on the line.
    const QFontMetrics metrics(row.font);
    // Where the amount, the kind and a 16 px gap fit within the top band's width, the kind must
    // not be shortened.
    if (transactions &&
        metrics.horizontalAdvance(row.texts.main) + metrics.horizontalAdvance(row.texts.typeName) + 16 <=
            TxRowGeometry::forRow(option.rect).topBand.width())
        QCOMPARE(layout.typeName, row.texts.typeName);
}

// Hovering a shortened address shows it whole; a text shown whole brings no tooltip.
void TestTxViewItemDelegate::shortenedTextIsTheTooltip()
{
    QStandardItemModel model;
    model.appendRow(addressItem(QStringLiteral("Sending"), QStringLiteral("bob"), 0));
    QTableView view;
    TxViewItemDelegate delegate(ListAddresses, nullptr);
    view.setItemDelegate(&delegate);
    view.setModel(&model);
    view.horizontalHeader()->hide();
    view.verticalHeader()->hide();
    view.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view.horizontalHeader()->setStretchLastSection(true);
    // At 220 px the label "bob" fits whole while the address must be shortened.
    view.resize(220, 120);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QStyleOptionViewItem option;
    option.font = view.font();
    option.rect = view.visualRect(model.index(0, 0));
    const TxViewItemDelegate::RowContent row = delegate.rowContent(option, model.index(0, 0));
    // The layout is computed for the viewport, the device the view paints on.
    const TxRowTexts shown = delegate.layout(option, row, view.viewport());
    QCOMPARE(shown.main, QStringLiteral("bob"));
    QVERIFY(shown.second != kAddr);
    // Both ends of the address stay.
    QVERIFY(shown.second.startsWith(kAddr.left(3)) && shown.second.endsWith(kAddr.right(3)));

    auto hover = [&](const QPoint& pos) {
        // A tooltip help event sent straight to the viewport, so no real mouse hover or delay is
        // needed.
        QHelpEvent event(QEvent::ToolTip, pos, view.viewport()->mapToGlobal(pos));
        QApplication::sendEvent(view.viewport(), &event);
    };
    hover(shown.secondRect.center());
    // QTRY waits for the tooltip to show the full address; hovering the whole label must then
    // leave no tooltip text.
    QTRY_COMPARE(QToolTip::text(), kAddr);
    hover(shown.mainRect.center());
    QTRY_VERIFY(QToolTip::text().isEmpty());
}

WALLET_TEST_MAIN(TestTxViewItemDelegate)
#include "tst_txviewitemdelegate.moc"
