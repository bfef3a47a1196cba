#pragma once

// The node console's rules, apart from its window, one concern to a file:
#include "cliconsoleecho.h"    // the echo of a line, what it hides, and the history's decision
#include "cliconsolegrammar.h" // the client's grammar and what it makes a secret
#include "cliconsoleline.h"    // reading a line as the client gets it
#include "cliconsoleoutput.h"  // hiding in the client's output what the echo hid, in one pass
#include "cliconsolestyle.h"   // the window's rows, style and history
