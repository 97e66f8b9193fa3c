// The colours of the player's panels: the plots, the Tactical Map, the Signal
// Book and the captions over the view.
#pragma once

namespace tarvik {

inline constexpr int PAPER = 10;   // a panel's ground
inline constexpr int BRIGHT = 1;   // what can be chosen, or is chosen
inline constexpr int DIMMED = 13;  // what cannot, or is not

}  // namespace tarvik
