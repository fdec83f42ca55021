#pragma once

#include <optional>
#include <string>

// How the screens are laid out: the design's wide screens, the compact ones for 80 x 24 with
// quick keys, or whichever fits the window, chosen again whenever its size changes.
enum class Rozlozeni { klasicke, kompaktni, automaticke };

/// "klasicke", "kompaktni" or "auto"; nothing for any other text.
std::optional<Rozlozeni> prectiRozlozeni(const std::string& text);
