// Draws the wallet's widgets in one colour theme and saves each page as a PNG, so the look can
// be checked by eye (scripts/screenshots.sh runs it for both themes).
//   korvane-screenshots --theme yellow|blue [--lang en|zh_CN] --out <dir> [page...]
// With --lang the program's translation for that language is installed and the files are named
// <theme>-<lang>-<page>.png; the localised application name follows the system locale (LANG).
// A new window gets its page by adding an entry to pages().

#include "addressbook/addresslistui.h"
#include "addressbook/addresstablemodel.h"
#include "addressbook/editaddressdialog.h"
#include "addressbook/friendsaddrlistxml.h"
#include "connector/methodmap.h"
#include "datadir/changedirdialog.h"
#include "node/closeingdialog.h"
#include "devnodefixture.h"
#include "functionui/basefuntion.h"
#include "datadir/introdialog.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/aboutdialog.h"
#include "mainwindow/addressui.h"
#include "mainwindow/cliconsole.h"
#include "mainwindow/homepageui.h"
#include "mainwindow/mainui.h"
#include "mainwindow/offlineminingdialog.h"
#include "mainwindow/receiverequestdialog.h"
#include "mainwindow/walletsendui.h"
#include "app/resources.h"
#include "seed/askpassphrasedialog.h"
#include "seed/createseedui.h"
#include "seed/inputseedui.h"
#include "seed/seedui.h"
#include "seed/veifyseeddialog.h"
#include "transactions/transactiondescdialog.h"
#include "transactions/transactionslistmodel.h"
#include "transactions/transactionslistui.h"
#include "widgets/coinamountfield.h"
#include "widgets/guiutil.h"
#include "widgets/platformstyle.h"
#include "widgets/qvalidatedlineedit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>
#include <QTextEdit>
#include <QMainWindow>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedPointer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTranslator>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

const char* const kAddress = "1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoU";

// A page pairs the name that selects it on the command line and ends its file name with the
// factory that builds its widget. main() calls make once for each page it draws, owns the widget
// it returns through a QScopedPointer, and treats a null return as a failure that ends the run
// with exit code 1.
struct Page
{
    QString name;
    std::function<QWidget*(const PlatformStyle&)> make;
};

// A page widget with the theme's main background and style sheet.
QWidget* themedPage()
{
    auto* page = new QWidget;
    // A plain QWidget paints no background from its style sheet unless this attribute is set, so
    // without it the controls would stand on the default window colour instead of the theme's.
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(CStyleConfig::GetInstance()->m_strMainStyleSheet);
    return page;
}

QLabel* caption(const QString& text)
{
    auto* label = new QLabel(text);
    // The captions keep one fixed grey in both themes, so they read as labels apart from the
    // theme's own text colours.
    label->setStyleSheet(QStringLiteral("QLabel { color: #808080; }"));
    return label;
}

// Gathers the theme's input widgets in one form, in their ordinary and their error looks; no
// PlatformStyle is needed here.
QWidget* inputsPage(const PlatformStyle&)
{
    QWidget* page = themedPage();
    auto* form = new QFormLayout(page);
    form->setContentsMargins(20, 20, 20, 20);
    form->setSpacing(14);

    auto* amount = new CoinAmountField(page);
    amount->setAmountRange(5.0);
    // The slot is invoked by name through the meta-object system, as the field's own button would
    // reach it after the 5.0 range is set; invokeMethod only returns false if no slot or invokable
    // of that name exists, so a renamed slot leaves the field empty without any error.
    QMetaObject::invokeMethod(amount, "AllBtnClicked");
    form->addRow(caption(QStringLiteral("Amount (all)")), amount);

    auto* invalidAmount = new CoinAmountField(page);
    invalidAmount->setAmountRange(0.005);
    // validate() runs at once, so the field is drawn in the state it reaches for the 0.005 range
    // without any typing.
    invalidAmount->validate();
    form->addRow(caption(QStringLiteral("Amount (invalid)")), invalidAmount);

    auto* payTo = new QValidatedLineEdit(page);
    GUIUtil::setupAddressWidget(payTo, page);
    payTo->setText(QString::fromLatin1(kAddress));
    form->addRow(caption(QStringLiteral("Pay To")), payTo);

    auto* badPayTo = new QValidatedLineEdit(page);
    GUIUtil::setupAddressWidget(badPayTo, page);
    // Only the first 30 characters of the address are kept, and setValid(false) marks the field
    // invalid directly, so the error style shows whatever a validator would make of that text.
    badPayTo->setText(QString::fromLatin1(kAddress).left(30));
    badPayTo->setValid(false);
    form->addRow(caption(QStringLiteral("Pay To (invalid)")), badPayTo);

    // The two radio buttons share a zero-margin row widget so that both fit in the form's single
    // field column; the stretch keeps them at the left edge.
    auto* radios = new QWidget(page);
    auto* radioRow = new QHBoxLayout(radios);
    radioRow->setContentsMargins(0, 0, 0, 0);
    auto* on = new QRadioButton(QStringLiteral("Checked"), radios);
    auto* off = new QRadioButton(QStringLiteral("Unchecked"), radios);
    on->setChecked(true);
    radioRow->addWidget(on);
    radioRow->addWidget(off);
    radioRow->addStretch();
    form->addRow(caption(QStringLiteral("Radio buttons")), radios);

    auto* combo = new QComboBox(page);
    combo->addItems({QStringLiteral("All"), QStringLiteral("Today")});
    // main() sizes this page to its size hint, so the minimum width keeps the box from shrinking
    // to fit its two short items.
    combo->setMinimumWidth(160);
    form->addRow(caption(QStringLiteral("Combo box")), combo);

    auto* progress = new QProgressBar(page);
    progress->setValue(62);
    progress->setTextVisible(false);
    // Without text and at most 4 pixels high the bar is drawn as a thin line; 62 only places it
    // part way along its default 0 to 100 range.
    progress->setMaximumHeight(4);
    form->addRow(caption(QStringLiteral("Progress")), progress);

    page->resize(640, 330);
    return page;
}

// Resource names under :/icons/, without an extension, which iconGrid lays out in this order,
// three to a row; the address-book and search pictures under :/res/icons/ are added after them.
const char* const kIconNames[] = {"lock_closed",
                                  "lock_open",
                                  "lock_open_mineronly",
                                  "key",
                                  "mining_closed",
                                  "mining_open",
                                  "RepairTime_closed",
                                  "RepairTime_open",
                                  "offline_mining",
                                  "open_walletdir",
                                  "change_datadir",
                                  "veify_seed",
                                  "debugwindow",
                                  "quit",
                                  "staking_off",
                                  "staking_on",
                                  "connect_0",
                                  "connect_1",
                                  "connect_2",
                                  "connect_3",
                                  "connect_4",
                                  "synced",
                                  "netinfo_not",
                                  "netinfo_ok",
                                  "send",
                                  "remove",
                                  "tx_input",
                                  "tx_output",
                                  "tx_inout",
                                  "warn",
                                  "downarrow",
                                  "yellow_radio_checked",
                                  "yellow_radio_unchecked",
                                  "blue_radio_checked",
                                  "blue_radio_unchecked"};

// Light icons that stand on dark buttons or fields in both themes, with that background.
QString iconBackground(const QString& name)
{
    // Style type 1 is the one main() also passes to applyTheme as blue; any other type is drawn as
    // the yellow theme.
    const bool blue = CStyleConfig::GetInstance()->GetStyleType() == 1;
    // send and remove get a dark background that depends on the theme, search a fixed one, and
    // every other name an empty string, which addCell reads as no background at all. The search
    // name carries its ".png" because addCell passes that exact name.
    if (name == QLatin1String("send") || name == QLatin1String("remove"))
        return blue ? QStringLiteral("#9A9FB6") : QStringLiteral("#575757");
    if (name == QLatin1String("search.png"))
        return QStringLiteral("#2c2c2c");
    return QString();
}

// Every icon of the program: as the resource holds it, and recoloured in the theme colour.
// With a zoom above 1, the plain icons only, magnified without smoothing.
QWidget* iconGrid(const PlatformStyle& style, int zoom)
{
    QWidget* page = themedPage();
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(6);
    // Each cell takes three grid columns: plain picture, recoloured picture, name. Icon i goes to
    // row i / 3 at column (i % 3) * 3, so the fifth icon (i = 4) lands on row 1, columns 3 to 5.
    const int columns = 3;
    int i = 0;
    auto addCell = [&](const QString& path, const QString& name) {
        const int row = i / columns;
        const int col = (i % columns) * 3;
        auto* plain = new QLabel(page);
        const QImage image(path);
        // Above zoom 1 the image is scaled by a whole factor with Qt's default fast
        // transformation, so every source pixel becomes a zoom-by-zoom block; at zoom 1 it is
        // smoothed to fit 16x16 keeping its aspect ratio.
        plain->setPixmap(QPixmap::fromImage(zoom > 1
                                                ? image.scaled(image.size() * zoom)
                                                : image.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        // The background is looked up by the cell's name, not its path, so the two .png pictures
        // are matched by their full file names.
        const QString background = iconBackground(name);
        if (!background.isEmpty())
            plain->setStyleSheet(
                QStringLiteral("QLabel { background: %1; border-radius: 3px; padding: 2px; }").arg(background));
        grid->addWidget(plain, row, col);
        // Only at zoom 1 is the recoloured copy drawn; at zoom 3 the middle column of each cell
        // stays empty.
        if (zoom == 1) {
            auto* coloured = new QLabel(page);
            // The theme-recoloured icon is asked for a 16x16 pixmap, the same size the plain
            // column uses at zoom 1, so both columns compare like with like.
            coloured->setPixmap(style.SingleColorIcon(path).pixmap(16, 16));
            grid->addWidget(coloured, row, col + 1);
        }
        grid->addWidget(new QLabel(name, page), row, col + 2);
        ++i;
    };
    for (const char* name : kIconNames)
        addCell(QStringLiteral(":/icons/") + QLatin1String(name), QLatin1String(name));
    addCell(QStringLiteral(":/res/icons/address_book.png"), QStringLiteral("address_book.png"));
    addCell(QStringLiteral(":/res/icons/search.png"), QStringLiteral("search.png"));
    return page;
}

// Zoom 1: plain and recoloured icons side by side at 16x16.
QWidget* iconsPage(const PlatformStyle& style)
{
    return iconGrid(style, 1);
}

// Zoom 3: the plain icons only, each pixel tripled.
QWidget* iconsZoomPage(const PlatformStyle& style)
{
    return iconGrid(style, 3);
}

// The spinner frames as the status bar shows them, and the larger pictures.
QWidget* picturesPage(const PlatformStyle& style)
{
    const bool blue = CStyleConfig::GetInstance()->GetStyleType() == 1;
    // The theme word picks the themed resources below, so the blue theme loads
    // ":/icons/blue_icon", ":/icons/blue_small_icon" and ":/icons/blue_about".
    const QString theme = blue ? QStringLiteral("blue") : QStringLiteral("yellow");
    QWidget* page = themedPage();
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);

    auto* frames = new QHBoxLayout;
    frames->setSpacing(4);
    // Frames 0, 3, 6 up to 33: twelve pictures. The number is zero-padded to three digits, so
    // frame 3 loads spinner-003.png.
    for (int frame = 0; frame < 36; frame += 3) {
        auto* label = new QLabel(page);
        const QString path = QStringLiteral(":/movies/res/movies/spinner-%1.png").arg(frame, 3, 10, QLatin1Char('0'));
        label->setPixmap(style.SingleColorIcon(path).pixmap(16, 16));
        frames->addWidget(label);
    }
    frames->addStretch();
    column->addWidget(caption(QStringLiteral("Spinner, every third frame")));
    column->addLayout(frames);

    auto* icons = new QHBoxLayout;
    auto* appIcon = new QLabel(page);
    // The application icon is smoothly scaled to 64x64, the small icon is shown at its own size,
    // and the recoloured copy at 16x16.
    appIcon->setPixmap(QPixmap(QStringLiteral(":/icons/%1_icon").arg(theme))
                           .scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    icons->addWidget(appIcon);
    auto* small = new QLabel(page);
    small->setPixmap(QPixmap(QStringLiteral(":/icons/%1_small_icon").arg(theme)));
    icons->addWidget(small);
    auto* recoloured = new QLabel(page);
    recoloured->setPixmap(style.SingleColorIcon(QStringLiteral(":/icons/%1_icon").arg(theme)).pixmap(16, 16));
    icons->addWidget(recoloured);
    icons->addStretch();
    column->addWidget(caption(QStringLiteral("Application icon, tray icon, About action")));
    column->addLayout(icons);

    auto* about = new QLabel(page);
    // The About picture is shown unscaled and centred in its label.
    about->setPixmap(QPixmap(QStringLiteral(":/icons/%1_about").arg(theme)));
    about->setAlignment(Qt::AlignCenter);
    column->addWidget(caption(QStringLiteral("About picture")));
    column->addWidget(about);
    return page;
}

// The main window as the program shows it, on the page the named tab opens. Its requests go to
// a closed loopback port, so it shows the look of a wallet whose node has not answered yet.
QWidget* mainWindow(const QString& tab)
{
    // A manager is made only when the global holds none, so a page that follows a main-window page
    // reuses whatever the global still holds.
    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager; // the window deletes it when it goes
    // Set before MainUI is built, so the window finds the same version text on every run.
    g_strVersion = QStringLiteral("korvane:1.0.0 app:1.0.0 localDb:1.0.0");
    auto* window = new MainUI;
    window->setStyleSheet(CStyleConfig::GetInstance()->m_strMainStyleSheet);
    // The page is chosen by triggering the named action as the menu would; a name with no matching
    // action leaves the window on the page it opens with.
    if (QAction* action = window->findChild<QAction*>(tab))
        action->trigger();
    return window;
}

QWidget* mainHomePage(const PlatformStyle&)
{
    return mainWindow(QStringLiteral("overviewAction"));
}

// The home page with balances of eight digits, as the account list and the ticket-balance reply
// bring them.
QWidget* mainHomeBalancesPage(const PlatformStyle&)
{
    // The cast holds because mainWindow always builds a MainUI.
    auto* window = static_cast<MainUI*>(mainWindow(QStringLiteral("overviewAction")));
    AddressListUI* own = window->addressUI()->myAddressList();
    // The list's thread is stopped before the replies are handed in by hand, so the delivered data
    // is what the list is drawn from.
    own->StopAddressListThread();
    // One amount feeds both replies: the account list's single wallet labelled savings, with
    // nothing frozen, and the ticket-balance reply. Each is delivered under its own request id
    // with an empty error string.
    const double units = 999999999000000.0;
    const QVariantList wallets{
        QVariantMap{{QStringLiteral("label"), QStringLiteral("savings")},
                    {QStringLiteral("acc"), QVariantMap{{QStringLiteral("addr"), QString::fromLatin1(kAddress)},
                                                        {QStringLiteral("balance"), units},
                                                        {QStringLiteral("frozen"), 0.0}}}}};
    own->deliverReplyForTest(ID_GetAccounts, QVariantMap{{QStringLiteral("wallets"), wallets}}, QString());
    window->homepageUI()->walletSendUI()->deliverReplyForTest(
        ID_GetTicketBalance,
        QVariantList{QVariantMap{{QStringLiteral("balance"), units}, {QStringLiteral("frozen"), 0.0}}}, QString());
    return window;
}

QWidget* mainAddressPage(const PlatformStyle&)
{
    return mainWindow(QStringLiteral("addressBookAction"));
}

// A development node with a generated history (every kind of transaction), shared by the
// history pages and ended before the program exits.
std::unique_ptr<DevNodeFixture> g_historyNode;

// Starts the development node on the first call and keeps it in g_historyNode for later pages. On
// failure it prints the fixture's error and returns null without keeping the fixture, so a later
// call tries again, and the page that asked returns null, which ends main() with 1.
DevNodeFixture* historyNode()
{
    if (g_historyNode)
        return g_historyNode.get();
    auto fx = std::make_unique<DevNodeFixture>();
    // A node that already has a seed and passphrase, is in sync at once, holds three accounts and
    // 47 history entries, with no incoming payments or mining, and 600000 ms between blocks.
    if (!fx->isValid() || !fx->startNode({{"HasSeed", true},
                                          {"Passphrase", "password1"},
                                          {"SyncSeconds", 0},
                                          {"Accounts", 3},
                                          {"History", 47},
                                          {"IncomingEvery", 0},
                                          {"MineEvery", 0},
                                          {"BlockIntervalMs", 600000}})) {
        std::fprintf(stderr, "korvane-screenshots: no development node: %s\n", qPrintable(fx->errorString()));
        return nullptr;
    }
    g_historyNode = std::move(fx);
    return g_historyNode.get();
}

// The home page once the node is in sync and the history shows its first full page.
QWidget* mainHistoryPage(const PlatformStyle&)
{
    DevNodeFixture* fx = historyNode();
    if (!fx)
        return nullptr;
    // The configured node URL points at the fixture only while this window is built and loaded,
    // then is put back, so pages made later still send to the closed port that main() chose.
    CStyleConfig* config = CStyleConfig::GetInstance();
    const QString offline = config->m_strNetworkUrl;
    config->m_strNetworkUrl = fx->url().toString();
    auto* window = static_cast<MainUI*>(mainWindow(QStringLiteral("overviewAction")));
    TransactionsListUI* list = window->homepageUI()->transactionsListUI();
    auto* outOfSync = list->findChild<QLabel*>(QStringLiteral("labelTransactionsStatus"));
    // Waits up to 20 seconds until the list holds 15 rows, the same page size historyDetailPage
    // asks for, the pager has no request in flight and the out-of-sync notice is hidden. The
    // result is not checked, so the window is returned as it stands either way.
    DevNodeFixture::waitUntil(
        [&] { return list->model()->rowCount() == 15 && !list->pager().busy() && outOfSync->isHidden(); }, 20000);
    config->m_strNetworkUrl = offline;
    return window;
}

// The detail dialog of a sent transaction with a note, from the same history.
QWidget* historyDetailPage(const PlatformStyle&)
{
    DevNodeFixture* fx = historyNode();
    if (!fx)
        return nullptr;
    // Asks the node for the first page itself: empty fromTx, 15 entries, direction 0, then
    // result.txDetails; a reply without that member gives an empty array.
    const QJsonArray page =
        fx->call(QStringLiteral("Korvane.WalletTxList"), QJsonObject{{"fromTx", ""}, {"count", 15}, {"direction", 0}})
            .result.toObject()
            .value("txDetails")
            .toArray();
    TransactionsListModel model(nullptr);
    FillTransactionsModel(model, page.toVariantList());
    // The first row that has a note and whose amount text starts with '-' is chosen, a sent
    // transaction; when none matches, row stays 0.
    int row = 0;
    for (int r = 0; r < model.rowCount(); ++r) {
        const QModelIndex i = model.index(r, 0);
        if (!i.data(TransactionsListModel::NoteRole).toString().isEmpty() &&
            i.data(TransactionsListModel::AmountRole).toString().startsWith(QLatin1Char('-'))) {
            row = r;
            break;
        }
    }
    auto* dialog = new TransactionDescDialog(model.index(row, 0), nullptr);
    dialog->resize(691, 298);
    return dialog;
}

// The address page with both lists filled: accounts as a reply brings them, friends from the
// friends' file.
QWidget* mainAddressFilledPage(const PlatformStyle&)
{
    QDir().mkpath(GetDefaultDataDir());
    // The friends' file sits in the default data directory, so that directory is made first;
    // createXml and then two AddNewData calls give the friends list, one with a label in Chinese
    // characters.
    FriendsAddrListXml friends;
    friends.createXml();
    friends.AddNewData(QStringLiteral("Alice"), QStringLiteral("1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoU"));
    friends.AddNewData(QStringLiteral("Bob 朋友"), QStringLiteral("1KSBd17H7ZK8iT37aJztFB22XGwsPTdwE4"));
    QWidget* window = mainWindow(QStringLiteral("addressBookAction"));
    // When the address UI has no own list, the window is still returned, with the friends list
    // only.
    if (AddressListUI* own = static_cast<MainUI*>(window)->addressUI()->myAddressList()) {
        own->StopAddressListThread();
        auto account = [](const char* label, const char* addr, double balance, double frozen) {
            return QVariantMap{
                {"label", QString::fromUtf8(label)},
                {"acc", QVariantMap{{"addr", QLatin1String(addr)}, {"balance", balance}, {"frozen", frozen}}}};
        };
        // The accounts go straight into the model and labels through ApplyAccountList rather than
        // as a reply: one with a balance, one with more frozen than its balance, and one holding
        // nothing.
        ApplyAccountList(own->model(), own->addressLabels,
                         {account("savings", "1BoatSLRHtKNngkdXEeobR76b53LETtpyT", 512345678900.0, 0),
                          account("mining", "16vWJFnKEgvvSzhQrxN43yPrdLgaS8vhzu", 100000000.0, 300000000000.0),
                          account("airdropaddr", "1FGhwy4UFQTG2vRCUJss7pHuUfA5DR9XXJ", 0, 0)});
    }
    return window;
}

// Builds the editor for one mode over a one-entry model: the entry's type is 1 only for
// EditSending and 0 for every other mode, including NewSending.
QWidget* editorPage(EditAddressDialog::EditAddressDialogMode mode)
{
    auto* model = new AddressTableModel(nullptr);
    model->updateEntry(AddressTableEntry(mode == EditAddressDialog::EditSending ? 1 : 0, QStringLiteral("savings"),
                                         QStringLiteral("1BoatSLRHtKNngkdXEeobR76b53LETtpyT")),
                       ChangeNew);
    auto* dialog = new EditAddressDialog(mode, nullptr);
    // Parenting the model to the dialog ties its lifetime to the dialog, so it is deleted with the
    // widget main() discards.
    model->setParent(dialog);
    dialog->setModel(model);
    // Only the two edit modes load row 0 into the fields; the new modes open empty.
    if (mode == EditAddressDialog::EditReceiving || mode == EditAddressDialog::EditSending)
        dialog->loadRow(0, QStringLiteral("savings"), QStringLiteral("1BoatSLRHtKNngkdXEeobR76b53LETtpyT"));
    return dialog;
}

QWidget* receiveDialogPage(const PlatformStyle&)
{
    auto* dialog =
        new ReceiveRequestDialog(nullptr, QStringLiteral("1BoatSLRHtKNngkdXEeobR76b53LETtpyT"), false, QString());
    // The receive dialog takes the dialog style sheet, not the main one the other windows get.
    dialog->setStyleSheet(CStyleConfig::GetInstance()->m_strDialogStyleSheet);
    return dialog;
}

QWidget* changeDirPage(const PlatformStyle&)
{
    return new ChangeDirDialog(nullptr);
}

QWidget* introPage(const PlatformStyle&)
{
    return new IntroDialog;
}

// A mnemonic to show: made-up words in the language the display page asks for.
QString sampleMnemonic()
{
    if (QLocale::system().name() == QLatin1String("zh_CN"))
        return QStringLiteral("山 水 风 云 雨 花 树 石 河 海 星 月 日 光 林");
    return QStringLiteral("amber canyon dolphin ember falcon garnet harbor island jungle kettle lantern meadow "
                          "nectar orchid pebble");
}

// The mnemonic wizard on one of its pages; its requests go nowhere, so the words are handed in.
QWidget* seedWizard(int tab, bool confirm)
{
    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager;
    // Any wizard held in g_lpSeedUi is deleted before a new one is made, so each seed page starts
    // from a fresh wizard.
    delete g_lpSeedUi;
    auto* wizard = new SeedUi(nullptr);
    wizard->setStyleSheet(CStyleConfig::GetInstance()->m_strMainStyleSheet);
    wizard->tabWidget()->setCurrentIndex(tab);
    auto* create = wizard->findChild<CreateSeedUi*>();
    // The words reach the create page as if they were the node's reply to its request, with an
    // empty error string.
    create->requestFinished(QVariantMap{{QStringLiteral("seed"), sampleMnemonic()}}, QString());
    auto* stack = wizard->findChild<SwitchCreateSeedUi*>();
    if (confirm) {
        const QByteArray seed = sampleMnemonic().toUtf8();
        // Moves on to the confirm page with the same words, then presses the first four word
        // buttons in order and types a passphrase, so the page shows a partly built answer.
        stack->on_NextBtn(seed.constData());
        InputSeedUi* page = stack->confirmPage();
        for (int i = 0; i < 4; ++i)
            page->wordButtons().at(i)->click();
        page->findChild<QLineEdit*>(QStringLiteral("SeedPsdEdit"))->setText(QStringLiteral("passphrase"));
    }
    if (tab == 1) {
        auto* page = qobject_cast<InputSeedUi*>(wizard->tabWidget()->widget(1));
        // The import page gets the whole mnemonic typed into its text field.
        page->findChild<QTextEdit*>(QStringLiteral("SeedTextEdit"))->setPlainText(sampleMnemonic());
    }
    return wizard;
}

QWidget* seedCreatePage(const PlatformStyle&)
{
    return seedWizard(0, false);
}

QWidget* seedConfirmPage(const PlatformStyle&)
{
    return seedWizard(0, true);
}

QWidget* seedImportPage(const PlatformStyle&)
{
    return seedWizard(1, false);
}

// Tab 0's input page is the confirm page inside the create stack; any other tab is taken as the
// import tab at index 1.
InputSeedUi* seedPage(SeedUi* wizard, int tab)
{
    if (tab == 0)
        return wizard->findChild<SwitchCreateSeedUi*>()->confirmPage();
    return qobject_cast<InputSeedUi*>(wizard->tabWidget()->widget(1));
}

// The confirm page after a press with the words in the wrong order.
QWidget* seedConfirmErrorPage(const PlatformStyle&)
{
    auto* wizard = static_cast<SeedUi*>(seedWizard(0, true));
    // The create button is pressed with only four words chosen, which the page's header comment
    // calls the wrong order.
    seedPage(wizard, 0)->findChild<QPushButton*>(QStringLiteral("SeedCreateWalletBtn"))->click();
    return wizard;
}

// The import page once the node refused the mnemonic, with the longest text a refusal can bring.
QWidget* seedImportRefusedPage(const PlatformStyle&)
{
    auto* wizard = static_cast<SeedUi*>(seedWizard(1, false));
    QString longest;
    // Walks every error text g_mapErrorCode holds and keeps the longest, so the label is drawn
    // with the widest refusal; on ties the first one met stays.
    for (const QString& text : qAsConst(g_mapErrorCode))
        if (text.size() > longest.size())
            longest = text;
    auto* error = seedPage(wizard, 1)->findChild<QLabel*>(QStringLiteral("SeedErrorLabel"));
    error->setText(longest);
    error->show();
    return wizard;
}

// The import page after a press with a passphrase too short.
QWidget* seedImportPassphrasePage(const PlatformStyle&)
{
    auto* wizard = static_cast<SeedUi*>(seedWizard(1, false));
    InputSeedUi* page = seedPage(wizard, 1);
    // The passphrase "short" is typed before the press, so the page shows the reply to a too-short
    // passphrase.
    page->findChild<QLineEdit*>(QStringLiteral("SeedPsdEdit"))->setText(QStringLiteral("short"));
    page->findChild<QPushButton*>(QStringLiteral("SeedCreateWalletBtn"))->click();
    return wizard;
}

// The restarting dialog while it waits for the wallet status.
QWidget* closingPage(const PlatformStyle&)
{
    return new CloseingDialog(nullptr, CloseRestart, CloseingTiming{{}, 600000});
}

QWidget* passphraseDialog(AskPassphraseDialog::Mode mode)
{
    auto* dialog = new AskPassphraseDialog(mode, nullptr);
    // Only the first passphrase field is filled, so the others stay empty whatever the mode shows.
    dialog->findChild<QLineEdit*>(QStringLiteral("passEdit1"))->setText(QStringLiteral("passphrase"));
    return dialog;
}

QWidget* passphraseUnlockPage(const PlatformStyle&)
{
    return passphraseDialog(AskPassphraseDialog::ModeUnlock);
}

QWidget* passphraseChangePage(const PlatformStyle&)
{
    return passphraseDialog(AskPassphraseDialog::ModeChangePassphrase);
}

QWidget* passphraseDecryptPage(const PlatformStyle&)
{
    return passphraseDialog(AskPassphraseDialog::ModeDecrypt);
}

// The change dialog once the Caps Lock key went on, so it warns.
QWidget* passphraseCapsLockPage(const PlatformStyle&)
{
    QWidget* dialog = passphraseDialog(AskPassphraseDialog::ModeChangePassphrase);
    // A synthetic Caps Lock press sent straight to the dialog; the dialog's own key handling
    // decides the warning.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_CapsLock, Qt::NoModifier);
    QApplication::sendEvent(dialog, &press);
    return dialog;
}

QWidget* seedCheckPage(const PlatformStyle&)
{
    auto* dialog = new veifySeedDialog(nullptr);
    dialog->findChild<QTextEdit*>(QStringLiteral("seedTextEdit"))->setPlainText(sampleMnemonic());
    dialog->findChild<QLineEdit*>(QStringLiteral("psdEdit"))->setText(QStringLiteral("passphrase"));
    // A passed check, as the node's answer brings it; the fields are emptied after a check.
    g_nStatus = Unlocked;
    dialog->findChild<QPushButton*>(QStringLiteral("veifypushButton"))->click();
    // The node's reply is delivered after the press, in the order a real check would bring it.
    dialog->deliverReplyForTest(ID_GetSeed, QVariantMap{{QStringLiteral("seed"), sampleMnemonic()}}, QString());
    return dialog;
}

// The console after a few rows of each kind.
QWidget* consolePage(const PlatformStyle&)
{
    auto* console = new CliConsole(nullptr);
    // Four rows: a request, its JSON reply, a request with an unbalanced quote and the parse error
    // it brings.
    console->message(ConsoleRequest, QStringLiteral("wallet status"), false);
    console->message(ConsoleReply,
                     QStringLiteral("{\n    \"isAutoMining\": false,\n    \"isHasSeed\": true,\n    \"isTicketLock\": "
                                    "true,\n    \"isWalletLock\": true\n}"),
                     false);
    console->message(ConsoleRequest, QStringLiteral("wallet 'status"), false);
    console->message(ConsoleError, QStringLiteral("Parse error: unbalanced ' or \""), false);
    // CliConsole is left out of main()'s adjustSize, so this is the size the picture has.
    console->resize(852, 475);
    return console;
}

QWidget* aboutPage(const PlatformStyle&)
{
    // The same version text as the main window pages; AboutDialog keeps its 623x417 because main()
    // does not adjust its size.
    g_strVersion = QStringLiteral("korvane:1.0.0 app:1.0.0 localDb:1.0.0");
    auto* about = new AboutDialog(nullptr);
    about->resize(623, 417);
    return about;
}

// The offline-mining dialog with an amount typed and a refusal shown, and signed transactions.
QWidget* offlineMiningPage(const PlatformStyle& style)
{
    auto* dialog = new OfflineMiningDialog(nullptr, &style);
    dialog->findChild<QLineEdit*>(QStringLiteral("originAddrEdit"))->setText(QString::fromLatin1(kAddress));
    dialog->findChild<QLineEdit*>(QStringLiteral("bindAddrEdit"))
        ->setText(QStringLiteral("1Me7fp6AR6xCpzm2CdphAZfHrQa"));
    dialog->findChild<QLineEdit*>(QStringLiteral("AmountEdit"))->setText(QStringLiteral("1.5"));
    // CreateTxhex is invoked by name with a bind address shorter than the origin address, and its
    // outcome is what the dialog shows as the refusal.
    QMetaObject::invokeMethod(dialog, "CreateTxhex");
    dialog->findChild<QWidget*>(QStringLiteral("ResultVerticalWidget"))->show();
    // The result area and both hex fields are set after CreateTxhex, so they show this fixed text
    // whatever that call left in them.
    dialog->findChild<QLineEdit*>(QStringLiteral("txhexBindEdit"))
        ->setText(QStringLiteral("7b22616374696f6e223a227462696e64222c"));
    dialog->findChild<QLineEdit*>(QStringLiteral("txhexTransEdit"))
        ->setText(QStringLiteral("7b22616d6f756e74223a3135303030303030"));
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->show();
    return dialog;
}

// The order here is the drawing order. Names on the command line only pick from this list; one
// that matches nothing is skipped without a word, and when none match, written stays 0 and main()
// returns 1.
QList<Page> pages()
{
    return {
        {QStringLiteral("inputs"), inputsPage},
        {QStringLiteral("icons"), iconsPage},
        {QStringLiteral("icons-zoom"), iconsZoomPage},
        {QStringLiteral("pictures"), picturesPage},
        {QStringLiteral("main-home"), mainHomePage},
        {QStringLiteral("main-home-balances"), mainHomeBalancesPage},
        {QStringLiteral("main-address"), mainAddressPage},
        {QStringLiteral("main-history"), mainHistoryPage},
        {QStringLiteral("history-detail"), historyDetailPage},
        {QStringLiteral("address-filled"), mainAddressFilledPage},
        {QStringLiteral("editor-new-receiving"),
         [](const PlatformStyle&) { return editorPage(EditAddressDialog::NewReceiving); }},
        {QStringLiteral("editor-new-sending"),
         [](const PlatformStyle&) { return editorPage(EditAddressDialog::NewSending); }},
        {QStringLiteral("editor-edit-receiving"),
         [](const PlatformStyle&) { return editorPage(EditAddressDialog::EditReceiving); }},
        {QStringLiteral("editor-edit-sending"),
         [](const PlatformStyle&) { return editorPage(EditAddressDialog::EditSending); }},
        {QStringLiteral("receive"), receiveDialogPage},
        {QStringLiteral("change-dir"), changeDirPage},
        {QStringLiteral("intro"), introPage},
        {QStringLiteral("seed-create"), seedCreatePage},
        {QStringLiteral("seed-confirm"), seedConfirmPage},
        {QStringLiteral("seed-import"), seedImportPage},
        {QStringLiteral("seed-confirm-error"), seedConfirmErrorPage},
        {QStringLiteral("seed-import-refused"), seedImportRefusedPage},
        {QStringLiteral("seed-import-passphrase"), seedImportPassphrasePage},
        {QStringLiteral("closing"), closingPage},
        {QStringLiteral("passphrase-unlock"), passphraseUnlockPage},
        {QStringLiteral("passphrase-change"), passphraseChangePage},
        {QStringLiteral("passphrase-decrypt"), passphraseDecryptPage},
        {QStringLiteral("passphrase-caps-lock"), passphraseCapsLockPage},
        {QStringLiteral("seed-check"), seedCheckPage},
        {QStringLiteral("console"), consolePage},
        {QStringLiteral("about"), aboutPage},
        {QStringLiteral("offline-mining"), offlineMiningPage},
    };
}

// The theme's font and palette, as the wallet sets them at start-up.
void applyTheme(bool blue)
{
    // A 10-point default font for every page; the palette sets window text and text dark grey
    // (#37383C) in the blue theme and white in the yellow one, and button text white in both, for
    // all colour groups.
    QFont font;
    font.setPointSize(10);
    QApplication::setFont(font);
    QPalette palette;
    const QColor text = blue ? QColor(QStringLiteral("#37383C")) : QColor(Qt::white);
    palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(text));
    palette.setBrush(QPalette::All, QPalette::ButtonText, QBrush(Qt::white));
    palette.setBrush(QPalette::All, QPalette::Text, QBrush(text));
    QApplication::setPalette(palette);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The wallet's resources are registered before any page loads an icon or picture from them.
    InitWalletResources();

    QCommandLineParser parser;
    // theme defaults to yellow and out to the current folder; lang has no default, so an empty
    // value means no translation is loaded.
    parser.addOption(
        {QStringLiteral("theme"), QStringLiteral("yellow or blue"), QStringLiteral("theme"), QStringLiteral("yellow")});
    parser.addOption(
        {QStringLiteral("out"), QStringLiteral("Output folder"), QStringLiteral("dir"), QStringLiteral(".")});
    parser.addOption({QStringLiteral("lang"), QStringLiteral("en or zh_CN"), QStringLiteral("lang")});
    parser.addPositionalArgument(QStringLiteral("page"), QStringLiteral("Pages to draw (all when none)"));
    parser.process(app);
    const QString theme = parser.value(QStringLiteral("theme"));
    // Bad arguments end with exit code 2; failures while drawing end with 1.
    if (theme != QLatin1String("yellow") && theme != QLatin1String("blue")) {
        std::fprintf(stderr, "korvane-screenshots: unknown theme %s\n", qPrintable(theme));
        return 2;
    }

    const QString lang = parser.value(QStringLiteral("lang"));
    QTranslator translator;
    if (!lang.isEmpty()) {
        // The language is appended to the resource path, so "zh_CN" loads ":/translations/zh_CN",
        // and QTranslator also tries that name with ".qm" added.
        if (!translator.load(QStringLiteral(":/translations/") + lang)) {
            std::fprintf(stderr, "korvane-screenshots: unknown language %s\n", qPrintable(lang));
            return 2;
        }
        QApplication::installTranslator(&translator);
    }

    // Windows that talk to the node send to a port where nothing listens.
    QTcpServer probe;
    // Port 0 asks the system for a free port; the server is closed right after, so requests sent
    // there are refused.
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 1;
    const QByteArray nodeUrl = "http://127.0.0.1:" + QByteArray::number(probe.serverPort()) + "/";
    probe.close();

    // The configuration is read from a StyleConfig.ini that names the theme.
    QTemporaryDir programDir;
    // The file holds the theme word as StyleType and the closed port as NetworkUrl; ResetForTest
    // makes the configuration read it from the temporary folder, which is removed when main()
    // returns.
    QFile ini(programDir.filePath(QStringLiteral("StyleConfig.ini")));
    if (!programDir.isValid() || !ini.open(QIODevice::WriteOnly) ||
        ini.write("[Config]\nStyleType=" + theme.toLatin1() + "\nNetworkUrl=" + nodeUrl + "\n") < 0)
        return 1;
    ini.close();
    CStyleConfig::ResetForTest(programDir.path());
    CStyleConfig* config = CStyleConfig::GetInstance();
    // The coin symbol and fee are set after the file is read, so they hold whatever the file held.
    config->m_strCoinSymbol = QStringLiteral("KVN");
    config->m_dProperFee = 0.01;
    // The palette follows the style type the configuration read back, not the command-line word
    // itself.
    applyTheme(config->GetStyleType() == 1);
    // Runs before any page is built, since seedImportRefusedPage reads g_mapErrorCode.
    InitErrorCode();

    const QDir out(parser.value(QStringLiteral("out")));
    if (!QDir().mkpath(out.path()))
        return 1;
    const QScopedPointer<PlatformStyle> style(PlatformStyle::instantiate(QStringLiteral("other")));
    const QStringList wanted = parser.positionalArguments();
    int written = 0;
    for (const Page& page : pages()) {
        if (!wanted.isEmpty() && !wanted.contains(page.name))
            continue;
        // A null widget ends the run; the development node is ended before returning.
        QScopedPointer<QWidget> widget(page.make(*style));
        if (!widget) {
            g_historyNode.reset();
            return 1;
        }
        // Main windows, the wizard and the windows that size themselves keep the size they give themselves.
        if (!qobject_cast<QMainWindow*>(widget.data()) && !qobject_cast<SeedUi*>(widget.data()) &&
            !qobject_cast<CliConsole*>(widget.data()) && !qobject_cast<AboutDialog*>(widget.data()) &&
            !qobject_cast<OfflineMiningDialog*>(widget.data()))
            widget->adjustSize();
        // One pass of the event loop after show lets layouts and styles take effect; grab then
        // renders the widget itself rather than the screen.
        widget->show();
        QApplication::processEvents();
        const QString prefix = lang.isEmpty() ? theme : theme + QLatin1Char('-') + lang;
        // With lang the name is theme-lang-page.png, as in blue-zh_CN-console.png; without it,
        // blue-console.png.
        const QString file = out.filePath(prefix + QLatin1Char('-') + page.name + QStringLiteral(".png"));
        if (!widget->grab().save(file)) {
            std::fprintf(stderr, "korvane-screenshots: cannot write %s\n", qPrintable(file));
            return 1;
        }
        // Each written file's path goes to standard output, one per line.
        std::printf("%s\n", qPrintable(file));
        ++written;
    }
    g_historyNode.reset();
    // The node is ended before exit; the run succeeds only if at least one page was written.
    return written > 0 ? 0 : 1;
}
