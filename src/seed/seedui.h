#pragma once

#include <QDialog>

// Placeholder for the mnemonic wizard: the window the node manager opens when the node holds
// no mnemonic yet. Never deleted.
class SeedUi : public QDialog
{
    Q_OBJECT

public:
    explicit SeedUi(QWidget* parent = nullptr);
};

// The wizard once constructed; never cleared.
extern SeedUi* g_lpSeedUi;
