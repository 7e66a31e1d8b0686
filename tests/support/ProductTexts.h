// The driver's English outcome sentences, as the driver makes them, for
// tests that compare what a run printed or showed.
#pragma once

#include "driver/Messages.h"

#include <string>

namespace ProductTexts {
inline const std::string UpgradeSucceeded = Message(TMessageId::UpgradeSucceeded).English();
inline const std::string AlreadyCurrent = Message(TMessageId::AlreadyCurrent).English();
inline const std::string RetryAdvice = Message(TMessageId::RetryAdvice).English();
inline const std::string ManualUpgrade = Message(TMessageId::ManualUpgrade).English();
}  // namespace ProductTexts
