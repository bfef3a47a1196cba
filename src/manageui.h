#pragma once

#include <QMainWindow>

// Placeholder for the node manager: a loading window that keeps the program running until
// the node manager itself is built.
class ManageUI : public QMainWindow
{
    Q_OBJECT

public:
    ManageUI(QWidget* parent, const char* styleSheet);
    ~ManageUI() override;

public slots:
    void CloseKorvane();
};

extern ManageUI* g_lpManageUI;
