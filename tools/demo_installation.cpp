#include "tools/demo_installation.h"

#include "app/installation.h"

void LayOutDemoInstallation()
{
    LayOutInstallation(QStringLiteral("vortaka"));
}
