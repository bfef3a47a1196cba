/*
 * Collects column specs, then writes the model as quoted CSV through a QSaveFile. The target file
 * is replaced only when every line was written and commit() succeeds.
 */
#include "csvmodelwriter.h"

#include <QAbstractItemModel>
#include <QSaveFile>
#include <QTextStream>

namespace {

void writeValue(QTextStream& f, const QString& value)
{
    QString escaped = value;
    // Inner quotes are doubled, so a"b is written as "a""b".
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    f << "\"" << escaped << "\"";
}

} // namespace

CSVModelWriter::CSVModelWriter(const QString& filename, QObject* parent) : QObject(parent), filename(filename) {}

void CSVModelWriter::setModel(const QAbstractItemModel* model)
{
    this->model = model;
}

void CSVModelWriter::addColumn(const QString& title, int column, int role)
{
    columns.append({title, column, role});
}

QString CSVModelWriter::formatValue(const QVariant& value)
{
    // Balances are doubles: QVariant would print 1000000 as "1e+06".
    if (value.userType() == QMetaType::Double || value.userType() == QMetaType::Float)
        return QString::number(value.toDouble(), 'f', 4);
    return value.toString();
}

bool CSVModelWriter::write()
{
    QSaveFile file(filename);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);

    for (int i = 0; i < columns.size(); ++i) {
        if (i != 0)
            out << ",";
        writeValue(out, columns.at(i).title);
    }
    out << "\n";

    // With no model set, only the header line is written.
    const int rows = model ? model->rowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        for (int i = 0; i < columns.size(); ++i) {
            if (i != 0)
                out << ",";
            const Column& c = columns.at(i);
            writeValue(out, formatValue(model->index(row, c.column).data(c.role)));
        }
        out << "\n";
    }

    out.flush();
    // On a stream error commit() is skipped, and the QSaveFile drops its temporary file.
    if (out.status() != QTextStream::Ok)
        return false;
    return file.commit();
}
