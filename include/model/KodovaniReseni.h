#pragma once

#include "model/ZavodyMistra.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The kept solution's file format on its own: the bytes of a solution and the solution of bytes,
// with every check of the header, the length, the checksum and each chance (docs/FORMAT-RESENI.md).

/// The length of the file of a solution of `kroku` totals in steps of 50.
std::size_t vratDelkuReseni(std::size_t kroku);
/// The solution as the bytes of its file.
std::string zakodujReseni(const sReseniMistra& reseni);
/// The solution from the bytes of a file for `cil`; nothing, with the reason, when they are not one.
std::optional<sReseniMistra> dekodujReseni(const std::string& data, std::int32_t cil, std::string& duvod);
/// The same for a file of the house rules `pravidla` (the header's spare word tells them apart).
std::optional<sReseniMistra> dekodujReseni(const std::string& data, const PravidlaHry& pravidla,
                                           std::string& duvod);
