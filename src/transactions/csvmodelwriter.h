#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QAbstractItemModel;

// Writes chosen columns of a model to a comma-separated file: a header line of the titles, then
// one line per row, every value in double quotes.
class CSVModelWriter : public QObject
{
    Q_OBJECT

public:
    CSVModelWriter(const QString& filename, QObject* parent = nullptr);

    void setModel(const QAbstractItemModel* model);
    void addColumn(const QString& title, int column, int role = Qt::EditRole);

    // False when the file could not be written; an existing file is then left as it was.
    bool write();

    // One value: in double quotes, inner double quotes doubled. Whole numbers in fixed notation
    // with 4 decimals, never in exponent form.
    static QString formatValue(const QVariant& value);

private:
    struct Column
    {
        QString title;
        int column;
        int role;
    };

    QString filename;
    const QAbstractItemModel* model = nullptr;
    QList<Column> columns;
};
