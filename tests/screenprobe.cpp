// Linked only into korvane-qt-test. When KORVANE_TEST_SCREEN_REPORT names a folder, the wallet
// reports how its windows lie on the screen, as a user meets them: the main window once its
// balances and history are in, then the passphrase dialog opened from the Settings menu, or the
// mnemonic wizard when the node has no wallet yet. Each window's frame, the screen's available
// area, its scale, the texts that do not fit (labelfit.h) and the fields that show their text cut
// at the start, and the pictures drawn enlarged, go to report.json in that folder, and a picture of the window to
// <class>.png.

#include "labelfit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>
#include <QtMath>

namespace {

const char* const kReportDir = "KORVANE_TEST_SCREEN_REPORT";

QJsonObject rectObject(const QRect& r)
{
    return QJsonObject{{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}};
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

// Pictures the window draws from fewer pixels than the screen gives them, so enlarged and soft:
// label pixmaps and button icons.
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
        const QSize drawn = button->icon().actualSize(button->iconSize() * ratio);
        if (drawn.width() < qFloor(button->iconSize().width() * ratio))
            blurred << QStringLiteral("button %1's icon has %2 pixels for %3")
                           .arg(button->objectName())
                           .arg(drawn.width())
                           .arg(button->iconSize().width() * ratio);
    }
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
    // Ready once it is on show and has kept its place and size for a few looks.
    bool settled(QWidget* window)
    {
        for (int level = 0; level < 32; ++level)
            QCoreApplication::sendPostedEvents();
        const QRect now = window->frameGeometry();
        QRect& last = m_lastFrame[window->metaObject()->className()];
        int& calm = m_calm[window->metaObject()->className()];
        calm = now == last ? calm + 1 : 0;
        last = now;
        return calm >= 5;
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
                                     {"frame", rectObject(window->frameGeometry())},
                                     {"geometry", rectObject(window->geometry())},
                                     {"available", rectObject(screen->availableGeometry())},
                                     {"screen", rectObject(screen->geometry())},
                                     {"devicePixelRatio", window->devicePixelRatioF()},
                                     {"logicalDpi", window->logicalDpiX()},
                                     {"cut", QJsonArray::fromStringList(cut)},
                                     {"fields", QJsonArray::fromStringList(fieldsCutAtTheStart(window))},
                                     {"blurred", QJsonArray::fromStringList(blurredPictures(window))}});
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
                writeReport();
                QPointer<QDialog> dialog = qobject_cast<QDialog*>(window);
                QTimer::singleShot(0, window, [dialog] {
                    if (dialog)
                        dialog->reject();
                });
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
};

void installProbe()
{
    const QString dir = qEnvironmentVariable(kReportDir);
    if (!dir.isEmpty() && QDir().mkpath(dir))
        new ScreenProbe(dir);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
