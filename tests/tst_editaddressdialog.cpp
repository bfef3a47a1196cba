#include "addressbook/addresslistui.h"
#include "addressbook/addresstablemodel.h"
#include "addressbook/editaddressdialog.h"

#include "boxrecorder.h"
#include "connector/pendingrequest.h"
#include "devnodefixture.h"
#include "functionui/basefuntion.h"
#include "functionui/styleconfig.h"
#include "modalhelper.h"
#include "testmain.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>

#include <memory>

namespace {

// How long a delayed reply may take to come, beside a busy CPU, before the test gives up on it.
constexpr int kReplyBoundMs = 15000;

QPushButton* okButton(EditAddressDialog* dlg)
{
    return dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

// What the dialog says about its request; empty when it says nothing.
QString statusOf(EditAddressDialog* dlg)
{
    const auto* status = dlg->findChild<QLabel*>(QStringLiteral("statusLabel"));
    return status && status->isVisible() ? status->text() : QString();
}

bool selectAddress(AddressListUI& list, const QString& address)
{
    QTableView* view = list.findChild<QTableView*>(QStringLiteral("tableView"));
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        if (view->model()->index(row, 0).data(AddressTableModel::AddressRole).toString() == address) {
            view->selectRow(row);
            return true;
        }
    }
    return false;
}

QAction* editAction(AddressListUI& list)
{
    for (QAction* a : list.findChildren<QAction*>())
        if (a->text() == AddressListUI::tr("&Edit"))
            return a;
    return nullptr;
}

QString labelOf(AddressListUI& list, const QString& address)
{
    const AddressTableEntry* e = list.model()->entryAt(list.model()->rowOfAddress(address));
    return e ? e->label : QString();
}

} // namespace

// The own-account editor's requests (NewAccount, SetLabl) against a development node that does the
// work at once and answers late.
class TestEditAddressDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void ownAccountRequestHasOneOwner_data();
    void ownAccountRequestHasOneOwner();

private:
    QJsonArray accounts() const
    {
        return m_fx->call(QStringLiteral("Korvane.GetAccounts")).result.toObject().value("wallets").toArray();
    }

    std::unique_ptr<DevNodeFixture> m_fx;
};

void TestEditAddressDialog::initTestCase()
{
    m_fx = std::make_unique<DevNodeFixture>();
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    QVERIFY2(m_fx->startNode({{"HasSeed", true},
                              {"Passphrase", "password1"},
                              {"SyncSeconds", 0},
                              {"Accounts", 3},
                              {"IncomingEvery", 0},
                              {"MineEvery", 0},
                              {"Unlock", "full"}}),
             qPrintable(m_fx->errorString()));
    CStyleConfig::ResetForTest(m_fx->programDir());
    CStyleConfig::GetInstance()->m_strNetworkUrl = m_fx->url().toString();
    g_lpaccessManager = new QNetworkAccessManager;
    InitErrorCode();
    AddressListUI::setPollIntervals(10000, 20);
}

void TestEditAddressDialog::cleanup()
{
    m_fx->call(QStringLiteral("Dev.SetFault"), QJsonObject{});
    BaseJsonConnector::setRequestTimeLimit(BaseJsonConnector::DefaultRequestTimeLimitMs);
}

void TestEditAddressDialog::ownAccountRequestHasOneOwner_data()
{
    QTest::addColumn<bool>("edit");
    // "second start": Ok again while the reply is out; "cancel": two closes before the reply;
    // "give-up": the give-up time passes, then the dialog is left before the reply; "late reply":
    // the give-up time passes and the dialog stays for the reply.
    QTest::addColumn<QString>("action");
    for (const bool edit : {false, true})
        for (const char* action : {"second start", "cancel", "give-up", "late reply"})
            QTest::addRow("%s, %s", edit ? "relabel" : "new account", action) << edit << QString::fromLatin1(action);
}

// Whatever the user does while the node has not answered, the request goes once, the dialog says it
// waits, and its reply, however late, shows in the list; the give-up note says it may be done.
void TestEditAddressDialog::ownAccountRequestHasOneOwner()
{
    QFETCH(bool, edit);
    QFETCH(QString, action);
    const bool givesUp = action == QLatin1String("give-up") || action == QLatin1String("late reply");
    BoxRecorder boxes;
    AddressListUI list(AddrModeManage, AddrTabMine, nullptr, nullptr);
    QVERIFY(
        DevNodeFixture::waitUntil([&] { return list.model()->rowCount() >= 3; }, DevNodeFixture::ProgressTimeoutMs));
    // Only the editor's own reply can bring the change into the list.
    list.StopAddressListThread();
    const int before = accounts().size();
    const QString address = list.addressLabels.firstKey();
    // Labels are unique in the node.
    const QString label = QString::fromLatin1(QTest::currentDataTag());
    if (givesUp)
        BaseJsonConnector::setRequestTimeLimit(200);
    QVERIFY(m_fx->call(QStringLiteral("Dev.SetFault"),
                       QJsonObject{{"delayMs", givesUp ? 4000 : 1500},
                                   {"method", edit ? "Korvane.SetLabl" : "Korvane.NewAccount"}})
                .ok());

    QStringList faults;
    const auto expect = [&faults](bool holds, const char* what) {
        if (!holds)
            faults << QString::fromLatin1(what);
    };
    bool handled = false;
    auto timer = onNextModal<EditAddressDialog>([&](EditAddressDialog* dlg) {
        handled = true;
        dlg->findChild<QLineEdit*>(QStringLiteral("labelEdit"))->setText(label);
        okButton(dlg)->click();
        expect(dlg->requestPending(), "the request is out");
        expect(!okButton(dlg)->isEnabled(), "Ok is disabled while the request is out");
        expect(!statusOf(dlg).isEmpty(), "the dialog says it waits");
        if (action == QLatin1String("second start")) {
            okButton(dlg)->click();
            dlg->accept();
        } else if (action == QLatin1String("cancel")) {
            const QString waiting = statusOf(dlg);
            dlg->reject();
            dlg->reject();
            expect(dlg->isVisible(), "closing waits for the reply");
            expect(statusOf(dlg) != waiting, "the dialog says it closes with the reply");
        } else {
            const bool settled = QTest::qWaitFor(
                [&] { return !dlg->isVisible() || statusOf(dlg) == PendingRequest::overdueText(); }, kReplyBoundMs);
            expect(settled && statusOf(dlg) == PendingRequest::overdueText(), "the give-up note is shown");
            expect(dlg->requestPending() && !okButton(dlg)->isEnabled(), "the request stays out after the give-up");
            if (action == QLatin1String("give-up"))
                dlg->reject();
        }
        expect(QTest::qWaitFor([&] { return !dlg->isVisible(); }, kReplyBoundMs), "the dialog closes");
        if (dlg->isVisible())
            dlg->reject();
    });
    if (edit) {
        QVERIFY(selectAddress(list, address));
        editAction(list)->trigger();
    } else {
        list.findChild<QPushButton*>(QStringLiteral("addButton"))->click();
    }
    QVERIFY(handled);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));

    // The reply, also one that comes after the dialog was left, shows in the list.
    QString shown = address;
    if (!edit) {
        QVERIFY(DevNodeFixture::waitUntil(
            [&] {
                for (int row = 0; row < list.model()->rowCount(); ++row)
                    if (list.model()->entryAt(row)->label == label)
                        shown = list.model()->entryAt(row)->address;
                return shown != address;
            },
            kReplyBoundMs));
    }
    QTRY_COMPARE_WITH_TIMEOUT(labelOf(list, shown), label, kReplyBoundMs);
    if (edit)
        QTRY_COMPARE_WITH_TIMEOUT(list.addressLabels.value(address), label, kReplyBoundMs);

    // The node did it once.
    const QJsonArray after = accounts();
    QCOMPARE(after.size(), edit ? before : before + 1);
    int labelled = 0;
    for (const QJsonValue& w : after)
        if (w.toObject().value("label").toString() == label) {
            ++labelled;
            QCOMPARE(w.toObject().value("acc").toObject().value("addr").toString(), shown);
        }
    QCOMPARE(labelled, 1);
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.join(QLatin1Char('\n'))));
}

WALLET_TEST_MAIN(TestEditAddressDialog)
#include "tst_editaddressdialog.moc"
