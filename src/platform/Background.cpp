#include "platform/Background.hpp"

#include <sys/resource.h>
#include <unistd.h>

void giveWayToForeground() {
    // On Linux the nice value belongs to the thread and is passed on to the threads it makes.
    constexpr int kNice = 10;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNice);
}
