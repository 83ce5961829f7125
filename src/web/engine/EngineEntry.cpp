/*
 * Adds --disable-gpu to the engine's flags once, keeping any flags already set, and turns the
 * sandbox off only for an effective root user who has not set it either way.
 */
#include "web/engine/EngineEntry.h"

#include <QByteArray>
#include <unistd.h>


bool PrepareEngineEnvironment()
{
    // Pages are only read, never shown: no GPU process.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--disable-gpu"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --disable-gpu").trimmed());
    if (::geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return false;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}
