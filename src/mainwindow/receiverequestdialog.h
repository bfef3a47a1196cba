#pragma once

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QString>

class QMenu;
class Ui_ReceiveRequestDialog;

// The longest text the QR dialog encodes.
constexpr int kMaxQRCodeText = 255;

// The 300 x 320 picture of the QR dialog: the symbol with a 4-module white margin scaled to the
// top 300 x 300, the text centred under it. A null image, with errorOut set, when the text is too
// long or cannot be encoded.
QImage RenderQRCodeImage(const QString& text, QString* errorOut);

// A label showing the QR picture, with a context menu to save or copy it, and dragging it out.
class QRImageWidget : public QLabel
{
    Q_OBJECT

public:
    explicit QRImageWidget(QWidget* parent = nullptr);

    // The shown picture, or a null image when the label shows none.
    QImage exportImage();

public slots:
    void saveImage();
    void copyImage();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool hasPicture() const;

    QMenu* contextMenu;
};

// Shows one address as a QR code, with buttons to copy the address and save the picture.
class ReceiveRequestDialog : public QDialog
{
    Q_OBJECT

public:
    ReceiveRequestDialog(QWidget* parent, QString address, bool warning, QString name);
    ~ReceiveRequestDialog() override;

private slots:
    void on_btnCopyAddress_clicked();
    void update();

private:
    Ui_ReceiveRequestDialog* ui;
    QString m_strAddress;
};
