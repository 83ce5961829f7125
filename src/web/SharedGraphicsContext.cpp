#include "web/SharedGraphicsContext.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>

// Qt's own setter of the context it otherwise makes at start-up when asked to share one;
// exported by Qt GUI, declared in a header Qt does not install.
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

QOpenGLContext* made = nullptr;

// Runs as the application ends, while its platform still exists to release the context.
void ReleaseSharedGraphicsContext()
{
    if (QOpenGLContext::globalShareContext() == made)
        qt_gl_set_global_share_context(nullptr);
    delete made;
    made = nullptr;
}

} // namespace

void EnsureSharedGraphicsContext()
{
    if (QOpenGLContext::globalShareContext() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // As the application would have made it: the default format; one that cannot be made
    // is shared all the same, and the engine then draws without it.
    made = new QOpenGLContext;
    made->setFormat(QSurfaceFormat::defaultFormat());
    made->create();
    qt_gl_set_global_share_context(made);
    qAddPostRoutine(ReleaseSharedGraphicsContext);
}
