#include "base/BaseMessages.h"

// Marks a text for the translation tools; this layer never translates, so
// it needs nothing of Qt.
#define QT_TRANSLATE_NOOP(context, text) text

namespace {

// In the order of TBaseMessageId.
const TTextSource kTexts[] = {
    {"Messages", "cannot-create-file", QT_TRANSLATE_NOOP("Messages", "Cannot create file \"%1\". %2")},
    {"Messages", "cannot-write-file", QT_TRANSLATE_NOOP("Messages", "Cannot write file \"%1\". %2")},
    {"Messages", "stream-write-error", QT_TRANSLATE_NOOP("Messages", "Stream write error")},
    {"Messages", "range-check-error", QT_TRANSLATE_NOOP("Messages", "Range check error")},
};

static_assert(sizeof kTexts / sizeof kTexts[0] == static_cast<int>(kLastBaseMessageId) + 1, "one text per identifier");

}  // namespace

TMessage BaseMessage(TBaseMessageId id, std::vector<TMessage> args)
{
    return TMessage(kTexts[static_cast<int>(id)], std::move(args));
}
