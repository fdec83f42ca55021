#pragma once

#include <string>

#include <signal.h>
#include <termios.h>

// The process's side of the POSIX terminal: what the exit and signal paths must undo, the
// handlers that undo it, and the rule that the terminal is changed only while this process
// group owns it. One state for the whole process; the main code changes it only with the
// handled signals blocked.

// Holds the handled signals back while the shared state changes.
class BlokSignalu {
public:
    BlokSignalu();
    ~BlokSignalu();
    BlokSignalu(const BlokSignalu&) = delete;
    BlokSignalu& operator=(const BlokSignalu&) = delete;

    /// Lets the signals through again before the end of the block.
    void uvolni();

private:
    sigset_t m_stara;
    bool m_drzi = true;
};

/// Keeps `obnovaBarev` as the colour reset and installs the handlers of the fatal signals, of the
/// stop and of the continue, each only over the default action; once per process.
void nainstalujObsluhyProcesu(const std::string& obnovaBarev);
/// Async-signal-safe: gives back the modes from before the pause and sends the colour reset, each
/// only when it is on the terminal.
void obnovTerminalProcesu();

/// True when this process group owns the terminal `fd`, or `fd` is not the controlling terminal.
bool vlastniTerminal(int fd);
/// Waits while this process group is in the background of `fd` (stopped by SIGTTOU until fg);
/// false when it cannot wait there, and the terminal must then be left alone.
bool cekejNaPopredi(int fd);

/// Puts the terminal `fd` into the pause's mode once this process group owns it, keeping the
/// modes from before for every way out; false when it cannot own the terminal.
bool nasadRezimPauzy(int fd);
/// Gives back the modes from before the pause on the way out of it.
void ukonciRezimPauzy();

/// Notes every change of the window's size (SIGWINCH) from now on; once per process, and only
/// over the default action.
void sledujZmenyOkna();
/// True once for each time the window's size changed since the last call.
bool vezmiZmenuOkna();

/// With the handled signals blocked: remembers `sekvence` as the colours that belong on the
/// terminal, and with `odeslany` as on the terminal now, for the write that follows at once.
void zapamatujBarvy(const std::string& sekvence, bool odeslany);
/// True when the colours are on the terminal now.
bool barvyPlati();
/// Sends the colour reset if colours are on the terminal, and forgets them.
void zapomenBarvy();
