/*
 * Keeps the installed operator dialogs in one atomic pointer shared between threads.
 */
#include "channel/ChannelDialogs.h"

#include <atomic>

namespace
{
std::atomic<CChannelDialogs*> s_dialogs{nullptr};
}

void SetChannelDialogs(CChannelDialogs* dialogs)
{
    s_dialogs.store(dialogs);
}

CChannelDialogs* GetChannelDialogs()
{
    return s_dialogs.load();
}
