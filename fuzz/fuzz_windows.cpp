// Every window's reply handler, fed arbitrary replies. The wallet is started once, as main()
// starts it, with its node program missing and its node address a loopback port where nothing
// listens, so whatever a handler sends next fails; the dialogs and pages the main window does
// not build are built beside it. An input is up to eight replies, each
//
//   byte 0: the window; byte 1: the request kind the reply answers (0 is -1, the id of a reply
//   that does not echo its request's); byte 2: what the window does first (see prepare());
//   then the reply body as the node would send it ({"id":…,"result":…,"error":…}), up to a
//   byte 0x1e before the next reply or to the end.
//
// Message boxes are answered at once; a modal dialog that opens while a reply is handled would
// block the wallet, and fails the run.

#include "fuzzmain.h"

#include "addressbook/addresslistui.h"
#include "addressbook/addresstablemodel.h"
#include "addressbook/editaddressdialog.h"
#include "datadir/changedirdialog.h"
#include "node/closeingdialog.h"
#include "connector/jsonrpc.h"
#include "datadir/datadirrules.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "mainwindow/aboutdialog.h"
#include "mainwindow/addressui.h"
#include "mainwindow/homepageui.h"
#include "mainwindow/mainui.h"
#include "mainwindow/offlineminingdialog.h"
#include "mainwindow/statusbarui.h"
#include "mainwindow/walletsendui.h"
#include "node/manageui.h"
#include "seed/askpassphrasedialog.h"
#include "seed/createseedui.h"
#include "seed/inputseedui.h"
#include "seed/veifyseeddialog.h"
#include "transactions/transactiondescdialog.h"
#include "transactions/transactionslistui.h"
#include "app/walletstartup.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

const char* const kMnemonic = "abandon ability able about above absent absorb abstract absurd abuse access accident "
                              "account accuse achieve";

constexpr int kMaxReplies = 8;
// Never part of JSON text, not even inside a string.
constexpr char kReplySeparator = '\x1e';

struct Window
{
    const char* name;
    BaseJsonConnector* connector;
    QPointer<QWidget> widget; // null once the window is gone
};

struct Wallet
{
    QTemporaryDir root;
    std::unique_ptr<WalletStartup> startup;
    std::vector<std::unique_ptr<QWidget>> topLevel; // windows without a parent, beside the wallet's
    std::vector<Window> windows;
};

Wallet* g_wallet = nullptr;

void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        std::fflush(stderr);
    }
}

// A loopback port that was free a moment ago: connections to it are refused.
quint16 closedPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        qFatal("no loopback port");
    return server.serverPort();
}

// A window of the wallet's own, or one built here (owned here when it has no parent).
template <typename T> void add(const char* name, T* window, bool built = true)
{
    if (!window)
        qFatal("window %s missing", name);
    if (built && !window->parent())
        g_wallet->topLevel.emplace_back(window);
    g_wallet->windows.push_back({name, window, window});
}

// Before the application object goes: windows outliving it crash on their way out.
void tearDownWallet()
{
    if (!g_wallet)
        return;
    g_wallet->windows.clear();
    g_wallet->topLevel.clear();
    g_wallet->startup.reset();
    delete g_wallet;
    g_wallet = nullptr;
    // And those a handler opened for good (the mnemonic wizard).
    QList<QPointer<QWidget>> left;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (!widget->parentWidget())
            left << widget;
    for (const QPointer<QWidget>& widget : left)
        delete widget.data();
}

void buildWallet()
{
    g_wallet = new Wallet;
    if (!g_wallet->root.isValid())
        qFatal("no temporary directory");
    const QString home = g_wallet->root.filePath(QStringLiteral("home"));
    const QString program = g_wallet->root.filePath(QStringLiteral("program"));
    QDir().mkpath(home);
    QDir().mkpath(program);
    qputenv("HOME", QFile::encodeName(home));

    // No node program beside the wallet: starting one fails, and the process check never finds
    // another's node under this name.
    QFile ini(program + QStringLiteral("/StyleConfig.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        qFatal("cannot write the configuration");
    ini.write("[Config]\nKorvaneName=korvane-fuzz-" + QByteArray::number(QCoreApplication::applicationPid()) +
              "\nNetworkUrl=http://127.0.0.1:" + QByteArray::number(closedPort()) + "/\n");
    ini.close();
    CStyleConfig::ResetForTest(program);

    WalletMessageBox::setHandler([](const WalletMessageBox::Request& request) {
        return request.defaultButton != QMessageBox::NoButton ? request.defaultButton : QMessageBox::Ok;
    });

    auto& app = static_cast<QApplication&>(*QCoreApplication::instance());
    g_wallet->startup = std::make_unique<WalletStartup>(app);
    MainUI* main = g_wallet->startup->mainUI();
    AddressListUI* mine = main->addressUI()->myAddressList();

    add("node manager", g_wallet->startup->manageUI(), false);
    add("main window", main, false);
    add("status bar", main->statusBarUI(), false);
    add("send page", main->homepageUI()->walletSendUI(), false);
    add("history", main->homepageUI()->transactionsListUI(), false);
    add("own addresses", mine, false);
    add("friends' addresses", main->addressUI()->friendAddressList(), false);
    auto* editor = new EditAddressDialog(EditAddressDialog::NewReceiving, mine);
    editor->setModel(mine->model());
    add("address editor", editor);
    add("unlock", new AskPassphraseDialog(AskPassphraseDialog::ModeUnlock, main));
    add("passphrase change", new AskPassphraseDialog(AskPassphraseDialog::ModeChangePassphrase, main));
    add("mnemonic check", new veifySeedDialog(main));
    add("offline mining", new OfflineMiningDialog(main, nullptr));
    add("about", new AboutDialog(main));
    add("data directory", new ChangeDirDialog(main));
    add("transaction detail", new TransactionDescDialog(QModelIndex(), main));
    add("mnemonic display", new CreateSeedUi(nullptr));
    add("mnemonic confirm", new InputSeedUi(nullptr, InputSeedUi::ConfirmSeedMode));
    add("mnemonic import", new InputSeedUi(nullptr, InputSeedUi::ImportSeedMode));

    // Nothing may wait in a nested event loop: the wallet would hang there on the user.
    auto* modalCheck = new QTimer(main);
    QObject::connect(modalCheck, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            qFatal("a modal window opened while a reply was handled: %s %s", modal->metaObject()->className(),
                   qPrintable(modal->windowTitle()));
    });
    modalCheck->start(20);
    std::atexit(tearDownWallet);
}

void click(QWidget* window, const char* button)
{
    if (auto* b = window->findChild<QPushButton*>(QLatin1String(button)))
        b->click();
}

void setText(QWidget* window, const char* edit, const QString& text)
{
    if (auto* e = window->findChild<QLineEdit*>(QLatin1String(edit)))
        e->setText(text);
    else if (auto* t = window->findChild<QTextEdit*>(QLatin1String(edit)))
        t->setPlainText(text);
    else if (auto* p = window->findChild<QPlainTextEdit*>(QLatin1String(edit)))
        p->setPlainText(text);
}

// Makes the window send the request a reply then answers, for handlers that take only the
// answer to a request under way.
void prepare(const Window& window, uint8_t action)
{
    QWidget* w = window.widget;
    if (auto* history = qobject_cast<TransactionsListUI*>(w)) {
        switch (action % 4) {
        case 1:
            click(w, "firstPageBtn");
            break;
        case 2:
            click(w, "nextPageBtn");
            break;
        case 3:
            click(w, "prevPageBtn");
            break;
        default:
            break;
        }
    } else if (auto* check = qobject_cast<veifySeedDialog*>(w)) {
        switch (action % 3) {
        case 1:
            setText(w, "seedTextEdit", QLatin1String(kMnemonic));
            setText(w, "psdEdit", QStringLiteral("passphrase1"));
            click(w, "veifypushButton");
            break;
        case 2:
            check->reject();
            break;
        default:
            break;
        }
    } else if (auto* seed = qobject_cast<InputSeedUi*>(w)) {
        if (action % 2 == 1) {
            if (seed->mode() == InputSeedUi::ConfirmSeedMode)
                seed->SetSeedCodeShow(kMnemonic);
            setText(w, "SeedTextEdit", QLatin1String(kMnemonic));
            setText(w, "SeedPsdEdit", QStringLiteral("passphrase1"));
            setText(w, "SeedSurePsdEdit", QStringLiteral("passphrase1"));
            click(w, "SeedCreateWalletBtn");
        }
    } else if (qobject_cast<OfflineMiningDialog*>(w)) {
        if (action % 2 == 1) {
            const CStyleConfig* config = CStyleConfig::GetInstance();
            setText(w, "originAddrEdit", config->m_strTicketExecAddr);
            setText(w, "bindAddrEdit", config->m_strTradeExecAddr);
            setText(w, "AmountEdit", QStringLiteral("3000"));
            if (auto* box = w->findChild<QDialogButtonBox*>())
                box->button(QDialogButtonBox::Ok)->click();
        }
    }
}

// An own list shows every account of an account list it took as the list has it.
void checkOwnList(const Window& window, int id, const JsonRpcReply& reply)
{
    auto* list = qobject_cast<AddressListUI*>(window.widget);
    if (!list || !list->pollThread() || id != ID_GetAccounts || !reply.error.isEmpty() ||
        reply.result.type() != QVariant::Map)
        return;
    const QVariantList wallets = reply.result.toMap().value(QStringLiteral("wallets")).toList();
    QSet<QString> seen;
    for (const QVariant& w : wallets) {
        const QString address = w.toMap().value(QStringLiteral("acc")).toMap().value(QStringLiteral("addr")).toString();
        if (seen.contains(address))
            return; // an address twice: which of the two holds is the list's own rule
        seen.insert(address);
    }
    const AddressTableModel* model = list->model();
    for (const QVariant& w : wallets) {
        const QVariantMap wallet = w.toMap();
        const QVariantMap acc = wallet.value(QStringLiteral("acc")).toMap();
        const QString address = acc.value(QStringLiteral("addr")).toString();
        if (address.isEmpty())
            continue;
        const QString label = wallet.value(QStringLiteral("label")).toString();
        const int row = model->rowOfAddress(address);
        if (IsHiddenLabel(label)) {
            FUZZ_CHECK(row < 0);
            FUZZ_CHECK(!list->addressLabels.contains(address));
            continue;
        }
        FUZZ_CHECK(row >= 0);
        const AddressTableEntry* entry = model->entryAt(row);
        FUZZ_CHECK(entry && entry->address == address && entry->label == label);
        FUZZ_CHECK(list->addressLabels.value(address) == label);
        const double balance = Getbalance(acc.value(QStringLiteral("balance")));
        const double frozen = Getbalance(acc.value(QStringLiteral("frozen")));
        // A negative figure leaves the one shown before.
        if (balance >= 0)
            FUZZ_CHECK(entry->balance == balance);
        if (frozen >= 0)
            FUZZ_CHECK(entry->frozen == frozen);
    }
}

void deliver(const QByteArray& record)
{
    if (record.size() < 3)
        return;
    const auto header = reinterpret_cast<const uint8_t*>(record.constData());
    const Window& window = g_wallet->windows.at(header[0] % g_wallet->windows.size());
    const int id = int(header[1] % (IdTypeCount + 1)) - 1;
    // The reply's own id is not checked here: the record says which request it answers.
    const JsonRpcReply reply = ParseJsonRpcReply(record.mid(3), -1);

    // Rules of windows whose handlers take a reply only in a state the run cannot reach safely
    // (a data move or a node restart under way).
    (void)MigrationMinutes(reply.result);
    const WalletLockState lock = LockStateFromStatusReply(reply.result, reply.error);
    if (!lock.fromReply)
        FUZZ_CHECK(lock.isWalletLock && lock.isTicketLock);

    if (!window.widget)
        return;
    prepare(window, header[2]);
    if (!window.widget)
        return;
    // As the answer to a request the window posts now, so a window that tells its runs apart takes it.
    window.connector->deliverReplyForTest(id, reply.result, reply.error, window.connector->GetRequestContext());
    if (window.widget)
        checkOwnList(window, id, reply);
    // Replies and windows let go of during the handler go now, as they would in the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(quietMessages);
    FuzzSupport::initApplication();
    buildWallet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Windows keep what earlier replies told them; several replies in one input make a fault
    // that needs a sequence reproducible from that input alone.
    const QByteArray input = FuzzSupport::bytes(data, size);
    int at = 0;
    for (int n = 0; n < kMaxReplies && at + 3 <= input.size(); ++n) {
        const int end = input.indexOf(kReplySeparator, at + 3);
        deliver(input.mid(at, end < 0 ? -1 : end - at));
        if (end < 0)
            break;
        at = end + 1;
    }
    return 0;
}
