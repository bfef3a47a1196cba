#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QAbstractItemView;
class QDateTime;
class QFont;
class QFontMetrics;
class QLineEdit;
class QPoint;
class QWidget;

// Helpers shared by the windows.
namespace GUIUtil {

QString dateTimeStr(const QDateTime& datetime);
QString dateTimeStr(qint64 nTime);

// A font family with fixed pitch in this locale: "Monospace" when it resolves to such a font;
// under a Chinese locale fontconfig may resolve it to a proportional font that covers Chinese
// (Droid Sans Fallback), and then the first fixed-pitch family the font database holds for Latin
// text. "Monospace" when there is none.
QString fixedPitchFamily();
// Font for showing addresses: fixedPitchFamily() with the monospace style hint.
QFont coinAddressFont();
// The system's fixed-pitch font, in fixedPitchFamily() where the system's has no fixed pitch.
QFont fixedPitchFont();

// Address entry: the address validator (owned by parent) with at most kMaxAddressLength
// characters once blanks are dropped, and the address font.
constexpr int kMaxAddressLength = 35;
void setupAddressWidget(QLineEdit* widget, QWidget* parent);
void setupAmountWidget(QLineEdit* widget, QWidget* parent);
// Puts a text the program fills in (an address, a transaction) into a field, showing its start:
// QLineEdit::setText leaves the cursor, and so the view, at the end, which a field narrower than
// its text shows cut mid-letter at the left.
void setTextFromStart(QLineEdit* widget, const QString& text);

QString HtmlEscape(const QString& str, bool fMultiLine = false);
QString HtmlEscape(const std::string& str, bool fMultiLine = false);

// Text to the clipboard and to the X11 selection.
void setClipboard(const QString& str);
// The given role of the first selected row's column, as text, to the clipboard only.
void copyEntryData(QAbstractItemView* view, int column, int role = Qt::EditRole);

// Asks for a file name to save to, starting in the documents location when dir is empty, and
// appends the selected filter's suffix when the name has none. An empty result means cancelled.
QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                        QString* selectedSuffixOut);

// The dialog getSaveFileName shows; a test replaces it to pick the name (and the filter) itself.
// Arguments: parent, caption, start directory, filter, in/out selected filter. Returns the name.
using SaveFileDialog = std::function<QString(QWidget*, const QString&, const QString&, const QString&, QString*)>;
// Replaces the dialog; an empty one restores the platform dialog. Returns the previous one.
SaveFileDialog setSaveFileDialog(SaveFileDialog dialog);

// Asks for an existing directory (directories only), starting at dir. Empty means cancelled.
QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir);

// The dialog getExistingDirectory shows; a test replaces it to pick the directory itself.
// Arguments: parent, caption, start directory. Returns the directory.
using ExistingDirectoryDialog = std::function<QString(QWidget*, const QString&, const QString&)>;
// Replaces the dialog; an empty one restores the platform dialog. Returns the previous one.
ExistingDirectoryDialog setExistingDirectoryDialog(ExistingDirectoryDialog dialog);

// text as it fits into width pixels of fm's font: whole, or shortened at its end with "…".
QString elideRight(const QString& text, const QFontMetrics& fm, int width);
// text as it fits into width pixels: whole, or with "…" for its middle, so both ends stay.
QString elideMiddle(const QString& text, const QFontMetrics& fm, int width);

// The suffix named by a filter such as "Comma separated file (*.csv)", or empty.
QString filterSuffix(const QString& filter);

Qt::ConnectionType blockingGUIThreadConnection();

bool checkPoint(const QPoint& p, const QWidget* w);
bool isObscured(QWidget* w);

// Turns long plain-text tooltips into rich text, so that Qt wraps them.
class ToolTipToRichTextFilter : public QObject
{
    Q_OBJECT

public:
    explicit ToolTipToRichTextFilter(int size_threshold, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* obj, QEvent* evt) override;

private:
    int size_threshold;
};

// Keeps a window at least as large as its layout needs: its minimum no smaller than the layout's,
// and, when shown or laid out again, as high as its wrapped texts need at its width. A form's own
// size and minimum stay where the texts fit (96 DPI); larger fonts (120, 144 DPI) grow the window.
class GrowToLayout : public QObject
{
    Q_OBJECT

public:
    // Watches window, which owns the watcher.
    static void install(QWidget* window);

protected:
    bool eventFilter(QObject* obj, QEvent* evt) override;

private:
    explicit GrowToLayout(QWidget* window);
};

// The command-line usage; always printed, never shown.
class HelpMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    explicit HelpMessageBox(QWidget* parent = nullptr);

    void printToConsole();
    void showOrPrint();

private:
    QString header;
    QString coreOptions;
    QString uiOptions;
};

} // namespace GUIUtil
