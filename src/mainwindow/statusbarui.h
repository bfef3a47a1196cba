#pragma once

#include <QWidget>

// Placeholder for the status bar, built out with the main window.
class StatusBarUI : public QWidget
{
    Q_OBJECT

public:
    explicit StatusBarUI(QWidget* parent = nullptr);

    int numConnections() const { return m_nNumConnections; }

public slots:
    void setNumConnections(int count);

private:
    int m_nNumConnections = 0;
};
