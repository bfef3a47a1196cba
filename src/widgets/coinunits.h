#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

// Amount units: conversion between integer base units and decimal text, free of any locale.
// The wallet works in Coin only; the model lists every unit but no window shows it.
class CoinUnits : public QAbstractListModel
{
public:
    enum Unit
    {
        Coin = 0,
        mCoin = 1,
        uCoin = 2
    };

    explicit CoinUnits(QObject* parent);

    static QList<Unit> availableUnits();
    static bool valid(int unit);
    static QString name(int unit);
    static QString description(int unit);
    static qint64 factor(int unit);
    static int decimals(int unit);
    static int amountDigits(int unit);

    // Fixed-point text "whole.fraction"; the fraction keeps at least two digits. Null for an
    // invalid unit.
    static QString format(int unit, qint64 amount, bool plussign = false);
    static QString formatWithUnit(int unit, qint64 amount, bool plussign = false);
    // Decimal text to base units; false for text that is not an amount of this unit.
    static bool parse(int unit, const QString& value, qint64* val_out);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Unit> unitlist;
};
