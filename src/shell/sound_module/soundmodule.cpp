#include "shell/soundplayer.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QUrl>

namespace {

class EffectPlayer : public m6::SoundPlayer {
public:
    void play(const QString& path, void (*failed)()) override {
        if (effect_ == nullptr) {
            effect_ = new QSoundEffect(QCoreApplication::instance());
            QObject::connect(effect_, &QSoundEffect::statusChanged, effect_, [this] {
                if (effect_->status() == QSoundEffect::Error && failed_ != nullptr)
                    failed_();
            });
        }
        failed_ = failed;
        effect_->stop();
        const QUrl url = QUrl::fromLocalFile(path);
        if (effect_->source() != url)
            effect_->setSource(url);
        effect_->play();
    }

private:
    QSoundEffect* effect_ = nullptr;
    void (*failed_)() = nullptr;
};

} // namespace

extern "C" Q_DECL_EXPORT m6::SoundPlayer* m6_create_sound_player() {
    return new EffectPlayer;
}
