#pragma once

/// Sends standard output and standard error, each where it is a Windows console, through the
/// console's UTF-16 output for the rest of the process, the same as the screens use: every line
/// a program prints (a path with letters outside the code page among them) reads right. Nothing
/// elsewhere, nor where a stream is a file or a pipe. Called once at a program's start.
void pripravVystupyProgramu();
