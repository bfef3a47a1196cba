// The console's masking of a pasted 48 KB "rpc" line with 2,000 secret members, in the GUI thread:
// reading and masking the line (the echo, the history's decision and the hidden texts, all at
// once as the window asks), and masking the client's output, which repeats the JSON indented.
// Also a line half as long, to show that the time grows with the line and not faster.
#include "mainwindow/cliconsolerules.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// This thread's CPU time: on a busy machine wall time also counts other processes' turns.
double threadCpuMs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// {"list":[{"seed":"0a07"},...]}, each value its own.
QString secretJson(int members)
{
    QString json = QStringLiteral("{\"list\":[");
    for (int i = 0; i < members; ++i) {
        const QString value = QString::number(1679616 + i * 7, 36).right(4);
        json += QStringLiteral("{\"seed\":\"%1\"},").arg(value);
    }
    json.chop(1);
    json += QStringLiteral("]}");
    return json;
}

// "rpc Korvane.ImportPrivkey {"""list""":[...]}": the JSON with three double quotes for each, so
// that the client gets it as JSON.
QString rpcLine(const QString& json)
{
    return QStringLiteral("rpc Korvane.ImportPrivkey ") +
           QString(json).replace(QLatin1Char('"'), QStringLiteral("\"\"\""));
}

struct Times
{
    double line = 0;
    double output = 0;
};

// The least CPU time of a few runs of each, in ms.
Times measure(int members, int repeats, int* lineSize, int* hidden, int* outputSize)
{
    const QString json = secretJson(members);
    const QString line = rpcLine(json);
    *lineSize = line.size();
    const QString output = QString::fromUtf8(QJsonDocument::fromJson(json.toUtf8()).toJson(QJsonDocument::Indented));
    Times least{1e9, 1e9};
    for (int r = 0; r < repeats; ++r) {
        double start = threadCpuMs();
        const ConsoleLineMask mask = MaskConsoleLine(line);
        least.line = std::min(least.line, threadCpuMs() - start);
        start = threadCpuMs();
        const QString masked = MaskHiddenWords(output, mask.hidden);
        least.output = std::min(least.output, threadCpuMs() - start);
        if (!mask.secret || masked.count(QLatin1String("\"seed\": \"***\"")) != members ||
            mask.echo.count(QLatin1String("\"\"\"seed\"\"\":\"\"\"***\"\"\"")) != members)
            std::printf("the line's secrets were not all masked\n");
        *hidden = mask.hidden.size();
    }
    *outputSize = output.size();
    return least;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;

    int lineSize = 0;
    int hidden = 0;
    int outputSize = 0;
    const Times full = measure(2000, repeats, &lineSize, &hidden, &outputSize);
    std::printf("rpc line of %d characters, 2000 secret members (%d hidden texts): masking the line %.1f ms, "
                "masking the output (%d characters) %.1f ms (least CPU of %d runs)\n",
                lineSize, hidden, full.line, outputSize, full.output, repeats);
    const Times halfTimes = measure(1000, repeats, &lineSize, &hidden, &outputSize);
    std::printf("half as long (%d characters, 1000 members): masking the line %.1f ms, masking the output %.1f ms\n",
                lineSize, halfTimes.line, halfTimes.output);
    const bool met = full.line < 50 && full.output < 50;
    std::printf("goal, each under 50 ms: %s\n", met ? "met" : "missed");
    return met ? 0 : 1;
}
