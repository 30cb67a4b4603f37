// The start-up both programs share (the desktop one and the web page's): the readers
// the content needs, and the design --design names.
#pragma once

#include "app/Options.h"

namespace voralind {

// Registers the template, component and pattern readers; with --design, makes the store
// order that design every time (and a workshop started directly craft it). False, with a
// line on stderr naming the valid designs, when --design names none.
bool PrepareGameContent(const AppOptions& options);

} // namespace voralind
