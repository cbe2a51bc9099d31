#pragma once
// Texts of the product that both windows show.

namespace ui {

// The caption of the main window and of the About window.
inline constexpr char windowCaption[] = "Morvane RGB - Hex Color Chart Maker";

} // namespace ui
