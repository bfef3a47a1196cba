#pragma once

// Shared set-up of the fuzz targets: one application object for the whole run (offscreen, so no
// display is needed), the wallet's resources and error texts, and a way to turn the input into
// the variant a reply handler receives.

#include "functionui/basefuntion.h"
#include "app/resources.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVariant>

#include <cstddef>
#include <cstdint>

namespace FuzzSupport {

inline void initApplication()
{
    static int argc = 1;
    static char name[] = "korvane-fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    InitWalletResources();
    InitErrorCode();
}

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), int(size));
}

// The "result" a window would get for this body: any JSON value, as the connector converts it.
inline QVariant resultVariant(const QByteArray& body)
{
    const QJsonDocument doc = QJsonDocument::fromJson("[" + body + "]");
    if (doc.isArray() && !doc.array().isEmpty())
        return doc.array().first().toVariant();
    return QVariant(QString::fromUtf8(body));
}

} // namespace FuzzSupport

#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            qFatal("fuzz check failed: %s (%s:%d)", #condition, __FILE__, __LINE__);                                   \
        }                                                                                                              \
    } while (false)
