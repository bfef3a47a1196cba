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
    m_lpInputSeedUi->SetSeedCodeShow(lpcSeedCode);
}

void SwitchCreateSeedUi::on_PrevBtn()
{
    m_lpStackedWidget->setCurrentWidget(m_lpCreateSeedUi);
}
