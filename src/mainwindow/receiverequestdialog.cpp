/*
 * Draws an address as a QR picture with libqrencode and shows it in a label that can be dragged
 * out, saved as PNG or copied. The dialog renders once, from its constructor through update().
 * When rendering fails, the label shows the error text instead and holds no pixmap, so every label
 * action finds no picture and does nothing.
 */
#include "receiverequestdialog.h"
#include "ui_receiverequestdialog.h"

#include "functionui/messagebox.h"
#include "widgets/guiutil.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QLoggingCategory>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>

#include <qrencode.h>

Q_LOGGING_CATEGORY(lcReceiveDialog, "korvane.receivedialog", QtInfoMsg)

QImage RenderQRCodeImage(const QString& text, QString* errorOut)
{
    // The limit counts QString characters before UTF-8 encoding, so a 256-character text is
    // refused without calling the encoder.
    if (text.size() > kMaxQRCodeText) {
        if (errorOut)
            *errorOut = QCoreApplication::translate(
                "ReceiveRequestDialog", "Resulting URI too long, try to reduce the text for label / message.");
        return QImage();
    }

    // Version 0 lets the library pick the smallest symbol that fits; low error correction, 8-bit
    // mode, case-sensitive.
    QRcode* code = QRcode_encodeString(text.toUtf8().constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    if (!code) {
        if (errorOut)
            *errorOut = QCoreApplication::translate("ReceiveRequestDialog", "Error encoding URI into QR Code.");
        return QImage();
    }

    const int width = code->width;
    // Four white modules on each side: a 25-module symbol becomes a 33 x 33 image, one pixel per
    // module.
    QImage modules(width + 8, width + 8, QImage::Format_RGB32);
    modules.fill(0xffffff);
    const unsigned char* p = code->data;
    for (int y = 0; y < width; ++y) {
        for (int x = 0; x < width; ++x) {
            // Only the lowest bit of each data byte is read; it marks a dark module.
            modules.setPixel(x + 4, y + 4, (*p & 1) ? 0x000000 : 0xffffff);
            ++p;
        }
    }
    // Freed only after the loop, since p walks the symbol's own data.
    QRcode_free(code);

    QImage canvas(300, 320, QImage::Format_RGB32);
    canvas.fill(0xffffff);
    QPainter painter(&canvas);
    // Fast scaling keeps the modules as hard-edged blocks; a 33-pixel image becomes about 9 pixels
    // per module.
    painter.drawImage(0, 0, modules.scaled(300, 300, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    QFont font = GUIUtil::fixedPitchFont();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 300, 312), Qt::AlignBottom | Qt::AlignCenter, text);
    painter.end();
    return canvas;
}

QRImageWidget::QRImageWidget(QWidget* parent) : QLabel(parent), contextMenu(new QMenu(this))
{
    auto* saveImageAction = new QAction(tr("保存二维码"), this);
    connect(saveImageAction, &QAction::triggered, this, &QRImageWidget::saveImage);
    contextMenu->addAction(saveImageAction);
    auto* copyImageAction = new QAction(tr("拷贝二维码"), this);
    connect(copyImageAction, &QAction::triggered, this, &QRImageWidget::copyImage);
    contextMenu->addAction(copyImageAction);
}

bool QRImageWidget::hasPicture() const
{
    // A label showing only text, such as the error from update(), has a null pixmap and counts as
    // no picture.
    return !pixmap(Qt::ReturnByValue).isNull();
}

QImage QRImageWidget::exportImage()
{
    if (!hasPicture())
        return QImage();
    return pixmap(Qt::ReturnByValue).toImage();
}

void QRImageWidget::mousePressEvent(QMouseEvent* event)
{
    // A left press starts the drag at once, carrying the picture as image data; any other press,
    // or no picture, keeps QLabel's handling.
    if (event->button() == Qt::LeftButton && hasPicture()) {
        event->accept();
        auto* mimeData = new QMimeData;
        mimeData->setImageData(exportImage());
        auto* drag = new QDrag(this);
        drag->setMimeData(mimeData);
        drag->exec();
    } else {
        QLabel::mousePressEvent(event);
    }
}

void QRImageWidget::saveImage()
{
    if (!hasPicture())
        return;
    const QString fn = GUIUtil::getSaveFileName(this, tr("保存二维码"), QString(), tr("PNG Image (*.png)"), nullptr);
    // An empty name means the file dialog was cancelled.
    if (fn.isEmpty())
        return;
    // QImage::save picks the format from the file suffix; a failure is logged and also shown to
    // the user.
    if (!exportImage().save(fn)) {
        qCWarning(lcReceiveDialog) << "Could not save the QR code to" << fn;
        WalletMessageBox::critical(this, tr("保存二维码"), tr("无法保存图片到 %1。").arg(fn));
    }
}

void QRImageWidget::copyImage()
{
    if (!hasPicture())
        return;
    QApplication::clipboard()->setImage(exportImage());
}

void QRImageWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (!hasPicture())
        return;
    contextMenu->exec(event->globalPos());
}

ReceiveRequestDialog::ReceiveRequestDialog(QWidget* parent, QString address, bool warning, QString name)
    : QDialog(parent), ui(new Ui_ReceiveRequestDialog), m_strAddress(std::move(address))
{
    ui->setupUi(this);
    // Only the close button stays in the title bar.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);

    ui->WarnWidget->setVisible(warning);
    if (warning) {
        // clang-format off
        ui->labelWarn->setText(tr("请注意：\r\n严禁向该地址转入非该钱包资产，误转入的其他资产将无法找回；\r\n需要 12 个网络确认后才能到账，最低手续费 0.001。"));
        // clang-format on
        setWindowTitle(name + tr(" 充币"));
    } else {
        setWindowTitle(tr("详情"));
    }
    ui->buttonBox->button(QDialogButtonBox::Close)->setText(tr("关闭"));

    // This is the class's own update(), which hides QWidget::update(): it renders the QR picture
    // into the label.
    update();

    connect(ui->btnSaveAs, &QPushButton::clicked, ui->lblQRCode, &QRImageWidget::saveImage);
}

ReceiveRequestDialog::~ReceiveRequestDialog()
{
    delete ui;
}

void ReceiveRequestDialog::on_btnCopyAddress_clicked()
{
    GUIUtil::setClipboard(m_strAddress);
}

void ReceiveRequestDialog::update()
{
    ui->lblQRCode->setText(m_strAddress);
    QString error;
    const QImage picture = RenderQRCodeImage(m_strAddress, &error);
    if (picture.isNull()) {
        ui->lblQRCode->setText(error);
        return;
    }
    ui->lblQRCode->setPixmap(QPixmap::fromImage(picture));
    // Enabled here, once a picture is in the label.
    ui->btnSaveAs->setEnabled(true);
}
