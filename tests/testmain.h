#pragma once

#include "app/resources.h"

#include <QApplication>
#include <QtTest>

// A failing QTRY_* reports once its bound is up. Qt's own goes on waiting twice as long again, only
// to say whether a longer bound would have done; with a bound that marks "never happened" that
// takes a failing test past its time-out, and its report with it.
#undef QTRY_TIMEOUT_DEBUG_IMPL
#define QTRY_TIMEOUT_DEBUG_IMPL(expr, timeoutValue, step)

// QTEST_MAIN for the wallet: registers the wallet library's resources before the tests run.
// Fonts are measured at 96 DPI, whatever the platform says, unless QT_FONT_DPI names a density
// to test the windows at (as a 120 or 144 DPI desktop gives them).
#define WALLET_TEST_MAIN(TestObject)                                                                                   \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        QApplication app(argc, argv);                                                                                  \
        if (!qEnvironmentVariableIsSet("QT_FONT_DPI"))                                                                 \
            app.setAttribute(Qt::AA_Use96Dpi, true);                                                                   \
        InitWalletResources();                                                                                         \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }

// Lets a size change climb every level of nested layouts before a test measures: each widget tells
// its parent in an event posted while the queue is sent, which one pass over the queue leaves.
inline void settleLayouts()
{
    for (int level = 0; level < 32; ++level)
        QCoreApplication::sendPostedEvents();
}
