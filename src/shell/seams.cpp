#include "shell/seams.h"

#include "shell/fonts.h"
#include "shell/modules.h"
#include "shell/soundplayer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace m6 {

namespace {
Seams* current = nullptr;
Seams& defaultSeams() {
    static Seams s;
    return s;
}
// Registered before main() runs, so that a draw made through the core seams
// before any screen asked for its seams still comes from the one default.
const bool defaultRegistered = [] {
    setDefaultCoreSeams(&defaultSeams());
    return true;
}();
} // namespace

Seams::Seams() = default;

Seams::~Seams() = default;

MsgResult Seams::message(QWidget* parent, const QString& text, const QString& title,
                         MsgButtons buttons, MsgIcon icon) {
    QMessageBox box(parent);
    // Beside a problem drawn at the screen's scale, a message at the system
    // size would be the smallest text on a large screen.
    box.setFont(screen_text_font());
    box.setWindowTitle(title);
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    switch (icon) {
    case MsgIcon::None:
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    if (buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
        box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
        return box.exec() == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MsgResult::Ok;
}

void Seams::pause(int ms, QObject* context, std::function<void()> then) {
    QTimer::singleShot(ms, context, std::move(then));
}

void Seams::waitForPupil(QObject*, std::function<void()>) {}

void Seams::singleShot(int ms, QObject* context, std::function<void()> fn) {
    QTimer::singleShot(ms, context, std::move(fn));
}

namespace {
SoundPlayer* loadSoundPlayer() {
    auto create = reinterpret_cast<M6CreateSoundPlayer>(
        resolve_module(QStringLiteral("m6sound"), "m6_create_sound_player",
                       QStringLiteral(M6_SOUND_MODULE_BUILD_PATH)));
    return create != nullptr ? create() : nullptr;
}
void systemBeep() {
    QApplication::beep();
}
} // namespace

void Seams::playSound(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        beep();
        return;
    }
    if (!soundLoaded_) {
        soundLoaded_ = true;
        player_.reset(loadSoundPlayer());
    }
    if (player_ == nullptr) {
        beep();
        return;
    }
    player_->play(path, &systemBeep);
}

void Seams::beep() {
    QApplication::beep();
}

void Seams::quit() {
    // exit() rather than quit(): quit() would first ask every window to close.
    QCoreApplication::exit(0);
}

namespace {
// Ends a modal loop when its window is hidden, whether it was closed,
// deleted or only put away to be shown again later.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop* loop) : loop_(loop) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide)
            loop_->quit();
        return false;
    }

private:
    QEventLoop* loop_;
};
} // namespace

QString Seams::chooseFolder(QWidget* parent, const QString& title, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, title, start);
}

QString Seams::chooseSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                              const QString& filter) {
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

QString Seams::chooseOpenFile(QWidget* parent, const QString& title, const QString& start,
                              const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, start, filter);
}

void Seams::execModal(QWidget* w) {
    QPointer<QWidget> guard(w);
    QEventLoop loop;
    HideWatcher watcher(&loop);
    w->installEventFilter(&watcher);
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    if (w->isVisible())
        loop.exec();
    if (guard) {
        guard->removeEventFilter(&watcher);
        if (guard->isHidden())
            guard->setWindowModality(Qt::NonModal);
    }
}

Seams& seams() {
    return current != nullptr ? *current : defaultSeams();
}

void setSeams(Seams* s) {
    current = s;
    setCoreSeams(s);
}

} // namespace m6
