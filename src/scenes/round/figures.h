#pragma once

#include <string_view>

#include "gameplay/stock/figure_info.h"

namespace App {

/// One of the lists in the packaged "figures.json", with its pictures and templates. Throws `FatalError` if it is
/// missing or damaged.
FigureInfoDatabase LoadFigures(std::string_view list);

}  // namespace App
