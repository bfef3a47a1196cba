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

    // A placeholder that is shortened with "…" whenever the field is too narrow for it (Qt's own
    // shortening loses the mark in some fonts); its whole text should be the tooltip.
    void setElidedPlaceholderText(const QString& text);

protected:
    void focusInEvent(QFocusEvent* evt) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void elidePlaceholder();

    bool valid;
    QString m_strPlaceholder;

public Q_SLOTS:
    void setValid(bool valid);

private Q_SLOTS:
    void markValid();
};
