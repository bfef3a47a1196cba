#pragma once

#include <QDialog>

class Ui_IntroDialog;

// First-run choice of where the wallet keeps its data: the default place or a directory under
// which a new one is created. Checks the free space there, optionally copies the wallet
// database and the friends' book from the program directory, and stores the choice.
class IntroDialog : public QDialog
{
    Q_OBJECT

public:
    explicit IntroDialog(QWidget* parent = nullptr);
    ~IntroDialog() override;

    // True when the chosen place has too little space; shows the free space either way.
    bool CheckDir();

    void accept() override;

private slots:
    void on_ellipsisButton_clicked();
    void on_dataDirDefault_clicked();
    void on_dataDirCustom_clicked();

private:
    Ui_IntroDialog* ui;
};
