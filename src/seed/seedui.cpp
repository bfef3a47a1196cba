/*
 * Builds the mnemonic wizard dialog and its create tab, and keeps the dialog open while an
 * InputSeedUi page reports a set-up under way. SeedUi puts a SwitchCreateSeedUi (display page
 * stacked over confirm page) and an import InputSeedUi in tabs, and listens to busyChanged from
 * both InputSeedUi pages. A close asked while one is busy goes to that page's finishForClose, and
 * the real close runs queued once no page is busy. SwitchCreateSeedUi moves between its two pages
 * on their Next and Prev signals, passing the generated mnemonic forward.
 */
#include "seedui.h"

#include "ui_seedui.h"
#include "ui_switchcreateseedui.h"

#include "createseedui.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "inputseedui.h"
#include "widgets/guiutil.h"

#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

SeedUi* g_lpSeedUi = nullptr;

SeedUi::SeedUi(QWidget* parent) : QDialog(parent), ui(new Ui_SeedUi)
{
    ui->setupUi(this);
    initUI();
    // Set only after the tabs exist; the destructor clears it only while it still points at this
    // dialog.
    g_lpSeedUi = this;
}

SeedUi::~SeedUi()
{
    delete ui;
    if (g_lpSeedUi == this)
        g_lpSeedUi = nullptr;
}

void SeedUi::initUI()
{
    resize(920, 552);
    setWindowTitle(tr("%1钱包-正式版 %2").arg(CStyleConfig::GetInstance()->m_strAppName, g_strVersion));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);

    m_lpTabWidget = new QTabWidget(this);
    m_lpTabWidget->setObjectName(QStringLiteral("SeedTabWidget"));
    m_lpTabWidget->addTab(new SwitchCreateSeedUi(m_lpTabWidget), tr("创建钱包"));
    m_lpTabWidget->addTab(new InputSeedUi(m_lpTabWidget, InputSeedUi::ImportSeedMode), tr("导入钱包"));
    ui->horizontalLayout_2->addWidget(m_lpTabWidget);
    GUIUtil::GrowToLayout::install(this);
    // findChildren searches recursively, so this reaches the confirm page inside the create tab's
    // stack as well as the import tab.
    for (InputSeedUi* page : findChildren<InputSeedUi*>())
        connect(page, &InputSeedUi::busyChanged, this, &SeedUi::pageBusyChanged);
}

InputSeedUi* SeedUi::busyPage() const
{
    // Returns the first busy page in child order; since the tab widget is disabled while any page
    // is busy, the other page cannot start its own set-up meanwhile.
    for (InputSeedUi* page : findChildren<InputSeedUi*>())
        if (page->isBusy())
            return page;
    return nullptr;
}

void SeedUi::done(int result)
{
    if (InputSeedUi* page = busyPage()) {
        // A second close while busy only replaces the stored result and calls finishForClose
        // again; the dialog stays until pageBusyChanged finds no busy page.
        m_bCloseAsked = true;
        m_nCloseResult = result;
        page->finishForClose();
        return;
    }
    QDialog::done(result);
}

void SeedUi::pageBusyChanged()
{
    const bool busy = busyPage() != nullptr;
    // One set-up at a time: the other tab, the display page and the inputs wait with it.
    m_lpTabWidget->setEnabled(!busy);
    if (!busy && m_bCloseAsked) {
        m_bCloseAsked = false;
        // Out of the reply handler that got here: the close may quit the wallet.
        QMetaObject::invokeMethod(
            this, [this] { QDialog::done(m_nCloseResult); }, Qt::QueuedConnection);
    }
}

void SeedUi::forgetMnemonic()
{
    for (CreateSeedUi* page : findChildren<CreateSeedUi*>())
        page->forgetMnemonic();
    for (InputSeedUi* page : findChildren<InputSeedUi*>())
        page->forgetMnemonic();
}

SwitchCreateSeedUi::SwitchCreateSeedUi(QWidget* parent) : QWidget(parent), ui(new Ui_SwitchCreateSeedUi)
{
    ui->setupUi(this);

    m_lpStackedWidget = new QStackedWidget(this);
    m_lpCreateSeedUi = new CreateSeedUi(m_lpStackedWidget);
    m_lpInputSeedUi = new InputSeedUi(m_lpStackedWidget, InputSeedUi::ConfirmSeedMode);
    m_lpStackedWidget->addWidget(m_lpCreateSeedUi);
    m_lpStackedWidget->addWidget(m_lpInputSeedUi);
    m_lpStackedWidget->setCurrentWidget(m_lpCreateSeedUi);
    // Outside a layout the stack would keep its initial size and show a corner of the pages.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_lpStackedWidget);

    connect(m_lpCreateSeedUi, &CreateSeedUi::on_NextBtn, this, &SwitchCreateSeedUi::on_NextBtn);
    connect(m_lpInputSeedUi, &InputSeedUi::on_PrevBtn, this, &SwitchCreateSeedUi::on_PrevBtn);
}

SwitchCreateSeedUi::~SwitchCreateSeedUi()
{
    delete ui;
}

void SwitchCreateSeedUi::on_NextBtn(const char* lpcSeedCode)
{
    m_lpStackedWidget->setCurrentWidget(m_lpInputSeedUi);
    // Each Next passes the display page's current mnemonic to the confirm page again.
    m_lpInputSeedUi->SetSeedCodeShow(lpcSeedCode);
}

void SwitchCreateSeedUi::on_PrevBtn()
{
    m_lpStackedWidget->setCurrentWidget(m_lpCreateSeedUi);
}
