// Words for message values (see base/Message.h), at the views' edge: each
// sentence's row translated under its context, with its values in place.
// Values of their own (file names, numbers, a router's words) stay as they
// are. The support log takes EnglishText of the same value.
#pragma once

#include "base/Message.h"

#include <QString>

QString ShownText(const TMessage& message);
QString EnglishText(const TMessage& message);
