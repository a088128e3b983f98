/// The icons of the buttons, drawn as lines so that they are sharp at every size.
#pragma once

#include <QIcon>
#include <QWidget>

#include <string_view>

namespace app {

/// Throws std::out_of_range for a name that has no drawing.
QIcon SymbolIcon(std::string_view name);

/// Gives each button below `root` the icon that its "symbol" property names in the markup.
void ApplySymbols(QWidget& root);

} // namespace app
