/*
 * Tells whether standard input and output are both terminals and, on POSIX, fills closed standard
 * descriptors with /dev/null, so that a file opened later cannot become descriptor 1 and receive
 * printed text.
 */
#include "platforma/Deskriptory.h"

#if defined(_WIN32)

#include <cstdio>
#include <io.h>

bool zajistiStandardniDeskriptory()
{
    return true;
}

bool jeVstupTerminal()
{
    return _isatty(_fileno(stdin)) != 0 && _isatty(_fileno(stdout)) != 0;
}

#else

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

bool jeVstupTerminal()
{
    return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

bool zajistiStandardniDeskriptory()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        // errno counts only after -1; a failure other than EBADF leaves the descriptor as it is.
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // The lowest free descriptor is taken, and every one below `fd` is open by now.
        int nahradni = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (nahradni < 0) {
            return false;
        }
        if (nahradni != fd) {
            int zkopirovany = dup2(nahradni, fd);
            close(nahradni);
            if (zkopirovany != fd) {
                return false;
            }
        }
    }
    return true;
}

#endif
