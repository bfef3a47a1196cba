// Linked only into korvane-qt-test. When KORVANE_TEST_SCREEN_REPORT names a folder, the wallet
// reports how its windows lie on the screen, as a user meets them: the main window once its
// balances and history are in, then the passphrase dialog opened from the Settings menu, the node
// console and the About dialog from the Help menu; or the mnemonic wizard when the node has no
// wallet yet. Each window's frame (once the window manager has framed it), the screen's available
// area, its scale, the texts that do not fit or lie over another widget (labelfit.h), the fields
// that show their text cut at the start, the pictures drawn enlarged and those cut by their label
// go to report.json in that folder, and a picture of the window to <class>.png.

#include "app/walletstartup.h"
#include "labelfit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QSaveFile>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QtMath>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

const char* const kReportDir = "KORVANE_TEST_SCREEN_REPORT";

QJsonObject rectObject(const QRect& r)
{
    return QJsonObject{{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}};
}

// The X server the wallet's windows are on: -display on the command line names it over DISPLAY.
QByteArray walletDisplay()
{
    QFile cmdline(QStringLiteral("/proc/self/cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArrayList arguments = cmdline.readAll().split('\0');
    arguments.removeLast(); // after the last argument's NUL
    return ReadQtDisplayChoice(arguments, qgetenv("QT_QPA_PLATFORM")).display;
}

// The window manager's frame around the window as it states it (_NET_FRAME_EXTENTS), in the
// window's device-independent pixels; null until it has. Qt's own frame geometry can hold the
// margins it guessed before the window was framed.
QRect statedFrame(QWidget* window)
{
    static const QByteArray display = walletDisplay();
    static xcb_connection_t* const connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    if (QGuiApplication::platformName() != QLatin1String("xcb") || xcb_connection_has_error(connection))
        return window->frameGeometry();
    static const xcb_atom_t extents = [] {
        const char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, xcb_window_t(window->winId()), extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    QRect frame;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        // left, right, top, bottom, in device pixels
        const auto* margins = static_cast<const quint32*>(xcb_get_property_value(reply));
        const qreal ratio = window->devicePixelRatioF();
        auto up = [ratio](quint32 pixels) { return qCeil(pixels / ratio); };
        if (margins[0] + margins[1] + margins[2] + margins[3] > 0)
            frame = window->geometry().adjusted(-up(margins[0]), -up(margins[2]), up(margins[1]), up(margins[3]));
    }
    std::free(reply);
    return frame;
}

// Fields wider text than they show, whose view does not start at the text's start.
QStringList fieldsCutAtTheStart(QWidget* window)
{
    QStringList cut;
    const QList<QLineEdit*> edits = window->findChildren<QLineEdit*>();
    for (QLineEdit* edit : edits) {
        if (!edit->isVisibleTo(window) || edit->text().isEmpty() || edit->echoMode() != QLineEdit::Normal ||
            edit->hasFocus())
            continue;
        if (edit->fontMetrics().horizontalAdvance(edit->text()) > edit->contentsRect().width() &&
            edit->cursorPosition() != 0)
            cut << QStringLiteral("field %1 \"%2\" shows its end").arg(edit->objectName(), edit->text().left(40));
    }
    return cut;
}

// Pictures a text view draws from fewer pixels than the screen gives them: the images of its
// document, at the size its <img> tags give them or, without one, their own.
QStringList blurredDocumentImages(QTextEdit* edit, qreal ratio)
{
    QStringList blurred;
    QTextDocument* document = edit->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QTextImageFormat image = format.toImageFormat();
            const QVariant resource = document->resource(QTextDocument::ImageResource, QUrl(image.name()));
            const QImage drawn =
                resource.type() == QVariant::Pixmap ? resource.value<QPixmap>().toImage() : resource.value<QImage>();
            if (drawn.isNull()) {
                blurred << QStringLiteral("%1 image %2 is missing").arg(edit->objectName(), image.name());
                continue;
            }
            const qreal width = image.width() > 0 ? image.width() : drawn.width() / drawn.devicePixelRatio();
            if (drawn.width() < qFloor(width * ratio))
                blurred << QStringLiteral("%1 image %2 has %3 pixels for %4")
                               .arg(edit->objectName(), image.name())
                               .arg(drawn.width())
                               .arg(width * ratio);
        }
    }
    return blurred;
}

// Label pictures larger than the label shows them: cut at its edges.
QStringList clippedPictures(QWidget* window)
{
    QStringList clipped;
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    for (QLabel* label : labels) {
        const QPixmap pixmap = label->pixmap(Qt::ReturnByValue);
        if (!label->isVisibleTo(window) || pixmap.isNull() || label->hasScaledContents())
            continue;
        const QSizeF size = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
        const QRect room = label->contentsRect();
        if (size.width() > room.width() + 0.01 || size.height() > room.height() + 0.01)
            clipped << QStringLiteral("label %1's %2x%3 picture has %4x%5")
                           .arg(label->objectName())
                           .arg(size.width())
                           .arg(size.height())
                           .arg(room.width())
                           .arg(room.height());
    }
    return clipped;
}

// Pictures the window draws from fewer pixels than the screen gives them, so enlarged and soft:
// label pixmaps, button icons and the images in text views.
QStringList blurredPictures(QWidget* window)
{
    QStringList blurred;
    const qreal ratio = window->devicePixelRatioF();
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    for (QLabel* label : labels) {
        const QPixmap pixmap = label->pixmap(Qt::ReturnByValue);
        if (label->isVisibleTo(window) && !pixmap.isNull() && pixmap.devicePixelRatio() < ratio - 0.01)
            blurred << QStringLiteral("label %1 drawn at %2 pixels a point")
                           .arg(label->objectName())
                           .arg(pixmap.devicePixelRatio());
    }
    const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        if (!button->isVisibleTo(window) || button->icon().isNull())
            continue;
        // Drawn from the pixmap the icon gives for its size; one whose ratio is below the screen's
        // is enlarged. (Where only the fonts grow the icon size does too, and a smaller image is
        // drawn as it is, pixel for pixel.)
        const QPixmap drawn = button->icon().pixmap(button->iconSize());
        if (drawn.devicePixelRatio() < ratio - 0.01)
            blurred << QStringLiteral("button %1's icon has %2 pixels for %3")
                           .arg(button->objectName())
                           .arg(drawn.width())
                           .arg(button->iconSize().width() * ratio);
    }
    const QList<QTextEdit*> edits = window->findChildren<QTextEdit*>();
    for (QTextEdit* edit : edits)
        if (edit->isVisibleTo(window))
            blurred << blurredDocumentImages(edit, ratio);
    return blurred;
}

class ScreenProbe : public QObject
{
public:
    explicit ScreenProbe(const QString& dir) : QObject(qApp), m_dir(dir)
    {
        connect(&m_timer, &QTimer::timeout, this, &ScreenProbe::tick);
        m_timer.start(200);
    }

private:
    // Ready once it is on show, framed by the window manager (which a busy machine may leave for
    // a while) and has kept its place and size for a few looks. One the window manager leaves
    // unframed is taken after half a minute as it stands, for the test to find it so.
    bool settled(QWidget* window)
    {
        for (int level = 0; level < 32; ++level)
            QCoreApplication::sendPostedEvents();
        const QRect now = statedFrame(window);
        const bool framed = now.contains(window->geometry()) && now != window->geometry();
        QRect& last = m_lastFrame[window->metaObject()->className()];
        int& calm = m_calm[window->metaObject()->className()];
        int& looks = m_looks[window->metaObject()->className()];
        calm = now == last && framed ? calm + 1 : 0;
        last = now;
        return calm >= 5 || ++looks >= 150;
    }

    static bool mainWindowFilled(QWidget* window)
    {
        const auto* available = window->findChild<QLabel*>(QStringLiteral("labelAvailable"));
        if (!available || available->text().isEmpty())
            return false;
        const QList<QAbstractItemView*> views = window->findChildren<QAbstractItemView*>();
        for (QAbstractItemView* view : views)
            if (view->objectName() == QLatin1String("listTransactions") && view->model() &&
                view->model()->rowCount() > 0)
                return true;
        return false;
    }

    void record(QWidget* window)
    {
        const QString name = QString::fromLatin1(window->metaObject()->className());
        QScreen* screen = window->screen();
        const QStringList cut = cutLabels(window);
        const QString picture = m_dir + QLatin1Char('/') + name + QStringLiteral(".png");
        window->grab().save(picture);
        m_windows.append(QJsonObject{{"class", name},
                                     {"frame", rectObject(statedFrame(window))},
                                     {"geometry", rectObject(window->geometry())},
                                     {"available", rectObject(screen->availableGeometry())},
                                     {"screen", rectObject(screen->geometry())},
                                     {"devicePixelRatio", window->devicePixelRatioF()},
                                     {"logicalDpi", window->logicalDpiX()},
                                     {"cut", QJsonArray::fromStringList(cut)},
                                     {"fields", QJsonArray::fromStringList(fieldsCutAtTheStart(window))},
                                     {"blurred", QJsonArray::fromStringList(blurredPictures(window))},
                                     {"clipped", QJsonArray::fromStringList(clippedPictures(window))}});
        m_done << name;
    }

    void writeReport()
    {
        QSaveFile file(m_dir + QStringLiteral("/report.json"));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QJsonDocument(QJsonObject{{"windows", m_windows}}).toJson());
            file.commit();
        }
        m_timer.stop();
    }

    // Closes the dialog, then opens the main window's action named, as the user would.
    void closeThenTrigger(QWidget* window, const QString& action)
    {
        QPointer<QDialog> dialog = qobject_cast<QDialog*>(window);
        QPointer<QAction> next;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!next && !action.isEmpty() && top->metaObject()->className() == QByteArray("MainUI"))
                next = top->findChild<QAction*>(action);
        QTimer::singleShot(0, this, [dialog, next] {
            if (dialog)
                dialog->reject();
            if (next)
                next->trigger();
        });
    }

    void tick()
    {
        const QList<QWidget*> windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            if (!window->isVisible())
                continue;
            const QString name = QString::fromLatin1(window->metaObject()->className());
            if (m_done.contains(name))
                continue;
            if (name == QLatin1String("SeedUi") && settled(window)) {
                record(window);
                writeReport();
                return;
            }
            if (name == QLatin1String("MainUI") && mainWindowFilled(window) && settled(window)) {
                record(window);
                // As the user opens it: the Settings menu's unlock, which runs the dialog modally.
                if (auto* unlock = window->findChild<QAction*>(QStringLiteral("unlockWalletAction")))
                    QTimer::singleShot(0, unlock, &QAction::trigger);
                return;
            }
            if (name == QLatin1String("AskPassphraseDialog") && settled(window)) {
                record(window);
                closeThenTrigger(window, QStringLiteral("consoleAction"));
                return;
            }
            if (name == QLatin1String("CliConsole") && settled(window)) {
                record(window);
                closeThenTrigger(window, QStringLiteral("aboutAction"));
                return;
            }
            if (name == QLatin1String("AboutDialog") && settled(window)) {
                record(window);
                writeReport();
                closeThenTrigger(window, QString());
                return;
            }
        }
    }

    QString m_dir;
    QTimer m_timer;
    QJsonArray m_windows;
    QStringList m_done;
    QHash<QString, QRect> m_lastFrame;
    QHash<QString, int> m_calm;
    QHash<QString, int> m_looks;
};

void installProbe()
{
    const QString dir = qEnvironmentVariable(kReportDir);
    if (!dir.isEmpty() && QDir().mkpath(dir))
        new ScreenProbe(dir);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
