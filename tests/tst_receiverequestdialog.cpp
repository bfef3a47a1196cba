/*
 * Tests the receive-request dialog and its QR picture widget. The rendered image is checked module
 * by module against libqrencode's own encoding of the same address. The tests then check the
 * length limit, the dialog's two modes, copying to the clipboard, and saving through a replaceable
 * file dialog, with failures reported through the replaceable message box. Each test installs its
 * own save-dialog and message-box handlers, and cleanup clears both so that none of them reaches
 * the next test.
 */
#include "mainwindow/receiverequestdialog.h"

#include "functionui/messagebox.h"
#include "testmain.h"
#include "widgets/guiutil.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <qrencode.h>

namespace {

const QString kAddr = QStringLiteral("1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoU");

// Finds the picture widget by its object name; gives null if the dialog holds none.
QRImageWidget* pictureOf(ReceiveRequestDialog& dialog)
{
    return dialog.findChild<QRImageWidget*>(QStringLiteral("lblQRCode"));
}

// True when every pixel in rows from up to, but not including, to is opaque white; an empty range
// (from >= to) gives true.
bool whiteRows(const QImage& image, int from, int to)
{
    for (int y = from; y < to; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0xffffffff)
                return false;
    return true;
}

} // namespace

class TestReceiveRequestDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void pictureHoldsTheSymbolAndTheAddress();
    void lengthLimit_data();
    void lengthLimit();
    void modes();
    void copiesTheAddress();
    void savesPngAddingTheSuffix();
    void failedSaveIsReported();
    void cancelledSaveWritesNothing();
    void errorTextHasNothingToSave();
};

void TestReceiveRequestDialog::cleanup()
{
    GUIUtil::setSaveFileDialog({});
    WalletMessageBox::setHandler({});
}

void TestReceiveRequestDialog::pictureHoldsTheSymbolAndTheAddress()
{
    QString error;
    const QImage image = RenderQRCodeImage(kAddr, &error);
    QVERIFY(error.isEmpty());
    QCOMPARE(image.size(), QSize(300, 320));

    // Version 0 lets the library pick the smallest symbol that fits, at level L in 8-bit mode; the
    // comparison below holds only if the dialog renders with the same settings.
    QRcode* code = QRcode_encodeString(kAddr.toUtf8().constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    QVERIFY(code);
    // The symbol plus a 4-module white margin on each side, spread over 300 pixels: a width of 25
    // gives 33 modules of about 9.09 pixels each.
    const int modules = code->width + 8;
    const double scale = 300.0 / modules;
    // Every module's centre has its colour, the 4-module margin is white.
    for (int my = 0; my < modules; ++my) {
        for (int mx = 0; mx < modules; ++mx) {
            // Sampling at each module's centre keeps the rounding of the fractional scale away
            // from module edges.
            const int x = int((mx + 0.5) * scale);
            const int y = int((my + 0.5) * scale);
            bool dark = false;
            if (mx >= 4 && my >= 4 && mx < code->width + 4 && my < code->width + 4)
                dark = code->data[(my - 4) * code->width + (mx - 4)] & 1;
            QCOMPARE(image.pixel(x, y), dark ? 0xff000000 : 0xffffffff);
        }
    }
    QRcode_free(code);

    // The address is written in the strip under the symbol, nothing below row 312.
    QVERIFY(!whiteRows(image, 300, 312));
    QVERIFY(whiteRows(image, 312, 320));
}

void TestReceiveRequestDialog::lengthLimit_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("picture");
    // 255 characters still give a picture and 256 do not, which pins the limit between them.
    QTest::newRow("255") << 255 << true;
    QTest::newRow("256") << 256 << false;
}

void TestReceiveRequestDialog::lengthLimit()
{
    QFETCH(int, length);
    QFETCH(bool, picture);
    // The text goes in as the address, with no warning and no coin name.
    ReceiveRequestDialog dialog(nullptr, QString(length, QLatin1Char('a')), false, QString());
    QRImageWidget* label = pictureOf(dialog);
    QCOMPARE(!label->exportImage().isNull(), picture);
    // Without a picture, the widget shows the too-long message as its text instead.
    if (!picture)
        QCOMPARE(label->text(), QStringLiteral("Resulting URI too long, try to reduce the text for label / message."));
}

void TestReceiveRequestDialog::modes()
{
    // The third argument chooses the mode: false gives the plain details window, and true gives
    // the deposit window titled with the coin name, with its warning shown.
    ReceiveRequestDialog normal(nullptr, kAddr, false, QStringLiteral("BTY"));
    QCOMPARE(normal.windowTitle(), QStringLiteral("详情"));
    QVERIFY(normal.findChild<QWidget*>(QStringLiteral("WarnWidget"))->isHidden());
    QCOMPARE(normal.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close)->text(), QStringLiteral("关闭"));

    ReceiveRequestDialog warning(nullptr, kAddr, true, QStringLiteral("BTY"));
    QCOMPARE(warning.windowTitle(), QStringLiteral("BTY 充币"));
    QVERIFY(!warning.findChild<QWidget*>(QStringLiteral("WarnWidget"))->isHidden());
    QVERIFY(warning.findChild<QLabel*>(QStringLiteral("labelWarn"))->text().startsWith(QStringLiteral("请注意")));
}

void TestReceiveRequestDialog::copiesTheAddress()
{
    ReceiveRequestDialog dialog(nullptr, kAddr, false, QString());
    // Cleared first, so the comparison sees what the button put there and not an earlier
    // clipboard.
    QApplication::clipboard()->clear();
    dialog.findChild<QPushButton*>(QStringLiteral("btnCopyAddress"))->click();
    QCOMPARE(QApplication::clipboard()->text(), kAddr);

    QApplication::clipboard()->clear();
    pictureOf(dialog)->copyImage();
    QCOMPARE(QApplication::clipboard()->image().size(), QSize(300, 320));
}

void TestReceiveRequestDialog::savesPngAddingTheSuffix()
{
    QTemporaryDir dir;
    QString filter;
    // The save dialog reports the offered filter as chosen and returns a name without a suffix, so
    // .png must be added by the dialog itself.
    GUIUtil::setSaveFileDialog([&](QWidget*, const QString&, const QString&, const QString& f, QString* selected) {
        filter = f;
        *selected = f;
        return dir.filePath(QStringLiteral("code"));
    });
    ReceiveRequestDialog dialog(nullptr, kAddr, false, QString());
    dialog.findChild<QPushButton*>(QStringLiteral("btnSaveAs"))->click();
    QCOMPARE(filter, QStringLiteral("PNG Image (*.png)"));
    QImage saved(dir.filePath(QStringLiteral("code.png")));
    QCOMPARE(saved.size(), QSize(300, 320));
    // Converted so that the file read back compares, pixel for pixel, with a fresh render of the
    // same address.
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), RenderQRCodeImage(kAddr, nullptr));
}

void TestReceiveRequestDialog::failedSaveIsReported()
{
    QTemporaryDir dir;
    // The folder "missing" is never created, so the write fails and the message box must name the
    // path.
    const QString target = dir.filePath(QStringLiteral("missing/code.png"));
    GUIUtil::setSaveFileDialog(
        [&](QWidget*, const QString&, const QString&, const QString&, QString*) { return target; });
    QStringList boxes;
    WalletMessageBox::setHandler([&](const WalletMessageBox::Request& r) {
        boxes << r.text;
        return QMessageBox::Ok;
    });
    ReceiveRequestDialog dialog(nullptr, kAddr, false, QString());
    // Saved through the widget directly rather than through the dialog's button.
    pictureOf(dialog)->saveImage();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes.at(0).contains(target));
    QVERIFY(!QFile::exists(target));
}

void TestReceiveRequestDialog::cancelledSaveWritesNothing()
{
    QTemporaryDir dir;
    // An empty name is how the save dialog reports a cancel.
    GUIUtil::setSaveFileDialog(
        [](QWidget*, const QString&, const QString&, const QString&, QString*) { return QString(); });
    int boxes = 0;
    WalletMessageBox::setHandler([&](const WalletMessageBox::Request&) {
        ++boxes;
        return QMessageBox::Ok;
    });
    ReceiveRequestDialog dialog(nullptr, kAddr, false, QString());
    pictureOf(dialog)->saveImage();
    QCOMPARE(boxes, 0);
    // The temporary folder stays empty, so nothing was written under any name.
    QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

void TestReceiveRequestDialog::errorTextHasNothingToSave()
{
    int asked = 0;
    GUIUtil::setSaveFileDialog([&](QWidget*, const QString&, const QString&, const QString&, QString*) {
        ++asked;
        // Never reached, as asked must stay 0.
        return QStringLiteral("/tmp/never.png");
    });
    // 300 characters exceed the limit, so there is no image: neither save path may open the file
    // dialog, and copying puts no image on the clipboard.
    ReceiveRequestDialog dialog(nullptr, QString(300, QLatin1Char('x')), false, QString());
    QRImageWidget* label = pictureOf(dialog);
    QVERIFY(label->exportImage().isNull());
    label->saveImage();
    dialog.findChild<QPushButton*>(QStringLiteral("btnSaveAs"))->click();
    QCOMPARE(asked, 0);
    QApplication::clipboard()->clear();
    label->copyImage();
    QVERIFY(QApplication::clipboard()->image().isNull());
}

WALLET_TEST_MAIN(TestReceiveRequestDialog)
#include "tst_receiverequestdialog.moc"
