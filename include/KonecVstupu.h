#pragma once

#include <functional>
#include <stdexcept>

// Standard input ended (Ctrl-D, a closed pipe) while a prompt waited for a reply.
class KonecVstupu : public std::runtime_error {
public:
    KonecVstupu();
};

/// Runs `beh` and turns its end into an exit status: 0 when it returns, 1 when input
/// ended or anything was thrown; the terminal is restored and one Czech line goes to
/// standard error.
int spustChranene(const std::function<void()>& beh);
