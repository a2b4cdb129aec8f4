#include "shell/sound.h"

#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/seams.h"

namespace m6 {

void play_oto(const QString& file) {
    if (PASS::oto != true)
        return;
    seams().playSound(paths::resource(QStringLiteral("sounds/") + file));
}

} // namespace m6
