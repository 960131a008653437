/*
 * Lays out the installation with the demo access password "vortaka".
 */
#include "tools/demo_installation.h"

#include "runtime/installation.h"

void LayOutDemoInstallation()
{
    LayOutInstallation(QStringLiteral("vortaka"));
}
