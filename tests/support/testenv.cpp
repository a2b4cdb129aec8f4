#include "support/testenv.h"

#include "shell/fonts.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/paths.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QSettings>
#include <QWidget>

namespace m6test {

TestEnv::TestEnv() {
    reset();
}

void TestEnv::reset() {
    close_all_windows();
    QDir(data_.path()).removeRecursively();
    QDir().mkpath(data_.path());
    QDir(settings_.path()).removeRecursively();
    QDir().mkpath(settings_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
    m6::paths::setResourceDir(QStringLiteral(M6_SOURCE_DATA_DIR));
    m6::paths::setDataDir(data_.path());
    m6::install_fonts();
    PASS::reset();
    m6::Navigator::instance().clear();
}

void close_all_windows() {
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->parentWidget() == nullptr)
            windows.append(w);
    for (const QPointer<QWidget>& w : windows)
        delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace m6test
