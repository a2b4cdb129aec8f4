#include "areas/topic.h"

#include "shell/screens.h"
#include "shell/topics.h"

namespace m6::areas {

void register_topic() {
    add_topic(Topic{kTopic, QStringLiteral("16.おまけ（いろいろな単位の面積）"),
                    QStringLiteral("面積（おまけ）"), screens::frmhajime});
}

} // namespace m6::areas
