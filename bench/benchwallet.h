#pragma once

// What a benchmark's wallet child shares with main(): the wallet built as main() builds it, and
// the process's own CPU time.
#include "app/resources.h"
#include "app/singleapplication.h"
#include "app/walletstartup.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"

#include <QApplication>

#include <sys/resource.h>

// Builds what main() builds (the GL integration choice, the application, the resources and
// WalletStartup; not the check for another wallet), with the configuration of the program
// directory in KORVANE_BENCH_PROGRAM_DIR, and returns run(app).
template <typename Run> int runWalletAsMainDoes(int& argc, char** argv, Run run)
{
    SetEnvironmentDPI();
    const bool fontDpiIsOurs = ChooseFontDpi(argc, argv);
    const bool noGlIsOurs = ChooseNoGlIntegration();
    SingleApplication app(argc, argv, QStringLiteral("korvane-qt"));
    ForgetFontDpiChoice(fontDpiIsOurs);
    ForgetGlIntegrationChoice(noGlIsOurs);
    InitWalletResources();
    // The node may ask about airdrop accounts; nobody is there to answer.
    WalletMessageBox::setHandler([](const WalletMessageBox::Request&) { return QMessageBox::Ok; });
    CStyleConfig::ResetForTest(qEnvironmentVariable("KORVANE_BENCH_PROGRAM_DIR"));
    WalletStartup startup(app);
    return run(static_cast<QApplication&>(app));
}

// The CPU time this process has used, user and system, in nanoseconds.
inline qint64 ownCpuNs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000000000LL +
           (qint64(usage.ru_utime.tv_usec) + usage.ru_stime.tv_usec) * 1000LL;
}
