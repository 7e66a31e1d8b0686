/*
 * Maps each TNetMessageId to its row of translatable text and fills in the arguments.
 */
#include "net/NetMessages.h"

#include <QtGlobal>

namespace {

// In the order of TNetMessageId.
const TTextSource kTexts[] = {
    {"Messages", "function-not-supported",
     QT_TRANSLATE_NOOP("Messages", "Function %1 is not supported by the operating system.")},
    {"Messages", "invalid-parameter", QT_TRANSLATE_NOOP("Messages", "Function %1. Invalid parameter")},
    {"Messages", "no-adapter-information",
     QT_TRANSLATE_NOOP("Messages", "Function %1. No adapter information exists for the local computer.")},
    {"Messages", "os-call-failed", QT_TRANSLATE_NOOP("Messages", "A call to an OS function failed")},
    {"Messages", "system-error", QT_TRANSLATE_NOOP("Messages", "System Error.  Code: %1.\r\n%2")},
};

// Fails the build when the enum and the table differ in length; NetMessage indexes kTexts by the
// enum's value, so the rows must also stay in enum order.
static_assert(sizeof kTexts / sizeof kTexts[0] == static_cast<int>(kLastNetMessageId) + 1, "one text per identifier");

}  // namespace

TMessage NetMessage(TNetMessageId id, std::vector<TMessage> args)
{
    return TMessage(kTexts[static_cast<int>(id)], std::move(args));
}
