#include "support/testtopics.h"

#include "areas/topic.h"
#include "fractions/topics.h"
#include "metric/topics.h"
#include "typed/hi.h"

namespace m6::test {

void register_every_topic() {
    fractions::register_topics();
    hi::register_topic();
    metric::register_topics();
    areas::register_topic();
}

} // namespace m6::test
