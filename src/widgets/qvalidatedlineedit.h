#pragma once

#include <QLineEdit>

// A line edit that can show its content as invalid. The red mark lasts until the user types,
// the field gains focus or it is cleared.
class QValidatedLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit QValidatedLineEdit(QWidget* parent);
    void clear();

protected:
    void focusInEvent(QFocusEvent* evt) override;

private:
    bool valid;

public Q_SLOTS:
    void setValid(bool valid);

private Q_SLOTS:
    void markValid();
};
