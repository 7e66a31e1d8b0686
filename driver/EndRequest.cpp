/*
 * Turns two flags into the answers to end, stop and logout requests, and a router change outranks
 * everything.
 */
#include "driver/EndRequest.h"

TEndAnswer AnswerEndRequest(bool routerChanging, bool runInProgress)
{
    // This is checked first, so a change refuses even when runInProgress is false.
    if (routerChanging)
        return TEndAnswer::Refuse;
    return runInProgress ? TEndAnswer::EndNow : TEndAnswer::Close;
}

TStopAnswer AnswerStopRequest(bool routerChanging)
{
    return routerChanging ? TStopAnswer::HoldOff : TStopAnswer::Stop;
}

bool CancelsLogout(bool routerChanging, const std::function<bool()>& askToInteract)
{
    return routerChanging && askToInteract();
}
