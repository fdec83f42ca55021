/*
 * Produces a 64-bit seed from the system's randomness, or throws when there is none. The C++
 * random device is tried first, through two separately made devices whose draws are compared; if
 * that gives nothing, the operating system is asked directly. An empty optional means "try the
 * next source", and no state is kept between calls.
 */
#include "platforma/EntropieSystemu.h"

#include <cstddef>
#include <exception>
#include <random>
#include <stdexcept>

#if defined(_WIN32)
#include <windows.h>

#include <bcrypt.h>
#else
#include <fcntl.h>
#include <unistd.h>
#if defined(__APPLE__)
#include <sys/random.h>
#endif
#endif

namespace {

std::optional<sLosZarizeni> vratLosNovehoZarizeni()
{
    try {
        std::random_device zarizeni;
        const std::uint64_t horni = zarizeni();
        const std::uint64_t dolni = zarizeni();
        // Each draw fills one half: 1 and 2 give 0x100000002.
        return sLosZarizeni{(horni << 32U) ^ dolni, zarizeni.entropy()};
    } catch (const std::exception&) {
        // A library without a source of its own throws here: the system is asked instead.
        return std::nullopt;
    }
}

#if defined(_WIN32)

std::optional<std::uint64_t> vratSeminkoOs()
{
    std::uint64_t seminko = 0;
    const NTSTATUS stav = BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&seminko), sizeof seminko,
                                          BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    if (!BCRYPT_SUCCESS(stav)) {
        return std::nullopt;
    }
    return seminko;
}

#else

// The bytes of /dev/urandom, for systems without getentropy.
bool prectiUrandom(unsigned char* bajty, std::size_t pocet)
{
    const int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    std::size_t precteno = 0;
    // A read may return fewer bytes than asked; an error or early end leaves the count short,
    // which the final comparison reports.
    while (precteno < pocet) {
        const ssize_t n = read(fd, bajty + precteno, pocet - precteno);
        if (n <= 0) {
            break;
        }
        precteno += static_cast<std::size_t>(n);
    }
    close(fd);
    return precteno == pocet;
}

std::optional<std::uint64_t> vratSeminkoOs()
{
    unsigned char bajty[sizeof(std::uint64_t)] = {};
    if (getentropy(bajty, sizeof bajty) != 0 && !prectiUrandom(bajty, sizeof bajty)) {
        return std::nullopt;
    }
    std::uint64_t seminko = 0;
    // The first byte ends up in the top eight bits, whatever the machine's byte order.
    for (unsigned char bajt : bajty) {
        seminko = (seminko << 8U) | bajt;
    }
    return seminko;
}

#endif

} // namespace

std::optional<std::uint64_t> vratSeminkoZarizeni(const std::function<std::optional<sLosZarizeni>()>& novyLos)
{
    const std::optional<sLosZarizeni> prvni = novyLos();
    const std::optional<sLosZarizeni> druhy = novyLos();
    // Zero entropy marks a deterministic device, and two equal draws one that repeats itself; true
    // 64-bit draws agree only once in 2^64.
    if (!prvni || !druhy || prvni->entropie <= 0.0 || druhy->entropie <= 0.0 || prvni->los == druhy->los) {
        return std::nullopt;
    }
    return prvni->los;
}

std::uint64_t vratSeminkoSystemu()
{
    if (const std::optional<std::uint64_t> seminko = vratSeminkoZarizeni(vratLosNovehoZarizeni)) {
        return *seminko;
    }
    if (const std::optional<std::uint64_t> seminko = vratSeminkoOs()) {
        return *seminko;
    }
    // Throwing keeps a caller from going on with a predictable seed.
    throw std::runtime_error("system nedal zadnou nahodu pro seminko kostek");
}
