#pragma once

#include "app/resources.h"

#include <QApplication>
#include <QtTest>

// QTEST_MAIN for the wallet: registers the wallet library's resources before the tests run.
#define WALLET_TEST_MAIN(TestObject)                                                                                   \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        InitWalletResources();                                                                                         \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
