#include "guiutil.h"

#include "coinaddressvalidator.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDoubleValidator>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextBoundaryFinder>
#include <QVector>
#include <QTextDocument>
#include <QThread>

#include <cstdio>

namespace GUIUtil {

namespace {

SaveFileDialog& saveFileDialog()
{
    static SaveFileDialog dialog;
    return dialog;
}

ExistingDirectoryDialog& existingDirectoryDialog()
{
    static ExistingDirectoryDialog dialog;
    return dialog;
}

} // namespace

QString dateTimeStr(const QDateTime& date)
{
    return QLocale::system().toString(date.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           date.toString(QStringLiteral("hh:mm"));
}

QString dateTimeStr(qint64 nTime)
{
    return dateTimeStr(QDateTime::fromSecsSinceEpoch(qint64(quint32(nTime))));
}

QString fixedPitchFamily()
{
    // fontconfig is asked for "Monospace" with the locale's language, and ranks a font that covers
    // it above the fixed-pitch ones.
    const QString generic = QStringLiteral("Monospace");
    QFont font(generic);
    font.setStyleHint(QFont::Monospace);
    if (QFontInfo(font).fixedPitch())
        return generic;
    QFontDatabase database;
    for (const QString& family : database.families(QFontDatabase::Latin)) {
        if (database.isPrivateFamily(family) || !database.isFixedPitch(family))
            continue;
        // "Monospace" itself is listed as fixed-pitch, and resolves as above.
        const QFontInfo info{QFont(family)};
        if (info.fixedPitch() && family.startsWith(info.family()))
            return family;
    }
    return generic;
}

QFont coinAddressFont()
{
    QFont font(fixedPitchFamily());
    font.setStyleHint(QFont::Monospace);
    return font;
}

QFont fixedPitchFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!QFontInfo(font).fixedPitch())
        font.setFamily(fixedPitchFamily());
    return font;
}

void setupAddressWidget(QLineEdit* widget, QWidget* parent)
{
    // The limit counts the address without the blanks the validator drops: the line edit's own
    // maximum length would cut a pasted " address \n" before the validator sees it.
    widget->setValidator(new CoinAddressValidator(parent, kMaxAddressLength));
    widget->setFont(coinAddressFont());
}

void setupAmountWidget(QLineEdit* widget, QWidget* parent)
{
    auto* amountValidator = new QDoubleValidator(parent);
    amountValidator->setDecimals(8);
    amountValidator->setBottom(0.0);
    widget->setValidator(amountValidator);
    widget->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void setTextFromStart(QLineEdit* widget, const QString& text)
{
    widget->setText(text);
    widget->setCursorPosition(0);
}

QString HtmlEscape(const QString& str, bool fMultiLine)
{
    QString escaped = str.toHtmlEscaped();
    if (fMultiLine)
        escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>\n"));
    return escaped;
}

QString HtmlEscape(const std::string& str, bool fMultiLine)
{
    return HtmlEscape(QString::fromStdString(str), fMultiLine);
}

void setClipboard(const QString& str)
{
    QApplication::clipboard()->setText(str, QClipboard::Clipboard);
    QApplication::clipboard()->setText(str, QClipboard::Selection);
}

void copyEntryData(QAbstractItemView* view, int column, int role)
{
    if (!view || !view->selectionModel())
        return;
    const QModelIndexList selection = view->selectionModel()->selectedRows(column);
    if (!selection.isEmpty())
        QApplication::clipboard()->setText(selection.at(0).data(role).toString());
}

QString elideRight(const QString& text, const QFontMetrics& fm, int width)
{
    if (fm.horizontalAdvance(text) <= width)
        return text;
    // Not QFontMetrics::elidedText: where the font's first family has no "…" (as some Chinese
    // fonts chosen for the Chinese locale), it leaves the mark out and the text reads as cut.
    const QString ellipsis(QChar(0x2026));
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.toEnd();
    int keep = text.size();
    while (keep > 0 && fm.horizontalAdvance(text.left(keep) + ellipsis) > width)
        keep = graphemes.toPreviousBoundary();
    return text.left(qMax(0, keep)) + ellipsis;
}

QString elideMiddle(const QString& text, const QFontMetrics& fm, int width)
{
    if (fm.horizontalAdvance(text) <= width)
        return text;
    // As elideRight, without QFontMetrics::elidedText; graphemes stay whole.
    const QString ellipsis(QChar(0x2026));
    QVector<int> bounds;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    for (int at = 0; at >= 0; at = graphemes.toNextBoundary())
        bounds.append(at);
    const int count = bounds.size() - 1;
    for (int keep = count - 1; keep > 0; --keep) {
        const int head = (keep + 1) / 2;
        const QString shown = text.left(bounds.at(head)) + ellipsis + text.mid(bounds.at(count - (keep - head)));
        if (fm.horizontalAdvance(shown) <= width)
            return shown;
    }
    return ellipsis;
}

namespace {

// Whether a widget shown in window is given less height than a layout would give it at the least:
// a label less than its text needs (a wrapped one at its width), any other widget less than its minimum.
bool squeezed(const QWidget* window)
{
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
        if (widget->isWindow() || !widget->isVisibleTo(window) ||
            widget->sizePolicy().verticalPolicy() == QSizePolicy::Ignored)
            continue;
        const auto* label = qobject_cast<const QLabel*>(widget);
        int need = widget->minimumHeight() > 0 ? widget->minimumHeight() : widget->minimumSizeHint().height();
        if (label)
            need = qMax(widget->minimumHeight(),
                        label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height());
        if (widget->height() < qMin(need, widget->maximumHeight()))
            return true;
    }
    return false;
}

} // namespace

GrowToLayout::GrowToLayout(QWidget* window) : QObject(window) {}

void GrowToLayout::install(QWidget* window)
{
    window->installEventFilter(new GrowToLayout(window));
}

bool GrowToLayout::eventFilter(QObject* obj, QEvent* evt)
{
    auto* window = qobject_cast<QWidget*>(obj);
    if (!window || !window->layout() || (evt->type() != QEvent::Show && evt->type() != QEvent::LayoutRequest))
        return QObject::eventFilter(obj, evt);
    QLayout* layout = window->layout();
    layout->activate();
    // A minimum set in the form leaves the layout's own out of account; the larger one counts (and
    // setting it grows the window to it).
    const QSize least = window->minimumSize().expandedTo(layout->totalMinimumSize());
    if (least != window->minimumSize())
        window->setMinimumSize(least);
    // The layout's minimum counts a wrapped text as one line, so a window that fits it may still
    // squeeze its widgets under a text wrapped to more lines: it then takes the height the layout
    // prefers at its width, which counts every line.
    QSize size = window->size();
    if (layout->hasHeightForWidth() && squeezed(window))
        size.setHeight(qMax(size.height(), layout->totalHeightForWidth(size.width())));
    if (size != window->size())
        window->resize(size);
    return QObject::eventFilter(obj, evt);
}

QString filterSuffix(const QString& filter)
{
    static const QRegularExpression filterRe(
        QRegularExpression::anchoredPattern(QStringLiteral(".* \\(\\*\\.(.*)[ \\)]")));
    const QRegularExpressionMatch match = filterRe.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

SaveFileDialog setSaveFileDialog(SaveFileDialog dialog)
{
    SaveFileDialog previous = std::move(saveFileDialog());
    saveFileDialog() = std::move(dialog);
    return previous;
}

ExistingDirectoryDialog setExistingDirectoryDialog(ExistingDirectoryDialog dialog)
{
    ExistingDirectoryDialog previous = std::move(existingDirectoryDialog());
    existingDirectoryDialog() = std::move(dialog);
    return previous;
}

QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    if (const ExistingDirectoryDialog& dialog = existingDirectoryDialog())
        return dialog(parent, caption, dir);
    return QFileDialog::getExistingDirectory(parent, caption, dir, QFileDialog::ShowDirsOnly);
}

QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                        QString* selectedSuffixOut)
{
    QString selectedFilter;
    QString myDir = dir;
    if (myDir.isEmpty())
        myDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);

    QString result;
    if (const SaveFileDialog& dialog = saveFileDialog())
        result = dialog(parent, caption, myDir, filter, &selectedFilter);
    else
        result = QFileDialog::getSaveFileName(parent, caption, myDir, filter, &selectedFilter);

    const QString selectedSuffix = filterSuffix(selectedFilter);

    // Add the suffix of the chosen filter when the user typed a name without one.
    if (!result.isEmpty() && QFileInfo(result).suffix().isEmpty() && !selectedSuffix.isEmpty()) {
        if (!result.endsWith(QLatin1Char('.')))
            result.append(QLatin1Char('.'));
        result.append(selectedSuffix);
    }

    if (selectedSuffixOut)
        *selectedSuffixOut = selectedSuffix;
    return result;
}

Qt::ConnectionType blockingGUIThreadConnection()
{
    if (QThread::currentThread() != qApp->thread())
        return Qt::BlockingQueuedConnection;
    return Qt::DirectConnection;
}

bool checkPoint(const QPoint& p, const QWidget* w)
{
    const QWidget* atW = QApplication::widgetAt(w->mapToGlobal(p));
    if (!atW)
        return false;
    return atW->window() == w;
}

bool isObscured(QWidget* w)
{
    return !(checkPoint(QPoint(0, 0), w) && checkPoint(QPoint(w->width() - 1, 0), w) &&
             checkPoint(QPoint(0, w->height() - 1), w) && checkPoint(QPoint(w->width() - 1, w->height() - 1), w) &&
             checkPoint(QPoint(w->width() / 2, w->height() / 2), w));
}

ToolTipToRichTextFilter::ToolTipToRichTextFilter(int _size_threshold, QObject* parent)
    : QObject(parent), size_threshold(_size_threshold)
{
}

bool ToolTipToRichTextFilter::eventFilter(QObject* obj, QEvent* evt)
{
    if (evt->type() == QEvent::ToolTipChange) {
        if (auto* widget = qobject_cast<QWidget*>(obj)) {
            const QString tooltip = widget->toolTip();
            if (tooltip.size() > size_threshold && !tooltip.startsWith(QLatin1String("<qt>")) &&
                !Qt::mightBeRichText(tooltip)) {
                // Prefixed with <qt>, Qt word-wraps the tooltip.
                widget->setToolTip(QStringLiteral("<qt>") + HtmlEscape(tooltip, true) + QStringLiteral("<qt/>"));
                return true;
            }
        }
    }
    return QObject::eventFilter(obj, evt);
}

HelpMessageBox::HelpMessageBox(QWidget* parent) : QMessageBox(parent)
{
    header = tr("korvane-qt") + QLatin1Char(' ') + tr("version") + QLatin1Char(' ') + QStringLiteral("\n\n") +
             tr("Usage:") + QStringLiteral("\n") + QStringLiteral("  korvane-qt [") + tr("command-line options") +
             QStringLiteral("]                     ") + QStringLiteral("\n");

    auto option = [](const char* column, const QString& description) {
        return QString::fromLatin1(column).leftJustified(25) + description + QLatin1Char('\n');
    };
    uiOptions = tr("UI options") + QStringLiteral(":\n") +
                option("  -lang=<lang>", tr("Set language, for example \"de_DE\" (default: system locale)")) +
                option("  -min", tr("Start minimized")) +
                option("  -splash", tr("Show splash screen on startup (default: 1)"));

    setWindowTitle(tr("korvane-qt"));
    setTextFormat(Qt::PlainText);
    // The em spaces widen the box so that the usage is not wrapped.
    setText(header + QString(50, QChar(0x2003)));
    setDetailedText(coreOptions + QStringLiteral("\n") + uiOptions);
}

void HelpMessageBox::printToConsole()
{
    const QString strUsage = header + QStringLiteral("\n") + coreOptions + QStringLiteral("\n") + uiOptions;
    std::fputs(strUsage.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void HelpMessageBox::showOrPrint()
{
    printToConsole();
}

} // namespace GUIUtil
