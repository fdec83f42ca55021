#pragma once

/// Opens /dev/null on each of standard input, output and error that is closed, so that no file the
/// program opens later takes their place; false when that cannot be done.
bool zajistiStandardniDeskriptory();
/// True when standard input and standard output are both a terminal (a console on Windows).
bool jeVstupTerminal();
