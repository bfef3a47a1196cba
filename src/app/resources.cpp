/*
 * Registers the qss, image and translation resources built into the library, so ":/..." paths
 * resolve.
 */
#include "resources.h"

#include <QtGlobal>

void InitWalletResources()
{
    Q_INIT_RESOURCE(qss);
    Q_INIT_RESOURCE(images);
    Q_INIT_RESOURCE(translations);
}
