#pragma once

#include <QDialog>
#include <QWidget>

class QStackedWidget;
class QTabWidget;
class Ui_SeedUi;
class Ui_SwitchCreateSeedUi;
class CreateSeedUi;
class InputSeedUi;

// The mnemonic wizard: a create tab (display page, then confirm page) and an import tab. The node
// manager opens it when the node holds no mnemonic yet; it is hidden for good once the node has
// stored one, and never deleted.
class SeedUi : public QDialog
{
    Q_OBJECT

public:
    explicit SeedUi(QWidget* parent = nullptr);
    ~SeedUi() override;

    void initUI();

    // Drops every copy of the mnemonic the wizard's pages hold; called once the node stored it.
    void forgetMnemonic();

    QTabWidget* tabWidget() const { return m_lpTabWidget; }

    // While a page's set-up is under way the wizard holds its pages, and a close waits until the
    // set-up has finished (a second close too), so the wallet never quits half set up.
    void done(int result) override;

private:
    void pageBusyChanged();
    InputSeedUi* busyPage() const;

    Ui_SeedUi* ui;
    QTabWidget* m_lpTabWidget = nullptr;
    bool m_bCloseAsked = false;
    int m_nCloseResult = 0;
};

// The create tab: the display page, then the confirm page, in a stack.
class SwitchCreateSeedUi : public QWidget
{
    Q_OBJECT

public:
    explicit SwitchCreateSeedUi(QWidget* parent = nullptr);
    ~SwitchCreateSeedUi() override;

    CreateSeedUi* createPage() const { return m_lpCreateSeedUi; }
    InputSeedUi* confirmPage() const { return m_lpInputSeedUi; }
    QStackedWidget* stack() const { return m_lpStackedWidget; }

public slots:
    void on_NextBtn(const char* lpcSeedCode);
    void on_PrevBtn();

private:
    Ui_SwitchCreateSeedUi* ui;
    QStackedWidget* m_lpStackedWidget = nullptr;
    CreateSeedUi* m_lpCreateSeedUi = nullptr;
    InputSeedUi* m_lpInputSeedUi = nullptr;
};

// The wizard once constructed; never cleared.
extern SeedUi* g_lpSeedUi;
